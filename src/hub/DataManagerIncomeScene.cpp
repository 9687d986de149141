// The income scene's workers, created on the controller's request.
#include "engine/util/Random.h"
#include "hub/DataManager.h"
#include "objects/ObjectControllor.h"
#include "objects/ObjectManager.h"

ObjectControllor* DataManager::AddRandPosInitIncomeObject(engine::Vector3 _pos, CharacterState _state) {
    ObjectManager* registry = objectManager.get();
    if (!registry) return nullptr;
    engine::Vector2 at(_pos.x, _pos.y);
    const bool random = _pos.x == 0 && _pos.y == 0 && _pos.z == 0;
    if (random)
        at = {engine::Random::Range(leftBottomPos.x, rightTopPos.x),
              engine::Random::Range(leftBottomPos.y, rightTopPos.y)};
    const ObjectDir dir = engine::Random::Range(0, 2) == 0 ? ObjectDir::Left : ObjectDir::Right;
    const Orvanta era = GetOrvanta();
    // the upgraded kind of the era's worker: the feature is always owned
    const auto kind = static_cast<ObjectAllySpecialName>(OrvantaIndex(era) + 3);
    return registry->AddInitSpecialAllyObject(era, kind, at, AI_Type::Ally, false, _state, random, dir);
}
