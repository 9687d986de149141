/*
 * Places a spell's magic circle on the map, starts the routine of the chosen spell and provides
 * the target search and batching for such routines. Awake fixes the circle's scale, start position
 * and radius, which dragging, EffectPoint and the search rely on. UseMagic keeps each spell
 * routine in colList so that Clear can stop it, and both Clear and Finish end by removing the
 * object shortly afterwards. MagicEndCheck separately removes its own object once the battle is
 * over.
 */
#include "objects/MagicUse.h"
#include <algorithm>
#include <cmath>
#include <limits>
#include <sstream>
#include "engine/anim/AnimationClipPlayer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/util/Log.h"
#include "hub/DataManager.h"
#include "objects/FieldEvents.h"
#include "objects/MapSelecter.h"
#include "objects/ObjectControllor.h"
#include "objects/ObjectManager.h"
#include "objects/PickingObject.h"

namespace {

DataManager* Hub() { return DataManager::IsAble() ? DataManager::Instance() : nullptr; }

// Falls back from the hub's camera to the engine's main camera and then to the map centre. The
// last case makes the camera shift in DragMagicAt zero.
float CameraX(DataManager* _hub) {
    if (engine::Camera* cam = _hub->mainCamera.get()) return cam->transform()->position().x;
    if (engine::Camera* main = engine::Camera::main()) return main->transform()->position().x;
    return _hub->centerPos.x;
}

std::string Point(engine::Vector3 _p) {
    std::ostringstream o;
    o.setf(std::ios::fixed);
    o.precision(2);
    o << _p.x << ", " << _p.y << ", " << _p.z;
    return o.str();
}

} // namespace

namespace magicmath {

// The factor is the float 0.01 widened to double, so results fall slightly short: 50 percent of
// 200 is about 99.999998. Infinite results are held at the largest finite double of the same sign,
// and NaN becomes 0.
double PercentOf(double _percent, double _base) {
    const double v = _percent * static_cast<double>(0.01f) * _base;
    if (std::isnan(v)) return 0;
    if (std::isinf(v)) return v > 0 ? std::numeric_limits<double>::max() : -std::numeric_limits<double>::max();
    return v;
}

} // namespace magicmath

MagicUse::MagicUse() = default;
MagicUse::~MagicUse() = default;

// Relies on the numeric values of UseItemKind, so reordering that enum changes which kinds pass.
bool MagicUse::IsCastable(UseItemKind _name) {
    const int v = static_cast<int>(_name);
    return (v >= 0 && v <= 11) || _name == UseItemKind::StoneBoss3Magic || _name == UseItemKind::MiddleBoss3Magic;
}

void MagicUse::Awake() {
    DataManager* hub = Hub();
    const float s = hub ? std::min(hub->screenScale.x, hub->screenScale.y) : 1.0f;
    engine::Transform* t = transform();
    // The smaller screen scale is used for both axes. This has to happen before the radius is
    // computed, because that reads the scaled size.
    t->SetLocalScale(t->localScale() * (s * bagicSize));
    mInitPos = t->position();
    // The picture's own width wins when the circle is drawn by a plain sprite.
    int width = circlePixelWidth;
    if (auto* sprite = gameObject()->GetComponent<engine::SpriteRenderer>(); sprite && sprite->sprite)
        width = sprite->sprite->width;
    // A picture 200 wide at local scale 1 gives 1.0 times 0.85, a radius of 0.85.
    mRadius = static_cast<float>(width) * 0.5f / 100.0f * (t->localScale().x * 0.85f);
    if (useAndOff_MagicCircle) {
        mRenderer = gameObject()->GetComponent<engine::AnimationClipPlayer>();
        mSpriteRenderer = gameObject()->GetComponent<engine::SpriteRenderer>();
    }
    colList.clear();
}

// The left limit is applied last and therefore wins: on a map of zero width the result is 0.1.
// Without a hub the value passes through unchanged.
float MagicUse::ClampMapX(float _x) {
    DataManager* hub = Hub();
    if (!hub) return _x;
    const float end = static_cast<float>(hub->widthMap) * hub->offsetMap - 0.1f;
    if (_x > end) _x = end;
    if (_x < 0.1f) _x = 0.1f;
    return _x;
}

// Takes off the start offset that DragMagicAt adds. The subtraction can move x off the map, so it
// is clamped again.
engine::Vector3 MagicUse::EffectPoint() const {
    engine::Vector3 p = transform()->position() - mInitPos;
    p.x = ClampMapX(p.x);
    return p;
}

// A player's cast comes from the left and the other side's from the right; both swap in Pvp when
// the player spawns on the right.
bool MagicUse::ThrowFromLeft(bool _playerUse) {
    DataManager* hub = Hub();
    const bool flipped = hub && hub->gameMode == GameMode::Pvp && hub->playerRightSpawn;
    return _playerUse != flipped;
}

void MagicUse::DragMagic() { DragMagicAt(PickingObject::CurrentTouch()); }

void MagicUse::DragMagicAt(engine::Vector2 _screen) {
    if (!mDragAble) return;
    DataManager* hub = Hub();
    if (!hub) return;
    engine::Vector3 p(_screen.x * 0.01f + mInitPos.x, _screen.y * 0.01f + mInitPos.y, mInitPos.z);
    // Follows the scrolled camera: if it stands 3 units right of the centre, the same touch lands
    // 3 units further right.
    p.x += CameraX(hub) - hub->centerPos.x;
    p.x = ClampMapX(p.x);
    mPos = engine::Vector2(p.x, p.y);
    transform()->SetPosition(engine::Vector3(p.x, p.y, 0));
}

// Kinds without a case return before anything starts, so they leave neither a routine nor a hidden
// circle behind.
void MagicUse::UseMagic(UseItemKind _name, bool _playerUse) {
    DataManager* hub = Hub();
    const float scale = hub ? hub->screenselectScale : 1.0f;
    engine::Routine r;
    switch (_name) {
    case UseItemKind::Potion25:
    case UseItemKind::Potion50:
    case UseItemKind::Potion100:
        r = UseMagicPotionCol(_name, 75, _playerUse, scale);
        break;
    case UseItemKind::Sheild:
        r = UseMagicSheildCol(_name, _playerUse, scale);
        break;
    case UseItemKind::SheildPotion:
        r = UseMagicSheildPotionCol(_name, _playerUse, scale);
        break;
    case UseItemKind::PowerUp:
        r = UseMagicPowerUpCol(_name, _playerUse, scale);
        break;
    case UseItemKind::DeathBall:
        r = UseMagicDeathBallCol(_name, 150, _playerUse, scale);
        break;
    case UseItemKind::DeathBallFlux:
        r = UseMagicDeathBallFluxMainCol(_name, 35, _playerUse, scale);
        break;
    case UseItemKind::Fire:
        r = UseMagicFireCol(_name, 50, _playerUse, scale);
        break;
    case UseItemKind::Ice:
        r = UseMagicIceCol(_name, _playerUse, scale);
        break;
    case UseItemKind::Storm:
        r = UseMagicStormCol(_name, 50, _playerUse, scale);
        break;
    case UseItemKind::Hypnosis:
        r = UseMagicHypnosisCol(_name, _playerUse, scale);
        break;
    case UseItemKind::StoneBoss3Magic:
        r = UseMagicStoneBoss3MainCol(_name, 35, _playerUse, scale);
        break;
    case UseItemKind::MiddleBoss3Magic:
        r = UseMagicMiddleBoss3MainCol(_name, 35, _playerUse, scale);
        break;
    default:
        return;
    }
    colList.push_back(StartRoutine(std::move(r)));
    // This routine is not stored in colList, so Clear does not stop it.
    if (useAndOff_MagicCircle) StartRoutine(Off_BagicMagicCircle());
}

engine::Routine MagicUse::Off_BagicMagicCircle() {
    co_await engine::Seconds(0.5f);
    if (engine::AnimationClipPlayer* clip = mRenderer.get()) clip->enabled = false;
    if (engine::SpriteRenderer* sprite = mSpriteRenderer.get()) sprite->enabled = false;
}

void MagicUse::Clear() {
    for (const auto& h : colList)
        StopRoutine(h);
    colList.clear();
    RemoveSoon(0.1f);
}

void MagicUse::RemoveSoon(float _delay) {
    if (engine::GameObject* g = gameObject(); g && !g->IsDestroying()) engine::GameObject::Destroy(g, _delay);
}

// A search that finds nothing keeps the earlier targets and returns true if there are any; only a
// successful search replaces them.
bool MagicUse::SearchObjectList(AI_Type _aiType, engine::Vector3 _pos) {
    std::optional<MagicTargetList> found = SearchObjectList(_aiType, _pos, mRadius);
    if (!found) return _selectObject.has_value();
    _selectObject = std::move(found);
    return true;
}

std::optional<MagicTargetList> MagicUse::SearchObjectList(AI_Type _aiType, engine::Vector3 _pos, float _subRadius) {
    DataManager* hub = Hub();
    ObjectManager* om = hub ? hub->objectManager.get() : nullptr;
    MapSelecter* map = hub ? hub->mapSelecter.get() : nullptr;
    if (!om) return std::nullopt;
    const float cell = map ? map->GetMapOneCellLength() : 0.0f;
    // A map without metrics searches its point's column only.
    const int n = cell > 0 ? static_cast<int>(_subRadius / cell) + 1 : 1;
    AI_Type side = _aiType;
    // A player who spawned on the right in Pvp has the sides exchanged, so the requested side is
    // swapped before the search.
    if (hub->gameMode == GameMode::Pvp && hub->playerRightSpawn)
        side = _aiType == AI_Type::Enemy ? AI_Type::Ally : AI_Type::Enemy;
    std::ostringstream line;
    line << "타겟위치: (" << Point(_pos) << ")\r\n반지름: " << _subRadius << ", 1셀 크기: " << cell << ", 원래: " << n;
    engine::Log::Info(line.str());
    // This first check reaches 1.2 further than the real search. A miss returns no list at all,
    // while a hit only in the extra margin can still return an empty one.
    if (!om->GetColliderObjectCheckX(_pos, _subRadius + 1.2f, side, n)) return std::nullopt;
    MagicTargetList out;
    const UnitList units = om->GetColliderObjectXNew(_pos, _subRadius, side, n, 0);
    out.reserve(units.size());
    for (ObjectControllor* u : units)
        out.emplace_back(u);
    return out;
}

// Treats up to one batch and returns the index where the next call should resume: ten treatable
// units in batches of 4 return 4, 8 and 10. With _countLooked, dead or untreated units also use up
// the batch; units already gone never do.
size_t MagicUse::TreatBatch(const MagicTargetList& _list, size_t _from, int _perBatch, bool _countLooked,
                            const std::function<bool(ObjectControllor&)>& _treat, bool& _stopped) {
    DataManager* hub = Hub();
    int done = 0;
    size_t i = _from;
    for (; i < _list.size() && done < _perBatch; ++i) {
        // Checked before every unit, since the battle can end partway through a batch; the
        // returned index is then the first unit not handled.
        if (hub && hub->IsBattleOver()) {
            _stopped = true;
            return i;
        }
        ObjectControllor* u = _list[i].get();
        if (!u || u->gameObject()->IsDestroying()) continue;
        const bool treated = !u->IsDead() && _treat(*u);
        if (treated || _countLooked) ++done;
    }
    return i;
}

void MagicUse::WriteCountLine(const char* _line, size_t _count, bool _playerUse) const {
    engine::Log::Info(std::string(_line) + std::to_string(_count) +
                      " [플레이어 마법: " + (_playerUse ? "True" : "False") + " ]");
}

// Only a player's cast is reported to the field; the object is removed in either case.
void MagicUse::Finish(bool _playerUse) {
    if (_playerUse)
        if (DataManager* hub = Hub())
            if (FieldEvents* field = hub->Field()) field->OnPlayerMagicDone();
    RemoveSoon(0.1f);
}

// --- leftovers of a finished battle ------------------------------------------------------------------------

void MagicEndCheck::Start() { StartRoutine(CheckEnd(), "CheckEnd"); }

// Checks once per second, so the object can outlive the battle by about that long. A missing hub
// also counts as the end.
engine::Routine MagicEndCheck::CheckEnd() {
    co_await engine::NextFrame();
    for (;;) {
        DataManager* hub = Hub();
        if (!hub || !hub->gamePlaying || hub->IsBattleOver()) {
            engine::GameObject::Destroy(gameObject());
            co_return;
        }
        co_await engine::Seconds(1.0f);
    }
}
