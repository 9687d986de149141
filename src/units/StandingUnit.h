#pragma once
#include <string>
#include "engine/anim/AnimationClipPlayer.h"
#include "engine/core/Ref.h"
#include "engine/time/Routine.h"
#include "engine/util/Vector.h"
#include "objects/BillBoardManager.h"
#include "objects/ObjectControllor.h"

// Shared ground of the special kinds that stand on the field (bosses, towers, walls, the dummy): the gated
// sequence request, the damage-board report, the death that ends in one destroy, the map-crossing shot and the
// boss summon batch.
class StandingUnit : public ObjectControllor {
public:
    using LoopMode = engine::AnimationClipPlayer::LoopMode;

    // A sequence change may start (one request at a time).
    bool mChangeAniAble = true;

    // Seconds a map-crossing shot takes: field length / screens x 0.42 (a map of 0 screens counts as 1).
    [[nodiscard]] static float CrossTravelTime();
    // Where a shot that crosses the whole field ends: a map's width beyond the target, at height _y.
    [[nodiscard]] engine::Vector2 CrossAim(const ObjectControllor* _target, float _y) const;

protected:
    // Plays _name on _player one frame later, while the game plays and the gate is open; closes the gate.
    void ChangeAni(const std::string& _name, LoopMode _mode);
    void ChangeAni(engine::AnimationClipPlayer* _player, const std::string& _name, LoopMode _mode);
    // A boss's wave across the field logs what it hit, so a volley that lands shows in the log.
    void LogBossWave(int _hits, double _hpLost) const;
    // Reports a hit of a current-era soldier on this enemy to the damage board.
    void ReportBoardHit(Orvanta _orvanta, bool _isHypnosis, int _attackModelNum, double _dmg) const;

    // The death ends in one destroy, once both the death sequence has stopped and a fade has reached 0,
    // whichever comes later.
    void DestroyWhenStopped(engine::AnimationClipPlayer* _player);
    void MarkDestroyable();
    void MarkFaded();
    // Fades _player (the unit's own clip when null) by _rate alpha per second, then MarkFaded.
    void DeathFade(float _rate, engine::AnimationClipPlayer* _player = nullptr);

    // The boss summon batch of the current stage: six requests in the first frame, five in each next, until
    // the count is reached or the unit dies.
    engine::Routine SummonMonster();
    // One summon request (the hub brings the monster in after its own delay).
    virtual void RequestSummon(int _kind);

    // True once the battle scene's end was seen in the idle or attack loop (the unit is then destroyed).
    bool BattleSceneEndCheck();

    // --- the attack of the shooting kinds (towers, bosses, burst soldiers); Attack1 returns ShotAttack() ---
    // One frame, OpenAttack, then one hit after another: attackDmgWaitTime while a hit is due, else frame by
    // frame while the sequence plays (idle once it stopped). Each hit aims (the end checks, the ally's shot
    // sound, a new target for a dead one), waits a frame and fires; kinds that aim inside Fire skip that.
    engine::Routine ShotAttack();
    // The attack speed and the way back to idle: after attackAniEndTime, or at the end of the sequence played
    // once. _ani, when given, is played once with a hit due.
    void OpenAttack(const char* _ani);
    virtual void OpenShotAttack() { OpenAttack(nullptr); }
    virtual engine::Routine Fire() { co_return; }
    [[nodiscard]] virtual bool AimsBeforeFire() const { return true; }
    virtual bool AttackEndsBeforeAim() { return CheckAttackEnd(); }
    virtual bool AttackEndsAfterAim() { return false; }
    // Set by Fire to end the attack (kinds that aim inside Fire).
    bool mShotAttackOver = false;
    // A dead target gives its place to the next one in reach, or the attack starts over.
    void RetargetOrRestart(ObjectControllor* _target);

    // The death of the standing kinds: _ani played once (the running one ends when _stopLoop), the drop, the
    // 0.75 fade, the buffs cleared, then held until the unit leaves Dead.
    engine::Routine FallAndFade(const char* _ani, bool _stopLoop);

    bool mFaded = false;

private:
    engine::Routine ChangeAniCal(engine::Ref<engine::AnimationClipPlayer> _player, std::string _name, LoopMode _mode);
    engine::Routine DeathFadeCol(engine::Ref<engine::AnimationClipPlayer> _player, float _rate);
    void TryDestroy();
};
