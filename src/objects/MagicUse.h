#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/time/Routine.h"
#include "engine/util/Vector.h"
#include "hub/Enums.h"

namespace engine {
class AnimationClipPlayer;
class SpriteRenderer;
} // namespace engine
class ObjectControllor;

// Units found under a circle; kept across frames, so a unit that is gone meanwhile reads as empty.
using MagicTargetList = std::vector<engine::Ref<ObjectControllor>>;

// One cast of a battle magic: the circle the player drags and releases, or that an enemy caster drops at
// once on a point. On release it runs its kind's effect routine on the units under it.
class MagicUse : public engine::Cloneable<MagicUse, engine::Behaviour> {
public:
    MagicUse();
    ~MagicUse() override;

    // --- template ---
    float bagicSize = 0.3f;
    // Stop drawing the circle 0.5 s after the release (the effects go on).
    bool useAndOff_MagicCircle = false;
    // Pixel width of the circle's picture; the effect radius follows from it.
    int circlePixelWidth = 256;

    // --- state ---
    engine::Vector2 mPos{};
    float mRadius = 0;
    bool mDragAble = true;
    engine::Vector3 mInitPos{};
    engine::Vector3 mDeathBallFluxYLockPos{};
    engine::Ref<engine::AnimationClipPlayer> mRenderer;
    engine::Ref<engine::SpriteRenderer> mSpriteRenderer;
    // The last successful circle search; nothing until the first one found units.
    std::optional<MagicTargetList> _selectObject;
    std::vector<engine::RoutineHandle> colList;

    void Awake() override;
    // Follows the finger (the primary touch) while the circle may still be placed.
    void DragMagic();
    // The same at a given screen point (pixels, origin bottom-left).
    void DragMagicAt(engine::Vector2 _screen);
    void UseMagic(UseItemKind _name, bool _playerUse);
    void Clear();
    engine::Routine Off_BagicMagicCircle();

    // Circle search around _pos with mRadius: fills _selectObject when units are found; else keeps the last
    // result and tells whether there is one.
    bool SearchObjectList(AI_Type _aiType, engine::Vector3 _pos);
    // Search with another radius; nothing when no unit is near.
    std::optional<MagicTargetList> SearchObjectList(AI_Type _aiType, engine::Vector3 _pos, float _subRadius);

    // The number cap of one search: the first _cap + 1 units treated show their numbers (all when _cap is 0).
    struct NumberCap {
        int cap = 0;
        int count = 0;
        bool show = true;
        void Treated() {
            if (cap == 0) return;
            if (count < cap)
                ++count;
            else
                show = false;
        }
    };
    // Treats the live units of _list from _from on until _perBatch of them were treated (or, when
    // _countLooked, looked at); returns where the next batch starts, _list.size() when done. An entry whose
    // unit is gone is passed over. _treat returns false for a unit the kind leaves alone.
    // _stopped is set (and nothing more treated) once the battle has ended.
    static size_t TreatBatch(const MagicTargetList& _list, size_t _from, int _perBatch, bool _countLooked,
                             const std::function<bool(ObjectControllor&)>& _treat, bool& _stopped);

    // Effect point: the circle's position less mInitPos, x held inside the map.
    [[nodiscard]] engine::Vector3 EffectPoint() const;
    [[nodiscard]] static float ClampMapX(float _x);
    // The searcher side that finds the caster's own units, and the one that finds its opponents.
    [[nodiscard]] static AI_Type OwnSide(bool _playerUse) { return _playerUse ? AI_Type::Enemy : AI_Type::Player; }
    [[nodiscard]] static AI_Type OpposingSide(bool _playerUse) { return _playerUse ? AI_Type::Player : AI_Type::Enemy; }
    // Whether the ball, missiles and bomber come from the left.
    [[nodiscard]] static bool ThrowFromLeft(bool _playerUse);

    // --- effect routines of the kinds ---
    engine::Routine UseMagicPotionCol(UseItemKind _name, int _viewDmgMaxCount, bool _playerUse, float _scale);
    engine::Routine UseMagicHypnosisCol(UseItemKind _name, bool _playerUse, float _scale);
    engine::Routine UseMagicDeathBallCol(UseItemKind _name, int _viewDmgMaxCount, bool _playerUse, float _scale);
    engine::Routine UseMagicSheildCol(UseItemKind _name, bool _playerUse, float _scale);
    engine::Routine UseMagicSheildPotionCol(UseItemKind _name, bool _playerUse, float _scale);
    engine::Routine UseMagicPowerUpCol(UseItemKind _name, bool _playerUse, float _scale);
    engine::Routine UseMagicFireCol(UseItemKind _name, int _viewDmgMaxCount, bool _playerUse, float _scale);
    engine::Routine UseMagicIceCol(UseItemKind _name, bool _playerUse, float _scale);
    engine::Routine UseMagicStormCol(UseItemKind _name, int _viewDmgMaxCount, bool _playerUse, float _scale);
    engine::Routine UseMagicDeathBallFluxMainCol(UseItemKind _name, int _viewDmgMaxCount, bool _playerUse,
                                                 float _scale);
    engine::Routine UseMagicDeathBallFluxCol(UseItemKind _name, int _viewDmgMaxCount, bool _playerUse, float _subRadius,
                                             float _scale);
    engine::Routine UseMagicMiddleBoss3MainCol(UseItemKind _name, int _viewDmgMaxCount, bool _playerUse, float _scale);
    engine::Routine UseMagicMiddleBoss3FluxCol(UseItemKind _name, int _viewDmgMaxCount, bool _playerUse,
                                               float _subRadius, float _scale);
    engine::Routine UseMagicStoneBoss3MainCol(UseItemKind _name, int _viewDmgMaxCount, bool _playerUse, float _scale);
    engine::Routine UseMagicStoneBoss3FluxCol(UseItemKind _name, int _viewDmgMaxCount, bool _playerUse,
                                              float _subRadius, float _scale);

    [[nodiscard]] static bool IsCastable(UseItemKind _name);

private:
    enum class Single { Potion, Hypnosis, DeathBall, Sheild, SheildPotion, PowerUp };
    enum class Pulse { Fire, Ice, Storm };
    enum class Strike { Bomb, StoneHand, MiddleHand };
    // The shared frames of the kinds: one strike, a series of pulses, a multi-strike main routine and one
    // of its strikes.
    engine::Routine SingleStrikeCol(Single _kind, UseItemKind _name, int _viewDmgMaxCount, bool _playerUse,
                                    float _scale);
    engine::Routine PulseCol(Pulse _kind, int _viewDmgMaxCount, bool _playerUse, float _scale);
    engine::Routine MultiStrikeMainCol(Strike _kind, UseItemKind _name, int _viewDmgMaxCount, bool _playerUse,
                                       float _scale);
    engine::Routine StrikeCol(Strike _kind, int _viewDmgMaxCount, bool _playerUse, float _subRadius, float _scale);
    // Frees the player's socket; the circle goes 0.1 s later.
    void Finish(bool _playerUse);
    void RemoveSoon(float _delay);
    void WriteCountLine(const char* _line, size_t _count, bool _playerUse) const;
};

// Removes a leftover object of a battle once the battle is over (checked once a second).
class MagicEndCheck : public engine::Cloneable<MagicEndCheck, engine::Behaviour> {
public:
    void Start() override;
    engine::Routine CheckEnd();
};

namespace magicmath {
// A percent strength of a base damage, with the balance sheet's single-precision 0.01; a result that is not
// a number counts as 0 and one past the double range as the largest damage.
double PercentOf(double _percent, double _base);
} // namespace magicmath
