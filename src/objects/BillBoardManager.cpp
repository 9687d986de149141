/*
 * Turns orders for effects, projectiles, pickups and magic circles into scene objects, at the
 * earliest one frame later. Each Create method checks its container's limit, queues a closure
 * through Schedule and returns a ticket; Update counts the waits down and runs what is due. The
 * closure calls the matching Use or Drop method, which instantiates a template through Make,
 * places it, parents it to its container and fills in the ticket. That parenting is what the
 * limits count. AttachObject stands apart: it hangs an object on a unit at once, with no queue,
 * ticket or limit.
 */
#include "objects/BillBoardManager.h"
#include <cmath>
#include "objects/MagicUse.h"
#include "objects/FieldEvents.h"
#include "objects/ViewAttackAndDefRadAndDist.h"
#include "engine/anim/AnimationClipPlayer.h"
#include "engine/render/ParticleRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/time/Time.h"
#include "engine/tween/Tween.h"
#include "hub/DataManager.h"
#include "objects/MargeLock.h"
#include "objects/DamageFont.h"
#include "objects/Magic.h"
#include "objects/ObjectControllor.h"
#include "objects/TextScript.h"
#include "shell/AttackingModernParitcle.h"
#include "shell/RandJumpDestroyObject.h"
#include "shell/RuneStoneMagicEffect.h"
#include "objects/UnitAttachment.h"

namespace {

// 180 divided by pi, since std::atan2 answers in radians and the transforms take degrees.
constexpr float kRadToDeg = 57.29578f;
// Frame steps of 1/60 add up a hair short of round waits.
constexpr double kTimeEpsilon = 1e-5;

engine::Vector3 To3(engine::Vector2 _v) { return engine::Vector3(_v.x, _v.y, 0); }

void DevLog(const std::string& _line) { DataManager::Instance()->SetLogText(_line); }

// Being a child of the container is what makes an object count in LiveCount. Without a container
// the object keeps its place in the scene and is not counted.
void Adopt(engine::GameObject* _obj, const engine::Ref<engine::GameObject>& _container) {
    if (engine::GameObject* box = _container.get()) _obj->transform()->SetParent(box->transform(), true);
}

// Multiplies the present scale, so the proportions set in the template survive.
void ScaleBy(engine::GameObject* _obj, float _k) {
    _obj->transform()->SetLocalScale(_obj->transform()->localScale() * _k);
}

} // namespace

BillBoardManager::~BillBoardManager() = default;

// The frame number is stored so that Update can pass over orders placed in the current frame. A
// wait that is infinite or NaN becomes 0, since it could never count down properly.
void BillBoardManager::Schedule(float _startTime, std::function<void()> _make) {
    const double wait = std::isfinite(_startTime) ? _startTime : 0.0;
    mPending.push_back({engine::Time::frameCount, wait, std::move(_make)});
}

void BillBoardManager::Update() {
    if (mPending.empty()) return;
    // Taken out first: a creation may ask for more, which wait for a later frame.
    std::vector<Pending> due;
    const long now = engine::Time::frameCount;
    std::erase_if(mPending, [&](Pending& _p) {
        // An order starts counting in the frame after it was placed. Even a wait of 0 is therefore
        // made one frame later, and the caller has its ticket before the object exists.
        if (_p.frame >= now) return false;
        _p.remaining -= engine::Time::deltaTime;
        // The tolerance lets a wait of 0.05 end on the third step of 1/60, even if rounding leaves
        // a tiny remainder.
        if (_p.remaining > kTimeEpsilon) return false;
        due.push_back(std::move(_p));
        return true;
    });
    for (Pending& p : due)
        p.make();
}

int BillBoardManager::LiveCount(const engine::Ref<engine::GameObject>& _container) {
    engine::GameObject* box = _container.get();
    // Every child counts until it is gone, also one destroyed this frame.
    return box ? box->transform()->childCount() : 0;
}

// True means the order must be dropped; the refusal is logged. The test runs when an order is
// placed, not when its object is made. A limit of 0 refuses everything, even without a container.
bool BillBoardManager::Refuse(const engine::Ref<engine::GameObject>& _container, int _limit, const char* _what) {
    if (LiveCount(_container) < _limit) return false;
    DevLog(std::string("[Dangerous] ") + _what + " 생성 한도 도달: " + std::to_string(_limit));
    return true;
}

// Instantiates a template at its own slot position plus the offset. A bad index or an unnamed slot
// is logged and gives null, and the last created object is then left unchanged.
engine::GameObject* BillBoardManager::Make(const std::vector<Slot>& _list, int _idx, engine::Vector3 _offset,
                                           const char* _what) {
    if (_idx < 0 || _idx >= static_cast<int>(_list.size()) || _list[_idx].name.empty()) {
        DevLog(std::string("[Error] ") + _what + " 템플릿이 없습니다: " + std::to_string(_idx));
        return nullptr;
    }
    engine::GameObject* obj = engine::GameObject::Instantiate(_list[_idx].name, _list[_idx].position + _offset);
    // Remembered for GetCurCreateObjectTransform. Attachments do not come through here, so they
    // never replace it.
    if (obj) mCurCreateObject = obj;
    return obj;
}

engine::Transform* BillBoardManager::GetCurCreateObjectTransform() const {
    engine::GameObject* o = mCurCreateObject.get();
    return o ? o->transform() : nullptr;
}

// Sets the order on the first renderer found, trying clip player, particles, then sprite, and only
// on that one. The order is raised by 1, so a request for 10 draws at 11.
void BillBoardManager::ObjectZoderType(engine::GameObject* _obj, int _z) {
    if (!_obj) return;
    if (auto* clip = _obj->GetComponent<engine::AnimationClipPlayer>())
        clip->sortingOrder = _z + 1;
    else if (auto* particles = _obj->GetComponent<engine::ParticleRenderer>())
        particles->sortingOrder = _z + 1;
    else if (auto* sprite = _obj->GetComponent<engine::SpriteRenderer>())
        sprite->sortingOrder = _z + 1;
}

// Degrees to tilt a shot so that it points at the target. A mirrored shot already faces -x, so its
// x distance is negated: from (0, 0) to (-3, 3) gives 45 mirrored and 135 otherwise. Identical
// points give 0.
float BillBoardManager::AimAngle(engine::Vector2 _from, engine::Vector2 _to, bool _mirrored) {
    const engine::Vector2 d = _to - _from;
    if (d.x == 0 && d.y == 0) return 0;
    return std::atan2(d.y, _mirrored ? -d.x : d.x) * kRadToDeg;
}

// --- effects ---

FactoryTicket BillBoardManager::CreateEffect(int _name, float _startTime, engine::Vector2 _pos, int _zOrder,
                                             float _scale, float _xRot, float _yRot, float _zRot) {
    // Passes (1, 1, 1), the mark for "no target", so the effect stays in place and gets no timed
    // removal from UseEffect.
    return CreateEffect(_name, _startTime, _pos, _zOrder, engine::Vector3(1, 1, 1), 0, _scale, false, _xRot, _yRot,
                        _zRot);
}

FactoryTicket BillBoardManager::CreateEffect(int _name, float _startTime, engine::Vector2 _pos, int _zOrder,
                                             engine::Vector3 _target, float _time, float _scale, bool _lookAt,
                                             float _xRot, float _yRot, float _zRot) {
    // A refused order returns a null ticket, so callers have to test it before reading it.
    if (Refuse(effectAdminList, maxEffectLimit, "이펙트")) return nullptr;
    auto ticket = std::make_shared<FactoryOrder>();
    // Everything is captured by value because the caller's arguments are gone by the time this
    // runs. The closure shares the ticket, so the caller may drop its own copy.
    Schedule(_startTime, [=, this] {
        UseEffect(ticket, _name, _pos, _zOrder, _target, _time, _scale, _lookAt, _xRot, _yRot, _zRot);
    });
    return ticket;
}

void BillBoardManager::UseEffect(FactoryTicket _ticket, int _name, engine::Vector2 _pos, int _zOrder,
                                 engine::Vector3 _target, float _time, float _scale, bool _lookAt, float _xRot,
                                 float _yRot, float _zRot) {
    engine::GameObject* obj = Make(effectList, _name, To3(_pos), "이펙트");
    // Without a template the ticket is never marked as made, and its object stays unset.
    if (!obj) return;
    // Here 0 means "keep the template's own order", unlike UseBullet, which always sets one.
    if (_zOrder != 0) ObjectZoderType(obj, _zOrder);
    if (_scale != 1) ScaleBy(obj, _scale);
    engine::Transform* t = obj->transform();
    const engine::Vector3 at = t->position();
    if (_lookAt) {
        // The angle is taken from the target back to the effect, then turned by 180 to face the
        // target. From (0, 0) to (0, 5) that is -90 + 180 = 90. Looking at the target takes
        // precedence over the three given rotations.
        const float deg = std::atan2(at.y - _target.y, at.x - _target.x) * kRadToDeg + 180.0f;
        t->SetLocalEulerAngles(t->localEulerAngles() + engine::Vector3(0, 0, deg));
    } else if (_xRot != 0 || _yRot != 0 || _zRot != 0) {
        t->SetLocalEulerAngles(t->localEulerAngles() + engine::Vector3(_xRot, _yRot, _zRot));
    }
    // (1, 1, 1) stands for "no target": such an effect removes itself.
    if (!(_target == engine::Vector3(1, 1, 1))) {
        engine::DOMove(t, _target, _time).SetEase(engine::Ease::Linear);
        // The extra hundredth of a second lets the move arrive before the object goes.
        engine::GameObject::Destroy(obj, _time + 0.01f);
    }
    Adopt(obj, effectAdminList);
    _ticket->object = obj;
    _ticket->made = true;
}

// --- projectiles ---

FactoryTicket BillBoardManager::CreateBullet(BulletName _name, AI_Type _type, float _startTime, engine::Vector2 _pos,
                                             engine::Vector2 _targetPos, int _zOrder, AttackAttribute _attackAttribute,
                                             float _distTime, float _destroyTime, bool _isHowitzer, float _power,
                                             bool _isBulletTargetView, bool _isNotRotate, float _scaleMul) {
    if (Refuse(bulletAdminList, bulletEffectLimit, "발사체")) return nullptr;
    auto ticket = std::make_shared<FactoryOrder>();
    Schedule(_startTime, [=, this] {
        UseBullet(ticket, _name, _type, _pos, _targetPos, _zOrder, _attackAttribute, _distTime, _destroyTime,
                  _isHowitzer, _power, _isBulletTargetView, _isNotRotate, _scaleMul);
    });
    return ticket;
}

// Places a shot and starts its flight by attack kind. The slot's own position acts as a muzzle
// offset: it is added to the start point, or to the target for kinds that appear there.
void BillBoardManager::UseBullet(FactoryTicket _ticket, BulletName _name, AI_Type _type, engine::Vector2 _pos,
                                 engine::Vector2 _targetPos, int _zOrder, AttackAttribute _attackAttribute,
                                 float _distTime, float _destroyTime, bool _isHowitzer, float _power,
                                 bool _isBulletTargetView, bool _isNotRotate, float _scaleMul) {
    const int idx = static_cast<int>(_name);
    const bool enemy = _type == AI_Type::Enemy;
    engine::GameObject* obj = Make(bulletList, idx, engine::Vector3{}, "발사체");
    if (!obj) return;
    engine::Transform* t = obj->transform();
    // Read before anything moves the shot, while it still stands at its slot position.
    const engine::Vector3 own = t->position();
    if (_scaleMul != 1) ScaleBy(obj, _scaleMul);
    // Turns an enemy's shot to face the other way. The arcing and target-facing flights below set
    // their angles outright and so replace this turn; the other kinds keep it.
    if (enemy && !_isNotRotate) t->SetLocalEulerAngles(t->localEulerAngles() + engine::Vector3(0, 180, 0));
    if (_destroyTime != 0) engine::GameObject::Destroy(obj, _destroyTime);
    const engine::Vector3 target = To3(_targetPos);
    const float jumpY = enemy ? 0.0f : 180.0f;
    bool removeAfterFlight = true;
    int order = _zOrder;
    const int attr = static_cast<int>(_attackAttribute);
    // Any value outside 0 to 4 is flown as Defaut, which has no case of its own and lands in the
    // default branch.
    switch (attr < 0 || attr > 4 ? AttackAttribute::Defaut : _attackAttribute) {
    case AttackAttribute::Direct:
        // Appears on the target without flying. The offset's x is flipped for enemies: with a
        // target x of 10 and an offset of 2, an ally's shot stands at 12 and an enemy's at 8.
        t->SetPosition(target + engine::Vector3(enemy ? -own.x : own.x, own.y, own.z));
        // There is no flight to wait for, so only a nonzero _destroyTime schedules a removal here.
        removeAfterFlight = false;
        break;
    case AttackAttribute::Pass:
        t->SetPosition(own + To3(_pos));
        engine::DOMove(t, target, _distTime).SetEase(engine::Ease::Linear);
        break;
    case AttackAttribute::MagicCirlce: t->SetPosition(own + target); break;
    case AttackAttribute::Tower: {
        t->SetPosition(own + To3(_pos));
        // Measured after the placement, so the distance includes the slot's offset.
        const float d = engine::Vector2::Distance(engine::Vector2(t->position()), _targetPos);
        // Lifts the shot far above its surroundings: an order of 10 becomes 360, and
        // ObjectZoderType makes it 361.
        order = _zOrder + 350;
        // The arc grows with the distance: power 1 over a distance of 5.6 jumps 2 high.
        engine::DOJump(t, target, _power * d / 2.8f, 1, _distTime).SetEase(engine::Ease::Linear);
        t->SetLocalEulerAngles(engine::Vector3(0, jumpY, -190.0f - 6.1f * d));
        engine::DOLocalRotate(t, engine::Vector3(0, jumpY, 254), _distTime).SetEase(engine::Ease::Linear);
        break;
    }
    default: {
        t->SetPosition(own + To3(_pos));
        const float d = engine::Vector2::Distance(engine::Vector2(t->position()), _targetPos);
        // A howitzer shot arcs and turns along the way. With power 1 and a distance of 4 it jumps
        // 1.6 high, starts at -218 degrees and turns towards 211.
        if (_isHowitzer) {
            engine::DOJump(t, target, _power * d / 2.5f, 1, _distTime).SetEase(engine::Ease::Linear);
            t->SetLocalEulerAngles(engine::Vector3(0, jumpY, -0.75f * d - 215.0f));
            engine::DOLocalRotate(t, engine::Vector3(0, jumpY, 1.5f * d + 205.0f), _distTime)
                .SetEase(engine::Ease::Linear);
        } else {
            engine::DOMove(t, target, _distTime).SetEase(engine::Ease::Linear);
            if (_isBulletTargetView) {
                // An enemy's shot faces back along -x; the turn is the real angle to the target, so the shot
                // points where it flies.
                const float theta = AimAngle(engine::Vector2(t->position()), _targetPos, enemy);
                const float y = enemy ? 180.0f : 0.0f;
                t->SetLocalEulerAngles(engine::Vector3(0, y, 0));
                // The tilt eases in over a quarter second, independent of the flight time.
                engine::DOLocalRotate(t, engine::Vector3(0, y, theta), 0.25f).SetEase(engine::Ease::Linear);
            }
        }
        break;
    }
    }
    // Applies to every kind but Direct, including MagicCirlce, which stands on the target for
    // _distTime. A shorter _destroyTime, set above, ends the shot sooner.
    if (removeAfterFlight) engine::GameObject::Destroy(obj, _distTime + 0.01f);
    ObjectZoderType(obj, order);
    Adopt(obj, bulletAdminList);
    _ticket->object = obj;
    _ticket->made = true;
}

// --- pickups ---

FactoryTicket BillBoardManager::CreateItem(ItemKind _name, const engine::BigInt& _amount, float _startTime,
                                           engine::Vector2 _pos, int /*_zOrder*/, bool _IsLeftUI, bool _isSame,
                                           float _power, float _xPosScale, float _yPosScale) {
    if (Refuse(itemAdminList, itemEffectLimit, "아이템")) return nullptr;
    auto ticket = std::make_shared<FactoryOrder>();
    Schedule(_startTime,
             [=, this] { DropItem(ticket, _name, _amount, _pos, _IsLeftUI, _isSame, _power, _xPosScale, _yPosScale); });
    return ticket;
}

// The amount arrives by value, since the order may run long after the caller's number has changed.
// A pickup without RandJumpDestroyObject is still made and reported, but carries no amount.
void BillBoardManager::DropItem(FactoryTicket _ticket, ItemKind _name, engine::BigInt _amount, engine::Vector2 _pos,
                                bool _IsLeftUI, bool _isSame, float _power, float _xPosScale, float _yPosScale) {
    engine::GameObject* obj = Make(itemList, static_cast<int>(_name), To3(_pos), "아이템");
    if (!obj) return;
    Adopt(obj, itemAdminList);
    if (auto* pickup = obj->GetComponent<RandJumpDestroyObject>())
        pickup->Set(_amount, _IsLeftUI, _isSame, _power, _xPosScale, _yPosScale);
    _ticket->object = obj;
    _ticket->made = true;
}

// --- magic circles ---

FactoryTicket BillBoardManager::CreateMagic(UseItemKind _name, float _startTime, engine::Vector2 _pos, int _zOrder,
                                            bool _isPlayerUse, bool _directUse, float _scale) {
    if (Refuse(magicAdminList, maxEffectLimit, "마법진")) return nullptr;
    auto ticket = std::make_shared<FactoryOrder>();
    Schedule(_startTime, [=, this] { UseMagic(ticket, _name, _pos, _zOrder, _isPlayerUse, _directUse, _scale); });
    return ticket;
}

// Kinds from 100 up pick from the boss list, counted from its start: 103 is boss circle 3. An
// empty list still ends in Make, which logs index 0 and returns null.
void BillBoardManager::UseMagic(FactoryTicket _ticket, UseItemKind _name, engine::Vector2 _pos, int _zOrder,
                                bool _isPlayerUse, bool _directUse, float _scale) {
    const int kind = static_cast<int>(_name);
    const std::vector<Slot>& list = kind >= 100 ? bossMagicCircleList : magicCircleList;
    int idx = kind >= 100 ? kind - 100 : kind;
    // Past the end of a list its first circle stands in.
    if (idx < 0 || idx >= static_cast<int>(list.size())) idx = 0;
    engine::GameObject* obj = Make(list, idx, engine::Vector3{}, "마법진");
    if (!obj) return;
    if (_scale != 1) ScaleBy(obj, _scale);
    obj->transform()->SetPosition(obj->transform()->position() + To3(_pos));
    if (_zOrder != 0) ObjectZoderType(obj, _zOrder);
    MagicUse* use = obj->GetComponent<MagicUse>();
    // The field is told of a player's circle before the circle is used, so its handler runs ahead
    // of any effect of UseMagic.
    if (_isPlayerUse)
        if (FieldEvents* field = DataManager::Instance()->Field()) field->OnPlayerMagicPlaced(use);
    if (_directUse && use) use->UseMagic(_name, _isPlayerUse);
    Adopt(obj, magicAdminList);
    _ticket->object = obj;
    _ticket->made = true;
}

// --- attachments ---

engine::GameObject* BillBoardManager::AttachObject(AttachObjectName _name, engine::Transform* _parTransform,
                                                   AI_Type _AI_Type, float _destroyTime,
                                                   engine::Transform* _targetTransform) {
    if (!_parTransform) return nullptr;
    ObjectControllor* unit = _parTransform->gameObject()->GetComponent<ObjectControllor>();
    // A unit keeps one modern-attack particle; further hits only keep it alive longer.
    if (_name == AttachObjectName::AttackModern2 && unit) {
        // A particle already being destroyed does not count, since a new time would not keep it; a
        // fresh one is made instead.
        if (AttackingModernParitcle* p = unit->attackingModernParitcle.get(); p && !p->gameObject()->IsDestroying()) {
            p->SetTime(_destroyTime);
            return nullptr;
        }
    }
    const int idx = static_cast<int>(_name);
    if (idx < 0 || idx >= static_cast<int>(etcList.size()) || etcList[idx].name.empty()) {
        DevLog("[Error] 부착 오브젝트 템플릿이 없습니다: " + std::to_string(idx));
        return nullptr;
    }
    engine::GameObject* obj = engine::GameObject::Instantiate(etcList[idx].name, etcList[idx].position);
    if (!obj) return nullptr;
    engine::Transform* t = obj->transform();
    t->SetParent(_parTransform, true);
    // The display scale sizes the object and most of the fixed offsets below, so the attachments
    // keep their spacing to the unit.
    const float s = DataManager::Instance()->screenselectScale;
    ScaleBy(obj, s);
    const engine::Vector3 u = _parTransform->position();
    const bool ally = _AI_Type == AI_Type::Ally;
    auto plain = [t] { t->SetLocalEulerAngles(engine::Vector3{}); };
    auto mirrored = [t] { t->SetLocalEulerAngles(engine::Vector3(0, 180, 0)); };
    // Allies get the plain rotation, all other types the one turned by 180 degrees.
    auto sideFacing = [&] { ally ? plain() : mirrored(); };
    switch (_name) {
    case AttachObjectName::AllyHpGuage:
    case AttachObjectName::EnemyHpGuage: {
        // The gauge's own name picks its facing, not the unit type passed in.
        _name == AttachObjectName::AllyHpGuage ? plain() : mirrored();
        const engine::Vector3 anchor = _targetTransform ? _targetTransform->position() : u;
        // With a target the gauge sits exactly on it. Without one its height follows the unit's
        // size: a y scale of 1 gives 1.4 above the unit, a scale of 2 gives 2.6.
        const float h = _targetTransform ? 0.0f : _parTransform->localScale().y * 1.2f + 0.2f;
        t->SetPosition(anchor + engine::Vector3(0, h, 0));
        if (unit) unit->InitHpGuage();
        break;
    }
    case AttachObjectName::ShadowCircle:
        // A flier's shadow lies further down, 2.0 instead of 0.47 at a scale of 1, so that it
        // falls below the raised unit.
        t->SetPosition(engine::Vector3(u.x, u.y - (unit && unit->isFly ? 2.0f : 0.47f) * s, 0));
        break;
    case AttachObjectName::DamageFont: {
        sideFacing();
        t->SetPosition(engine::Vector3(u.x, u.y + 0.2f, 0));
        if (DamageFont* font = obj->GetComponentInChildren<DamageFont>(true)) {
            font->Init(_AI_Type);
            // Kept on the unit so that it can reach its own font again.
            if (unit) unit->damageFont = font;
        }
        break;
    }
    case AttachObjectName::HaveNumUi: break;
    case AttachObjectName::TextScript: {
        // Facing is the reverse of the other attachments: allies are mirrored here, the rest are
        // plain.
        ally ? mirrored() : plain();
        float y = u.y;
        if (unit) {
            y = unit->GetDamageFontInitPos().y;
            // Makes room for a visible HP gauge, so the speech does not cover it.
            if (unit->IsHpguageActive()) y += 0.29f * s;
        }
        t->SetPosition(engine::Vector3(u.x, y, 0));
        if (TextScript* talk = obj->GetComponentInChildren<TextScript>(true))
            talk->Talk(unit ? unit->GetState() : CharacterState::Idle, _AI_Type);
        break;
    }
    case AttachObjectName::BuffDmgUp:
    case AttachObjectName::BuffImmortal:
    case AttachObjectName::BuffHypnosis:
    case AttachObjectName::BuffSheildHeal: {
        // Without status effects the icon only sits on the unit: no countdown, no strip.
        Magic* magic = unit ? unit->magic.get() : nullptr;
        if (!magic) break;
        BuffAttachObject* icon = obj->GetComponentInChildren<BuffAttachObject>(true);
        // A template without the component gets one added, so every icon can carry a name and an
        // end time.
        if (!icon) icon = obj->AddComponent<BuffAttachObject>();
        icon->SetBufName(_name);
        icon->SetDestroyTime(_destroyTime);
        magic->AddBuffList(icon);
        // The icon joins the strip only if BufList was attached to this unit earlier; otherwise it
        // stays on the unit itself.
        if (engine::GameObject* strip = magic->BufListTransform.get()) {
            t->SetParent(strip->transform(), true);
            // Back to 1, so the icon takes its size from the strip instead of applying the display
            // scale a second time.
            t->SetLocalScale(engine::Vector3(1, 1, 1));
        }
        break;
    }
    case AttachObjectName::HealParticle:
        sideFacing();
        t->SetPosition(engine::Vector3(u.x, u.y + 0.1f * s, 0));
        break;
    case AttachObjectName::BufList:
        sideFacing();
        t->SetPosition(unit ? unit->GetHpGuagePos() : u);
        // Comes on top of the display scale: with a scale of 2 the strip is multiplied by 0.3 in
        // all.
        ScaleBy(obj, 0.15f);
        // This is the strip that later buff icons look for.
        if (unit)
            if (Magic* magic = unit->magic.get()) magic->BufListTransform = obj;
        break;
    case AttachObjectName::ViewAtkDefDist:
        sideFacing();
        t->SetPosition(engine::Vector3(u.x, u.y - 0.45f * s, 0));
        if (unit) unit->viewAttackAndDefRadAndDist = obj->GetComponentInChildren<ViewAttackAndDefRadAndDist>(true);
        break;
    case AttachObjectName::RuneWind:
    case AttachObjectName::RuneIce:
    case AttachObjectName::RuneFire:
        sideFacing();
        // The slot's position is added as an offset, so each rune can be adjusted in its template
        // entry.
        t->SetPosition(etcList[idx].position + u + engine::Vector3(0, -0.25f * s, 0));
        if (RuneStoneMagicEffect* rune = obj->GetComponentInChildren<RuneStoneMagicEffect>(true))
            rune->SetScale(1.6f * s * _parTransform->localScale().x);
        break;
    case AttachObjectName::AttackModern2: {
        sideFacing();
        if (unit) t->SetPosition(unit->GetHitPos());
        // Replaces the scale set above instead of multiplying it. A display scale of 1 on a unit
        // of x scale 1.5 gives 2.1.
        const float k = s * _parTransform->localScale().x * 1.4f;
        t->SetLocalScale(engine::Vector3(k, k, k));
        if (AttackingModernParitcle* p = obj->GetComponentInChildren<AttackingModernParitcle>(true)) {
            // Stored so that the check at the top finds it on the next hit and only prolongs it.
            if (unit) unit->attackingModernParitcle = p;
            p->SetTime(_destroyTime);
            break;
        }
        // A particle without its own timer still ends after its time.
        engine::GameObject::Destroy(obj, _destroyTime > 0 ? _destroyTime : 0.5f);
        break;
    }
    case AttachObjectName::LockMarge: {
        // Sits at the height of the unit's gauge point if there is one, otherwise a little above
        // the unit's position.
        const float y = unit && unit->hpGuagePoint ? unit->hpGuagePoint->transform()->position().y : u.y + 0.54f * s;
        t->SetPosition(engine::Vector3(u.x, y, 0));
        if (unit) unit->margeLock = obj->GetComponentInChildren<MargeLock>(true);
        break;
    }
    case AttachObjectName::DoubleTap:
    case AttachObjectName::ItemTap:
        t->SetPosition(engine::Vector3(etcList[idx].position.x + u.x, etcList[idx].position.y + u.y + 0.25f * s, 0));
        // Links the tap mark back to its unit; ctrl becomes null when the parent has no
        // ObjectControllor.
        if (UnitAttachment* tap = obj->GetComponentInChildren<UnitAttachment>(true)) tap->ctrl = unit;
        break;
    default: break;
    }
    return obj;
}
