#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>
#include "engine/bignum/BigInt.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/time/Routine.h"
#include "engine/util/Vector.h"
#include "hub/Enums.h"
#include "objects/FactoryNames.h"

// One creation the factory accepted. Creation happens in a later frame (after the start delay), at the start of
// that frame's updates, so a routine that asked and waits a frame finds it made, whatever order the routines run
// in. `object` reads as absent again once that object is destroyed.
struct FactoryOrder {
    engine::Ref<engine::GameObject> object;
    bool made = false;
};
using FactoryTicket = std::shared_ptr<FactoryOrder>;

// Factory of effects, projectiles, pickups, magic circles and unit attachments, on the object tagged "WD".
// Everything but attachments lives under one of four capped containers; a request at a cap is refused with a
// developer log line and an empty ticket.
class BillBoardManager : public engine::Behaviour {
public:
    // A template and the position it was authored at (created objects land at that position + the request).
    struct Slot {
        std::string name;
        engine::Vector3 position{};
    };

    ~BillBoardManager() override;

    // --- scene settings ---
    engine::Ref<engine::GameObject> bulletAdminList;
    engine::Ref<engine::GameObject> effectAdminList;
    engine::Ref<engine::GameObject> itemAdminList;
    engine::Ref<engine::GameObject> magicAdminList;
    int maxEffectLimit = 35;
    int bulletEffectLimit = 50;
    int itemEffectLimit = 50;
    int maigcLimit = 10;
    std::vector<Slot> effectList;          // index = EffectName
    std::vector<Slot> bulletList;          // index = BulletName
    std::vector<Slot> itemList;            // index = ItemKind
    std::vector<Slot> etcList;             // index = AttachObjectName
    std::vector<Slot> magicCircleList;     // index = UseItemKind 0..11
    std::vector<Slot> bossMagicCircleList; // index = UseItemKind - 100
    engine::Ref<engine::GameObject> mCurCreateObject;

    FactoryTicket CreateEffect(int _name, float _startTime, engine::Vector2 _pos, int _zOrder, float _scale = 1,
                               float _xRot = 0, float _yRot = 0, float _zRot = 0);
    FactoryTicket CreateEffect(int _name, float _startTime, engine::Vector2 _pos, int _zOrder, engine::Vector3 _target,
                               float _time, float _scale = 1, bool _lookAt = false, float _xRot = 0, float _yRot = 0,
                               float _zRot = 0);
    FactoryTicket CreateEffect(EffectName _name, float _startTime, engine::Vector2 _pos, int _zOrder,
                               float _scale = 1) {
        return CreateEffect(static_cast<int>(_name), _startTime, _pos, _zOrder, _scale);
    }
    FactoryTicket CreateBullet(BulletName _name, AI_Type _type, float _startTime, engine::Vector2 _pos,
                               engine::Vector2 _targetPos, int _zOrder, AttackAttribute _attackAttribute,
                               float _distTime, float _destroyTime, bool _isHowitzer, float _power,
                               bool _isBulletTargetView, bool _isNotRotate, float _scaleMul = 1);
    FactoryTicket CreateItem(ItemKind _name, const engine::BigInt& _amount, float _startTime, engine::Vector2 _pos,
                             int _zOrder, bool _IsLeftUI, bool _isSame, float _power, float _xPosScale,
                             float _yPosScale);
    FactoryTicket CreateMagic(UseItemKind _name, float _startTime, engine::Vector2 _pos, int _zOrder,
                              bool _isPlayerUse, bool _directUse, float _scale = 1);
    // Attachments are made at once, parented to the unit and not capped; returns the attachment (nullptr when
    // an existing modern-attack particle was re-armed instead, or the template is missing).
    engine::GameObject* AttachObject(AttachObjectName _name, engine::Transform* _parTransform, AI_Type _AI_Type,
                                     float _destroyTime, engine::Transform* _targetTransform);

    // Makes the creations whose wait is over, in the order they were asked for. It runs with the frame's
    // updates, before any routine resumes.
    void Update() override;

    // The object made last, of any kind (attachments aside): a shooter follows its shot through it.
    [[nodiscard]] engine::GameObject* GetCurCreateObject() const { return mCurCreateObject.get(); }
    [[nodiscard]] engine::Transform* GetCurCreateObjectTransform() const;

    // Draw order z + 1 on the object's clip, else its particles, else its sprite.
    static void ObjectZoderType(engine::GameObject* _obj, int _z);
    // The aiming turn (degrees about z) that points a projectile's +x at the target; a mirrored projectile
    // (half turn about y) points -x, so its turn is measured against the mirrored direction.
    [[nodiscard]] static float AimAngle(engine::Vector2 _from, engine::Vector2 _to, bool _mirrored);
    // Children of a container, one destroyed this frame included (a refused or pending creation is not counted).
    [[nodiscard]] static int LiveCount(const engine::Ref<engine::GameObject>& _container);

private:
    struct Pending {
        long frame = 0;       // asked in this frame: made in a later one at the earliest
        double remaining = 0; // seconds of the start delay still to wait
        std::function<void()> make;
    };
    std::vector<Pending> mPending;

    void Schedule(float _startTime, std::function<void()> _make);
    bool Refuse(const engine::Ref<engine::GameObject>& _container, int _limit, const char* _what);
    engine::GameObject* Make(const std::vector<Slot>& _list, int _idx, engine::Vector3 _offset, const char* _what);
    void UseEffect(FactoryTicket _ticket, int _name, engine::Vector2 _pos, int _zOrder, engine::Vector3 _target,
                   float _time, float _scale, bool _lookAt, float _xRot, float _yRot, float _zRot);
    void UseBullet(FactoryTicket _ticket, BulletName _name, AI_Type _type, engine::Vector2 _pos,
                   engine::Vector2 _targetPos, int _zOrder, AttackAttribute _attackAttribute, float _distTime,
                   float _destroyTime, bool _isHowitzer, float _power, bool _isBulletTargetView, bool _isNotRotate,
                   float _scaleMul);
    void DropItem(FactoryTicket _ticket, ItemKind _name, engine::BigInt _amount, engine::Vector2 _pos, bool _IsLeftUI,
                  bool _isSame, float _power, float _xPosScale, float _yPosScale);
    void UseMagic(FactoryTicket _ticket, UseItemKind _name, engine::Vector2 _pos, int _zOrder, bool _isPlayerUse,
                  bool _directUse, float _scale);
};
