#pragma once
#include <string>
#include "engine/core/Behaviour.h"
#include "engine/render/DrawList.h"

class BillBoardManager;
class MapSelecter;

// Scene content of the object factory and the backdrop: the effect, projectile, pickup, magic-circle and
// attachment templates, and the backdrop sprites per scene and era.
namespace content {

// Template names: "Factory/Effect/3", "Factory/Bullet/12", "Factory/Item/1", "Factory/MagicCircle/100",
// "Factory/Attach/2".
std::string FactoryTemplateName(const char* _family, int _idx);

// Registers every factory template (cheap to call again). A template uses the art's clip of the same
// slot when the art registered one, else a plain painted stand-in.
void RegisterFactoryTemplates();

// Fills the factory's template lists and makes its four containers under its own object.
void SetUpBillBoardManager(BillBoardManager& _factory);

// Fills the backdrop lists and makes the two tile models under the backdrop's own object.
void SetUpMapSelecter(MapSelecter& _map);

// Backdrop pictures: 1280 x 720 backs and 640 x 720 front layers (transparent above the ground line).
enum class BackdropKind { Main = 0, Income = 1, BattleBack = 2, BattleFront = 3, Pvp = 4 };
engine::SpritePtr BackdropSprite(BackdropKind _kind, int _era, int _variant);

// Removes its object a fixed time after it starts (effects and circles that end by themselves).
class TimedRemoval : public engine::Cloneable<TimedRemoval, engine::Behaviour> {
public:
    float lifeTime = 1;
    void Start() override;
};

} // namespace content
