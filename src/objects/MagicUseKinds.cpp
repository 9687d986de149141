// The effect routines of the battle magic kinds: single strikes (potions, hypnosis, death ball, shield, shield
// with heal, power-up), pulses (fire, ice, storm) and multi-strike casts (carpet bombing and the boss hands).
#include <algorithm>
#include <optional>
#include <string>
#include "objects/MagicUse.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/util/Log.h"
#include "engine/util/Random.h"
#include "hub/DataManager.h"
#include "objects/FactoryNames.h"
#include "objects/FieldEvents.h"
#include "objects/Magic.h"
#include "objects/ObjectControllor.h"

namespace {

// Returns null when no DataManager is available, and the helpers below build on that: effects,
// sounds and shakes are skipped, upgrades read as 0, the scale as 1 and the battle as not over.
DataManager* Hub() { return DataManager::IsAble() ? DataManager::Instance() : nullptr; }

FieldEvents* Field() {
    DataManager* hub = Hub();
    return hub ? hub->Field() : nullptr;
}

// Empty when there is no hub, no field, or the field itself has no values to give; callers must
// handle all three the same way.
std::optional<FieldEvents::MagicStrength> Strength() {
    FieldEvents* f = Field();
    return f ? f->MagicValues() : std::nullopt;
}

// Without a hub this reports false, so the pulse and strike loops then run their full count.
bool BattleEnded() {
    DataManager* hub = Hub();
    return hub && hub->IsBattleOver();
}

// The player's cast no longer holds its socket.
void PlayerDone(bool _playerUse) {
    if (!_playerUse) return;
    if (FieldEvents* f = Field()) f->OnPlayerMagicDone();
}

// Global upgrade rows that give the magic its strength.
enum Row : int {
    // These numbers are cast straight to StoreBagicItemContentType in Upgrade, so they must keep
    // matching that enum's values; reordering them here would read another row.
    PotionDist = 7,
    SheildTime = 8,
    PowerUpTime = 9,
    DeathBallPower = 10,
    DeathBallFluxPower = 11,
    FireTime = 12,
    IceTime = 13,
    StormPower = 14,
    HypnosisTime = 15
};

float Upgrade(Row _row) {
    DataManager* hub = Hub();
    return hub ? hub->GetLegnedItemUpgradeCalData(static_cast<StoreBagicItemContentType>(_row), -1) : 0.0f;
}

// A damage of the kind: the upgrade's percent of the base damage, plus the enemy bonus for an enemy cast.
double CastDamage(Row _row, bool _playerUse) {
    // With an upgrade of 150 and a base damage of 200 the player deals about 300; an enemy cast
    // with enemyDamage 50 deals about 350. When no strength values exist, the raw upgrade number
    // is the damage and no enemy bonus is added.
    const std::optional<FieldEvents::MagicStrength> v = Strength();
    if (!v) return Upgrade(_row);
    double dmg = magicmath::PercentOf(Upgrade(_row), v->baseDamage);
    if (!_playerUse) dmg += v->enemyDamage;
    return dmg;
}

// A duration of the kind, plus the enemy time bonus (scaled) for an enemy cast.
float CastTime(Row _row, bool _playerUse, float _enemyShare) {
    // A row value of 8 with enemyTime 3 gives an enemy 9.5 at a share of 0.5 and 11 at a share of
    // 1, while the player gets 8.
    float t = Upgrade(_row);
    if (!_playerUse)
        if (const std::optional<FieldEvents::MagicStrength> v = Strength()) t += _enemyShare * v->enemyTime;
    return t;
}

float SmallerScale() {
    DataManager* hub = Hub();
    return hub ? std::min(hub->screenScale.x, hub->screenScale.y) : 1.0f;
}

engine::Vector2 Flat(engine::Vector3 _p) { return {_p.x, _p.y}; }

// Only x and y of the point are passed on; depth is left to the _zOrder flag.
void Effect(EffectName _name, engine::Vector3 _at, float _scale, bool _zOrder = false, float _yRot = 0) {
    if (DataManager* hub = Hub()) hub->CreateEffect(static_cast<int>(_name), 0, Flat(_at), _zOrder, _scale, 0, _yRot);
}

void Thrown(EffectName _name, engine::Vector3 _from, engine::Vector3 _to) {
    if (DataManager* hub = Hub())
        hub->CreateEffect(static_cast<int>(_name), 0, Flat(_from), Flat(_to), true, 1, false, 1);
}

void Sound(SoundName _name) {
    if (DataManager* hub = Hub()) hub->PlaySound(_name);
}

void Shake(float _power, engine::Vector3 _rest) {
    if (DataManager* hub = Hub()) hub->SetCameraShakePosXY(_power, _rest);
}

struct SingleInfo {
    const char* wait;
    const char* count;
    bool own; // acts on the caster's side
};

// Takes an int because Single is private to MagicUse and cannot be named here. The rows must stay
// in the order of that enum, Potion at 0 to PowerUp at 5, and a new kind needs its row at the same
// index.
SingleInfo InfoOf(int _kind) {
    static const SingleInfo kInfo[] = {
        {"포션 마법사용 대기", "포션 마법사용 (타겟 갯수: ", true},
        {"최면 마법사용 대기", "최면 마법사용 (타겟 갯수: ", false},
        {"데스볼 마법사용 대기", "데스볼 마법사용 (타겟 갯수: ", false},
        {"쉴드 마법사용 대기", "쉴드 마법사용 (타겟 갯수: ", true},
        {"쉴드 + 힐 마법사용 대기", "쉴드 + 힐 마법사용 (타겟 갯수: ", true},
        {"파워업 마법사용 대기", "파워업 마법사용 (타겟 갯수: ", true},
    };
    return kInfo[_kind];
}

} // namespace

// --- the kinds' entry points -------------------------------------------------------------------------------

engine::Routine MagicUse::UseMagicPotionCol(UseItemKind _name, int _viewDmgMaxCount, bool _playerUse, float _scale) {
    return SingleStrikeCol(Single::Potion, _name, _viewDmgMaxCount, _playerUse, _scale);
}
engine::Routine MagicUse::UseMagicHypnosisCol(UseItemKind _name, bool _playerUse, float _scale) {
    // The 0 is the number cap, which NumberCap treats as no limit; the hypnosis branch does not
    // read the show flag anyway.
    return SingleStrikeCol(Single::Hypnosis, _name, 0, _playerUse, _scale);
}
engine::Routine MagicUse::UseMagicDeathBallCol(UseItemKind _name, int _viewDmgMaxCount, bool _playerUse, float _scale) {
    return SingleStrikeCol(Single::DeathBall, _name, _viewDmgMaxCount, _playerUse, _scale);
}
engine::Routine MagicUse::UseMagicSheildCol(UseItemKind _name, bool _playerUse, float _scale) {
    return SingleStrikeCol(Single::Sheild, _name, 0, _playerUse, _scale);
}
engine::Routine MagicUse::UseMagicSheildPotionCol(UseItemKind _name, bool _playerUse, float _scale) {
    // No cap is passed because this kind hands a fixed true to each unit instead of the capped
    // show flag.
    return SingleStrikeCol(Single::SheildPotion, _name, 0, _playerUse, _scale);
}
engine::Routine MagicUse::UseMagicPowerUpCol(UseItemKind _name, bool _playerUse, float _scale) {
    return SingleStrikeCol(Single::PowerUp, _name, 0, _playerUse, _scale);
}
engine::Routine MagicUse::UseMagicFireCol(UseItemKind, int _viewDmgMaxCount, bool _playerUse, float _scale) {
    return PulseCol(Pulse::Fire, _viewDmgMaxCount, _playerUse, _scale);
}
engine::Routine MagicUse::UseMagicIceCol(UseItemKind, bool _playerUse, float _scale) {
    return PulseCol(Pulse::Ice, 0, _playerUse, _scale);
}
engine::Routine MagicUse::UseMagicStormCol(UseItemKind, int _viewDmgMaxCount, bool _playerUse, float _scale) {
    return PulseCol(Pulse::Storm, _viewDmgMaxCount, _playerUse, _scale);
}
engine::Routine MagicUse::UseMagicDeathBallFluxMainCol(UseItemKind _name, int _viewDmgMaxCount, bool _playerUse,
                                                       float _scale) {
    return MultiStrikeMainCol(Strike::Bomb, _name, _viewDmgMaxCount, _playerUse, _scale);
}
engine::Routine MagicUse::UseMagicDeathBallFluxCol(UseItemKind, int _viewDmgMaxCount, bool _playerUse, float _subRadius,
                                                   float _scale) {
    // Runs a single strike without the bomber's pass or the series; the caller supplies the search
    // radius that MultiStrikeMainCol would otherwise work out.
    return StrikeCol(Strike::Bomb, _viewDmgMaxCount, _playerUse, _subRadius, _scale);
}
engine::Routine MagicUse::UseMagicMiddleBoss3MainCol(UseItemKind _name, int _viewDmgMaxCount, bool _playerUse,
                                                     float _scale) {
    return MultiStrikeMainCol(Strike::MiddleHand, _name, _viewDmgMaxCount, _playerUse, _scale);
}
engine::Routine MagicUse::UseMagicMiddleBoss3FluxCol(UseItemKind, int _viewDmgMaxCount, bool _playerUse,
                                                     float _subRadius, float _scale) {
    return StrikeCol(Strike::MiddleHand, _viewDmgMaxCount, _playerUse, _subRadius, _scale);
}
engine::Routine MagicUse::UseMagicStoneBoss3MainCol(UseItemKind _name, int _viewDmgMaxCount, bool _playerUse,
                                                    float _scale) {
    return MultiStrikeMainCol(Strike::StoneHand, _name, _viewDmgMaxCount, _playerUse, _scale);
}
engine::Routine MagicUse::UseMagicStoneBoss3FluxCol(UseItemKind, int _viewDmgMaxCount, bool _playerUse,
                                                    float _subRadius, float _scale) {
    return StrikeCol(Strike::StoneHand, _viewDmgMaxCount, _playerUse, _subRadius, _scale);
}

// --- one strike --------------------------------------------------------------------------------------------

engine::Routine MagicUse::SingleStrikeCol(Single _kind, UseItemKind _name, int _viewDmgMaxCount, bool _playerUse,
                                          float _scale) {
    // Placement is locked before the frame wait, since the effect point is read only after it and
    // a drag in between would shift the strike.
    mDragAble = false;
    co_await engine::NextFrame();
    const SingleInfo info = InfoOf(static_cast<int>(_kind));
    // Taken once and kept: the effects and the later search share this point even if the circle's
    // transform changes during the waits.
    const engine::Vector3 p = EffectPoint();
    engine::Log::Info(info.wait);
    float time = 0;
    double dmg = 0;
    switch (_kind) {
    case Single::Potion:
    case Single::SheildPotion: {
        // The circle was drawn wider by the same reach when it was made; the search widens here.
        const float reach = Upgrade(PotionDist) * 0.01f * _scale;
        // The search below reads mRadius, so the widening has to happen before it. An upgrade of
        // 50 at scale 1 gives a reach of 0.5, added both to the radius and to the scale of the two
        // effects.
        mRadius += reach;
        const bool potion = _kind == Single::Potion;
        Effect(potion ? EffectName::HealEffectDown : EffectName::SheildEffectDown, p, _scale + reach);
        Effect(potion ? EffectName::HealEffectUp : EffectName::SheildEffectUp, p, _scale + reach);
        Sound(potion ? SoundName::Potion : SoundName::Sheild);
        // Passing true for the caster makes CastTime skip the enemy bonus, so this shield lasts
        // equally long for both sides. The plain potion has no duration and gets 0.
        time = potion ? 0.0f : CastTime(SheildTime, true, 0);
        break;
    }
    case Single::Hypnosis:
        Effect(EffectName::HypnosisEffectDown, p, _scale);
        Effect(EffectName::HypnosisEffectUp, p, _scale);
        Sound(SoundName::Hypnosis);
        time = CastTime(HypnosisTime, _playerUse, 1);
        break;
    case Single::Sheild:
        Effect(EffectName::SheildEffectDown, p, _scale);
        Effect(EffectName::SheildEffectUp, p, _scale);
        Sound(SoundName::Sheild);
        time = CastTime(SheildTime, _playerUse, 1);
        break;
    case Single::PowerUp:
        Effect(EffectName::PowerUpEffectDown, p, _scale);
        Effect(EffectName::PowerUpEffectUp, p, _scale);
        Sound(SoundName::PowerUp);
        time = CastTime(PowerUpTime, _playerUse, 1);
        break;
    case Single::DeathBall: {
        // The ball starts 5 units to the side and 5 above the circle, scaled by the smaller screen
        // factor: at 0.5 that is 2.5 each way.
        const float s = SmallerScale();
        const engine::Vector3 from =
            transform()->position() + engine::Vector3(ThrowFromLeft(_playerUse) ? -5 * s : 5 * s, 5 * s, 0);
        Thrown(EffectName::DeathBallEffect, from, p);
        dmg = CastDamage(DeathBallPower, _playerUse);
        break;
    }
    }
    if (_kind == Single::DeathBall) {
        // The blast and the search come a second after the throw, so the units hit are those near
        // the point at that moment, not those there at the release.
        co_await engine::Seconds(1.0f);
        if (_playerUse) Shake(0.25f, engine::Vector3{});
        Effect(EffectName::BoomEffect, p - engine::Vector3(0, 0.08f, 0), _scale * 1.3f);
        Sound(SoundName::BoomSound);
        co_await engine::NextFrame();
    } else {
        co_await engine::Seconds(0.1f);
    }

    bool stopped = false;
    if (SearchObjectList(info.own ? OwnSide(_playerUse) : OpposingSide(_playerUse), p)) {
        // Copied because the loop below suspends between batches, and another search on this
        // object may replace _selectObject meanwhile. The search returned true, so there is a list
        // to copy.
        const MagicTargetList list = *_selectObject;
        WriteCountLine(info.count, list.size(), _playerUse);
        NumberCap numbers{_viewDmgMaxCount};
        // For hypnosis, units that are passed over use up the batch too; for the other kinds only
        // treated ones do.
        const bool countLooked = _kind == Single::Hypnosis;
        // Captures by reference are valid across the waits because the locals live in the
        // coroutine's frame, which lasts until this routine ends.
        auto treat = [&](ObjectControllor& _u) {
            if (_kind == Single::DeathBall) {
                // The death ball hits units directly and needs no magic component, unlike the
                // kinds below. The show flag is read before Treated() moves the count: with a cap
                // of 2, units one to three show their numbers and the fourth is the first without.
                _u.Damage(Orvanta::NULL_, false, -1, dmg, numbers.show, 0, 0);
                numbers.Treated();
                return true;
            }
            Magic* magic = _u.magic.get();
            // Returning false leaves the unit out of the number cap.
            if (!magic) return false;
            switch (_kind) {
            case Single::Potion:
                // Only the potion passes on the caller's _name and the capped show flag; the other
                // kinds name their effect themselves.
                magic->MagicUse(_name, 0, numbers.show, -1);
                break;
            case Single::SheildPotion:
                magic->MagicUse(UseItemKind::SheildPotion, time, true, 2);
                break;
            case Single::Hypnosis:
                magic->MagicUse(UseItemKind::Hypnosis, time, false, -1);
                break;
            case Single::Sheild:
                magic->MagicUse(UseItemKind::Sheild, time, false, -1);
                break;
            case Single::PowerUp:
                magic->MagicUse(UseItemKind::PowerUp, time, false, -1);
                break;
            default:
                break;
            }
            numbers.Treated();
            return true;
        };
        size_t i = 0;
        // Spreads the work over frames, ten units at a time: 25 treatable units take batches of
        // 10, 10 and 5 with two waits between. The size check before the wait avoids an idle frame
        // after the last batch.
        while (i < list.size()) {
            i = TreatBatch(list, i, 10, countLooked, treat, stopped);
            if (stopped || i >= list.size()) break;
            co_await engine::NextFrame();
        }
    }
    if (!stopped) co_await engine::NextFrame();
    // Reached whether units were found, none were found or the battle ended midway, so the
    // player's socket is released on each of these paths.
    Finish(_playerUse);
}

// --- pulses ------------------------------------------------------------------------------------------------

engine::Routine MagicUse::PulseCol(Pulse _kind, int _viewDmgMaxCount, bool _playerUse, float _scale) {
    mDragAble = false;
    co_await engine::NextFrame();
    const engine::Vector3 p = EffectPoint();
    const char* countLine = "";
    // Fire and storm keep these defaults, seven pulses a second apart; ice changes them to twelve
    // at half a second, about 6 seconds instead of 7.
    int pulses = 7;
    float interval = 1;
    float time = 0;
    double dmg = 0;
    switch (_kind) {
    case Pulse::Fire:
        engine::Log::Info("파이어 마법사용 대기");
        countLine = "파이어 마법사용 (타겟 갯수: ";
        Effect(EffectName::FireEffectDown, p, _scale);
        Effect(EffectName::FireEffectUp, p, _scale);
        Sound(SoundName::BoomSound);
        // Fire takes only half of the enemy time bonus, where ice takes all of it.
        time = CastTime(FireTime, _playerUse, 0.5f);
        break;
    case Pulse::Ice:
        engine::Log::Info("아이스 마법사용 대기");
        countLine = "아이스 마법사용 (타겟 갯수: ";
        Effect(EffectName::IceEffectDown, p, _scale);
        Effect(EffectName::IceEffectUp, p, _scale);
        Sound(SoundName::Ice);
        time = CastTime(IceTime, _playerUse, 1);
        pulses = 12;
        interval = 0.5f;
        break;
    case Pulse::Storm:
        engine::Log::Info("썬더 마법사용 대기");
        countLine = "썬더 마법사용 (타겟 갯수: ";
        Effect(EffectName::ThunderEffectDown, p, _scale);
        Effect(EffectName::ThunderEffectUp, p, _scale);
        Sound(SoundName::Thunder);
        // Worked out once for the cast, so each pulse deals the same storm damage even if upgrades
        // change in between.
        dmg = CastDamage(StormPower, _playerUse);
        break;
    }
    co_await engine::Seconds(0.2f);
    // The socket is free while the pulses go on.
    PlayerDone(_playerUse);

    // Each pulse searches again around the same point, so units that walk in later are caught too.
    // The end of the battle is checked before a pulse here, and within one through stopped.
    for (int x = 0; x < pulses && !BattleEnded(); ++x) {
        if (SearchObjectList(OpposingSide(_playerUse), p)) {
            const MagicTargetList list = *_selectObject;
            WriteCountLine(countLine, list.size(), _playerUse);
            // Made anew for each pulse, so the cap on shown numbers starts over with it.
            NumberCap numbers{_viewDmgMaxCount};
            auto treat = [&](ObjectControllor& _u) {
                // Immune units are left alone by the pulses; SingleStrikeCol makes no such test
                // itself.
                if (!_u.magic || _u.isMagicImmunity) return false;
                switch (_kind) {
                case Pulse::Fire: {
                    // Burns for 2 percent of the unit's maximum health, about 10 for 500. Writing
                    // the test as a negated comparison also catches a result that is not a number,
                    // which becomes 1 just like zero or a negative amount.
                    double amount = _u.GetMaxHp() * static_cast<double>(0.02f);
                    if (!(amount > 0)) amount = 1;
                    _u.RuneSkillFire(time, amount, numbers.show, true);
                    break;
                }
                case Pulse::Ice:
                    _u.RuneSkillIce(time, true);
                    break;
                case Pulse::Storm:
                    _u.DotDamage(2.5f, numbers.show, dmg);
                    break;
                }
                numbers.Treated();
                return true;
            };
            bool stopped = false;
            size_t i = 0;
            while (i < list.size()) {
                // Fire and ice count passed-over units towards the ten, storm only those it
                // treated, so a storm batch may look at more than ten entries.
                i = TreatBatch(list, i, 10, _kind != Pulse::Storm, treat, stopped);
                if (stopped || i >= list.size()) break;
                co_await engine::NextFrame();
            }
            if (stopped) break;
        }
        // The interval starts after the last batch, so a long list that needs several frames
        // pushes the following pulses back by those frames.
        co_await engine::Seconds(interval);
    }
    // Not Finish(), because the socket was already released before the first pulse.
    RemoveSoon(0.1f);
}

// --- multi-strike casts ------------------------------------------------------------------------------------

engine::Routine MagicUse::MultiStrikeMainCol(Strike _kind, UseItemKind, int _viewDmgMaxCount, bool _playerUse,
                                             float _scale) {
    mDragAble = false;
    // Count and spacing are drawn once per cast, which keeps its rhythm even: 10 strikes at 0.2 s
    // start over 1.8 s.
    const int n = engine::Random::Range(5, 15);
    const float t = engine::Random::Range(0.1f, 0.25f);
    // Each strike's search radius depends on the screen scale alone; the circle's mRadius only
    // decides how far the strikes scatter.
    const float subRadius = 2 * SmallerScale();
    co_await engine::NextFrame();
    if (_kind == Strike::Bomb) {
        // The bomber appears at the circle's height, at x 0 or at the far end of the map. A
        // picture 2000 pixels wide with 3 maps puts that end at 2000 / 100 * 3 = 60, and the
        // effect is turned by 180 degrees there.
        const float y = transform()->position().y - mInitPos.y;
        DataManager* hub = Hub();
        if (ThrowFromLeft(_playerUse))
            Effect(EffectName::AirplaneBomber, engine::Vector3(0, y, 0), _scale);
        else if (hub)
            Effect(
                EffectName::AirplaneBomber,
                engine::Vector3(static_cast<float>(hub->widthMapTex) / 100.0f * static_cast<float>(hub->mapNum), y, 0),
                _scale, false, 180);
        co_await engine::NextFrame();
        if (DataManager* h = Hub())
            if (engine::Camera* cam = h->mainCamera.get()) mDeathBallFluxYLockPos = cam->transform()->position();
    } else if (_kind == Strike::MiddleHand) {
        co_await engine::Seconds(0.32f);
    }
    for (int i = 0; i < n && !BattleEnded(); ++i) {
        // Strikes run as routines of their own and overlap: the next one starts after at most
        // about a quarter second, while each waits over a second before it hits.
        StartRoutine(StrikeCol(_kind, _viewDmgMaxCount, _playerUse, subRadius, 1));
        co_await engine::Seconds(t);
    }
    PlayerDone(_playerUse);
    // The last strike was started one interval earlier, and a bomb waits 2 s plus a few frames
    // before it hits. The margin is thus only about t, and a shorter delay would remove this
    // object while that strike still needs its position and search.
    RemoveSoon(2.0f);
}

engine::Routine MagicUse::StrikeCol(Strike _kind, int _viewDmgMaxCount, bool _playerUse, float _subRadius,
                                    float _scale) {
    mDragAble = false;
    co_await engine::NextFrame();
    co_await engine::Seconds(1.0f);
    // Scatter is a square of half the radius each way. With mRadius 4 the offsets run from -2 to
    // 2, and even a corner, about 2.8 away, stays inside the circle.
    const float h = mRadius * 0.5f;
    engine::Vector3 b = transform()->position() - mInitPos +
                        engine::Vector3(engine::Random::Range(-h, h), engine::Random::Range(-h, h), 0);
    // Clamped after the scatter, because the random offset can push a point near the map's edge
    // outside; y is not limited.
    b.x = ClampMapX(b.x);
    const char* countLine = "";
    double dmg = 0;
    DataManager* hub = Hub();
    switch (_kind) {
    case Strike::Bomb: {
        engine::Log::Info("융단폭격 마법사용 대기");
        countLine = "융단폭격 마법사용 (타겟 갯수: ";
        Effect(EffectName::MissilepEffectUp, b, 1);
        const float s = SmallerScale();
        // Every bomb draws its own start, 5 to 10 units to the side and 5 to 7 above the circle
        // before scaling, so their paths differ.
        const float xd = engine::Random::Range(5.0f, 10.0f);
        const float yd = engine::Random::Range(5.0f, 7.0f);
        const engine::Vector3 from =
            transform()->position() + engine::Vector3(ThrowFromLeft(_playerUse) ? -xd * s : xd * s, yd * s, 0);
        Thrown(EffectName::MissilepEffectDown, from, b);
        dmg = CastDamage(DeathBallFluxPower, _playerUse);
        co_await engine::Seconds(1.0f);
        // The effects play for both casters, but the camera shakes only for the player's cast.
        if (_playerUse) Shake(0.2f, mDeathBallFluxYLockPos);
        Effect(EffectName::MissileEffectBoomEffect, b, 1);
        if (FieldEvents* f = Field()) f->OnMagicBlast();
        co_await engine::NextFrame();
        break;
    }
    case Strike::MiddleHand:
        engine::Log::Info("증세 보스공격3 마법사용 대기");
        countLine = "중세 보스공격3 마법사용 (타겟 갯수: ";
        Effect(EffectName::MiddleBoss3MagicHand, b, 1, true);
        // Boss hands take their damage from the boss table instead of the upgrade rows, without
        // the enemy bonus of CastDamage; without a hub it is 0.
        dmg = hub ? hub->GetBossMonsterCalDamage(16, 2, 1, "-1") : 0;
        co_await engine::Seconds(0.25f);
        co_await engine::NextFrame();
        break;
    case Strike::StoneHand:
        engine::Log::Info("석기 보스공격 3 마법사용 대기");
        countLine = "석기 보스공격 3 마법사용 (타겟 갯수: ";
        Effect(EffectName::StoneBoss3MagicEffect, b, _scale, true);
        dmg = hub ? hub->GetBossMonsterCalDamage(10, 1, 1, "-1") : 0;
        co_await engine::Seconds(0.25f);
        co_await engine::NextFrame();
        break;
    }
    // This overload returns a list of its own, so overlapping strikes do not share results and no
    // further copy is needed to keep it across the frame waits below.
    const std::optional<MagicTargetList> found = SearchObjectList(OpposingSide(_playerUse), b, _subRadius);
    if (!found) {
        co_await engine::NextFrame();
        co_return;
    }
    WriteCountLine(countLine, found->size(), _playerUse);
    // The cap counts per strike, so a cast of several strikes can show more numbers in total than
    // one cap allows.
    NumberCap numbers{_viewDmgMaxCount};
    // Does not look at the magic component or at immunity, so each live unit in the list takes the
    // damage.
    auto treat = [&](ObjectControllor& _u) {
        _u.Damage(Orvanta::NULL_, false, -1, dmg, numbers.show, 0, 0);
        numbers.Treated();
        return true;
    };
    bool stopped = false;
    size_t i = 0;
    while (i < found->size()) {
        i = TreatBatch(*found, i, 10, false, treat, stopped);
        if (stopped || i >= found->size()) break;
        co_await engine::NextFrame();
    }
    co_await engine::NextFrame();
}
