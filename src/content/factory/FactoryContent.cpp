/*
 * Registers numbered templates for effects, bullets, items, magic circles and attachments, and
 * paints simple pictures for use where no clip exists. SetUpBillBoardManager registers them, then
 * fills the manager's lists with names made by the same FactoryTemplateName, so both sides must
 * use the same family, count and first index. Separately, SetUpMapSelecter fills the map's lists
 * with backdrops and adds the two objects that carry a back and a front picture. StandIn and
 * BackdropSprite each keep a static cache by name, so repeated requests share one sprite.
 */
#include "content/factory/FactoryContent.h"
#include <cmath>
#include <functional>
#include <map>
#include "content/art/Art.h"
#include "objects/MagicUse.h"
#include "content/art/ArtKit.h"
#include "content/factory/AttachTemplates.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationClipPlayer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Painter.h"
#include "engine/render/SpriteRenderer.h"
#include "hub/Enums.h"
#include "objects/BillBoardManager.h"
#include "objects/FactoryNames.h"
#include "objects/MapSelecter.h"
#include "shell/RandJumpDestroyObject.h"

namespace content {

namespace {

constexpr int kEffects = static_cast<int>(EffectName::Count);
constexpr int kBullets = static_cast<int>(BulletName::Count);
constexpr int kAttachments = static_cast<int>(AttachObjectName::Count);
// Used both for registering and for listing the circles, so the two stay in step. It must not pass
// 100, where the boss circles' numbers begin.
constexpr int kCircles = 12;
// The circle art is 256 pixels wide; at this size it covers about three world units of the field.
constexpr int kCirclePixels = 256;
// 256 pixels times 1.2 is about 307 pixels, or 3.07 world units at 100 pixels to the unit.
constexpr float kCircleSize = 1.2f;

// Takes the hue in degrees and the rest as 0 to 1. The hue's sixth of the wheel decides which
// channels get the strong part c and the middle part x; m then lifts all three to the wanted
// brightness. For hue 37, saturation 0.6 and value 1: c is 0.6, x is 0.37 and m is 0.4, giving (1,
// 0.77, 0.4).
engine::Color Hsv(float _h, float _s, float _v, float _a = 1) {
    const float c = _v * _s, hh = _h / 60.0f;
    const float x = c * (1 - std::abs(std::fmod(hh, 2.0f) - 1));
    float r = 0, g = 0, b = 0;
    if (hh < 1) r = c, g = x;
    else if (hh < 2) r = x, g = c;
    else if (hh < 3) g = c, b = x;
    else if (hh < 4) g = x, b = c;
    else if (hh < 5) r = x, b = c;
    else r = c, b = x;
    const float m = _v - c;
    return engine::Color(r + m, g + m, b + m, _a);
}

// Small painted stand-ins, one per slot, cached by name.
engine::SpritePtr StandIn(const std::string& _key, int _w, int _h, engine::Color _fill, bool _round) {
    static std::map<std::string, engine::SpritePtr> cache;
    // Only the key is compared. A second call with the same key but another size or colour gets
    // the first picture back, so each look needs its own key.
    auto it = cache.find(_key);
    if (it != cache.end()) return it->second;
    engine::Painter p(_w, _h);
    if (_round) {
        p.FillEllipse(_w / 2.0f, _h / 2.0f, _w / 2.0f - 1, _h / 2.0f - 1, _fill);
        p.OutlineEllipse(_w / 2.0f, _h / 2.0f, _w / 2.0f - 1.5f, _h / 2.0f - 1.5f, 2, engine::Color(0, 0, 0, 0.6f));
    } else {
        p.FillRoundedRect(1, 1, _w - 2.0f, _h - 2.0f, std::min(_w, _h) / 3.0f, _fill);
    }
    engine::SpritePtr s = p.ToSprite(_key);
    cache[_key] = s;
    return s;
}

// The look of a slot: the art's clip when there is one, else a stand-in sprite.
void AddLook(engine::GameObject* _o, const std::string& _clip, const engine::SpritePtr& _standIn) {
    if (engine::ClipLibrary::Has(_clip)) {
        auto* player = _o->AddComponent<engine::AnimationClipPlayer>(_clip);
        player->Play("idle");
        return;
    }
    _o->AddComponent<engine::SpriteRenderer>(_standIn);
}

// Registers _count builders numbered from _first, and _finish receives that full number, such as
// 100 for the first boss circle. Name, number and _finish are copied into each builder because it
// runs after this call has returned.
void RegisterFamily(const char* _family, int _count, int _first,
                    const std::function<void(engine::GameObject*, int)>& _finish) {
    for (int i = _first; i < _first + _count; ++i) {
        const std::string name = FactoryTemplateName(_family, i);
        engine::Templates::Register(name, [name, i, _finish] {
            auto* o = new engine::GameObject(name);
            _finish(o, i);
            return o;
        });
    }
}

engine::GameObject* Container(engine::GameObject* _parent, const char* _name) {
    auto* o = new engine::GameObject(_name, _parent);
    return o;
}

} // namespace

// Gives names such as "Factory/Effect/3". Templates are registered and listed through this one
// function, so a change of format reaches both sides.
std::string FactoryTemplateName(const char* _family, int _idx) {
    return std::string("Factory/") + _family + "/" + std::to_string(_idx);
}

// The lifetime is read once, here. Builders set it right after adding the component; changing it
// after Start doesn't move a removal already scheduled.
void TimedRemoval::Start() { engine::GameObject::Destroy(gameObject(), lifeTime); }

void RegisterFactoryTemplates() {
    // Stepping the hue by 37 degrees keeps neighbours apart: slots 0, 1 and 2 get 0, 37 and 74,
    // and slot 10 wraps from 370 to 10. As 37 and 360 share no factor, no hue repeats within 360
    // slots. Bullets and circles do the same with 53 and 29.
    RegisterFamily("Effect", kEffects, 0, [](engine::GameObject* _o, int _i) {
        AddLook(_o, "Effect/" + std::to_string(_i),
                StandIn("Effect/" + std::to_string(_i), 48, 48, Hsv(float(_i * 37 % 360), 0.6f, 1, 0.85f), true));
        _o->AddComponent<TimedRemoval>()->lifeTime = 0.6f;
    });
    // Bullets get no TimedRemoval, unlike effects, so this template sets no end to their life.
    RegisterFamily("Bullet", kBullets, 0, [](engine::GameObject* _o, int _i) {
        AddLook(_o, "Bullet/" + std::to_string(_i),
                StandIn("Bullet/" + std::to_string(_i), 28, 10, Hsv(float(_i * 53 % 360), 0.7f, 0.9f), false));
    });
    // The index is cast straight to ItemKind, so the three numbers must match the first three
    // kinds.
    RegisterFamily("Item", 3, 0, [](engine::GameObject* _o, int _i) {
        const auto kind = static_cast<ItemKind>(_i);
        // Hidden until its hop starts: it appears from nothing.
        auto* look = _o->AddComponent<engine::SpriteRenderer>(PickupSprite(kind, 0));
        look->enabled = false;
        _o->transform()->SetLocalScale(engine::Vector3(0.5f, 0.5f, 1));
        auto* pickup = _o->AddComponent<RandJumpDestroyObject>();
        pickup->itemKind = kind;
        pickup->spRender = look;
        // where the flight ends: over the kind's counter icon once the wide screen's offset is added
        static constexpr float kCounterRatio[] = {0.399f, 0.574f, 0.748f};
        // An index outside 0 to 2 uses the first ratio rather than reading past the array. A
        // fourth item would need its own entry here, or it would fly to the first counter.
        pickup->LastXPosRatio = kCounterRatio[_i < 0 || _i > 2 ? 0 : _i];
        // Pictures are added in band order, so a band number can serve as the index into the list.
        for (int band = 0; band < kPickupBands; ++band)
            pickup->list.push_back(PickupSprite(kind, band));
    });
    // Shared by the ordinary and the boss circles, so both get the same components and sizes and
    // differ only in their number.
    auto circle = [](engine::GameObject* _o, int _i) {
        AddLook(_o, "MagicCircle/" + std::to_string(_i),
                StandIn("MagicCircle/" + std::to_string(_i), 160, 64, Hsv(float(_i * 29 % 360), 0.5f, 1, 0.6f), true));
        // The cast removes its own circle; the drawn ring is an aiming aid that goes soon after the release.
        auto* use = _o->AddComponent<MagicUse>();
        use->bagicSize = kCircleSize;
        use->circlePixelWidth = kCirclePixels;
        use->useAndOff_MagicCircle = true;
        _o->AddComponent<MagicEndCheck>();
    };
    RegisterFamily("MagicCircle", kCircles, 0, circle);
    // Boss circles share the family name but start at 100, which keeps "Factory/MagicCircle/100"
    // and 101 clear of the ordinary 0 to 11.
    RegisterFamily("MagicCircle", 2, 100, circle);
    RegisterFamily("Attach", kAttachments, 0, [](engine::GameObject* _o, int _i) {
        AddLook(_o, "Attach/" + std::to_string(_i),
                StandIn("Attach/" + std::to_string(_i), 20, 8, engine::Color(0, 0, 0, 0.35f), true));
    });
}

// Can be run again on the same manager: the lists are emptied before filling, and a container is
// created only where none is set.
void SetUpBillBoardManager(BillBoardManager& _factory) {
    RegisterFactoryTemplates();
    // Position i in the list names template _first + i, so bossMagicCircleList[0] holds
    // "Factory/MagicCircle/100".
    auto fill = [](std::vector<BillBoardManager::Slot>& _list, const char* _family, int _count, int _first) {
        _list.clear();
        for (int i = 0; i < _count; ++i)
            _list.push_back({FactoryTemplateName(_family, _first + i), {}});
    };
    fill(_factory.effectList, "Effect", kEffects, 0);
    fill(_factory.bulletList, "Bullet", kBullets, 0);
    fill(_factory.itemList, "Item", 3, 0);
    // The attachment list takes its names from the "UnitAttach/" templates, not from the "Attach"
    // family registered above.
    attach::SetUpAttachList(_factory);
    fill(_factory.magicCircleList, "MagicCircle", kCircles, 0);
    fill(_factory.bossMagicCircleList, "MagicCircle", 2, 100);
    engine::GameObject* owner = _factory.gameObject();
    // The containers are children of the manager's own object; one that is already assigned is
    // kept along with its contents.
    if (!_factory.bulletAdminList) _factory.bulletAdminList = Container(owner, "bulletAdminList");
    if (!_factory.effectAdminList) _factory.effectAdminList = Container(owner, "effectAdminList");
    if (!_factory.itemAdminList) _factory.itemAdminList = Container(owner, "itemAdminList");
    if (!_factory.magicAdminList) _factory.magicAdminList = Container(owner, "magicAdminList");
}

engine::SpritePtr BackdropSprite(BackdropKind _kind, int _era, int _variant) {
    static std::map<std::string, engine::SpritePtr> cache;
    // An era outside 0 to 2 becomes 0 before the key is built, so such calls share era 0's cached
    // sprite. The variant is taken as given.
    const int era = (_era < 0 || _era > 2) ? 0 : _era;
    const std::string key = "Backdrop/" + std::to_string(static_cast<int>(_kind)) + "/" + std::to_string(era) + "/" +
                            std::to_string(_variant);
    auto it = cache.find(key);
    if (it != cache.end()) return it->second;
    // Painted on its first draw: a scene holds every era's backdrops but shows one.
    auto sprite = std::make_shared<engine::Sprite>();
    sprite->name = key;
    // The size is announced before any pixel exists, so it has to agree with the Painter sizes
    // used below: 640 by 720 for the front, 1280 by 720 for the others.
    sprite->width = _kind == BackdropKind::BattleFront ? 640 : 1280;
    sprite->height = 720;
    sprite->version = 1;
    // Captures by value, since painting happens after this function has returned. It uses the
    // corrected era, matching the key.
    sprite->paintLater = [_kind, era, _variant](std::vector<uint8_t>& _pixels) {
        const art::EraPalette& pal = art::Palette(era);
        // Variants 0, 1 and 2 give 0, 0.08 and 0.16. The front adds this to its shade amount,
        // while sky, hills and ground subtract it.
        const float shift = static_cast<float>(_variant) * 0.08f;
        if (_kind == BackdropKind::BattleFront) {
            engine::Painter p(640, 720);
            // Bushes and stones along the bottom edge, each whole inside the tile so none is cut where tiles
            // meet; the rest stays clear so the field shows through.
            for (int i = 0; i < 6; ++i) {
                // The first bush spans 32 to 108 and the last, with radius 54, spans 516 to 624,
                // so all stay within the 640 width. The centre lies 0.4 r above the bottom edge
                // and the height radius is 0.7 r, so the lowest part is cut off by that edge.
                const float cx = 70.0f + i * 100.0f, r = 38.0f + (i * 17 % 23);
                p.FillEllipse(cx, 720 - r * 0.4f, r, r * 0.7f, art::Shade(pal.ground, -0.35f + shift));
            }
            _pixels = p.pixels();
            return;
        }
        engine::Painter p(1280, 720);
        const engine::Color sky = _kind == BackdropKind::Pvp ? art::HueShift(pal.sky, 40) : pal.sky;
        p.GradientRect(0, 0, 1280, 720, 0, art::Shade(sky, 0.25f - shift), art::Shade(sky, -0.05f - shift));
        // Far hills, then the ground band the units walk on (the lower three quarters of the screen).
        for (int i = 0; i < 5; ++i)
            p.FillEllipse(128.0f + i * 256.0f, 230, 200, 70, art::Shade(pal.ground, 0.15f - shift));
        // Has to come after the hills. They reach from 160 to 300, and this band covers everything
        // from 180 down, leaving just their top 20 pixels against the sky.
        p.FillRect(0, 180, 1280, 540, art::Shade(pal.ground, -shift));
        const engine::Color accent = _kind == BackdropKind::Income ? pal.accent : pal.trim;
        // Patches alternate between heights 420 and 560. They run from 80 to 1200 in steps of 160,
        // so the step carries on evenly if two pictures stand side by side.
        for (int i = 0; i < 8; ++i)
            p.FillEllipse(80.0f + i * 160.0f, 420.0f + (i % 2) * 140.0f, 26, 9, art::Shade(accent, -0.2f));
        _pixels = p.pixels();
    };
    engine::SpritePtr s = sprite;
    // Cached while still unpainted, so later callers share this sprite and its single painting
    // function.
    cache[key] = s;
    return s;
}

// Entries are appended, so the era or variant equals the list position only if the lists are empty
// beforehand.
void SetUpMapSelecter(MapSelecter& _map) {
    for (int era = 0; era < 3; ++era) {
        _map.listPlayMain.push_back(BackdropSprite(BackdropKind::Main, era, 0));
        _map.listPlayIncome.push_back(BackdropSprite(BackdropKind::Income, era, 0));
    }
    // The order is the era number: 0 stone, 1 middle ages, 2 modern. Both arrays must keep it, or
    // an era would show another era's art. They hold pointers so that the pushes land in the map's
    // own lists.
    std::vector<engine::SpritePtr>* backs[] = {&_map.listPlayBattleStoneBackGround,
                                               &_map.listPlayBattleMiddleAgesBackGround,
                                               &_map.listPlayBattleModernBackGround};
    std::vector<engine::SpritePtr>* fronts[] = {&_map.listPlayBattleStoneForward, &_map.listPlayBattleMiddleAgesForward,
                                                &_map.listPlayBattleModernForward};
    for (int era = 0; era < 3; ++era) {
        for (int v = 0; v < 3; ++v) {
            backs[era]->push_back(BackdropSprite(BackdropKind::BattleBack, era, v));
            fronts[era]->push_back(BackdropSprite(BackdropKind::BattleFront, era, v));
        }
    }
    _map.listPlayBattlePvpBackGround.push_back(BackdropSprite(BackdropKind::Pvp, 0, 0));
    engine::GameObject* owner = _map.gameObject();
    // Made only when the map has none. The renderer starts without a sprite; here it gets just its
    // order and place. (6.4, 3.6) is half of 1280 by 720 at 100 pixels to the unit.
    if (!_map.selectNewMap) {
        auto* back = new engine::GameObject("selectNewMap", owner);
        back->AddComponent<engine::SpriteRenderer>()->sortingOrder = -30000;
        back->transform()->SetPosition(engine::Vector3(6.4f, 3.6f, 5));
        _map.selectNewMap = back;
    }
    if (!_map.forwardMap) {
        auto* front = new engine::GameObject("forwardMap", owner);
        front->AddComponent<engine::SpriteRenderer>()->sortingOrder = 30000;
        // The front picture is 640 wide, so its half width is 3.2 instead of 6.4.
        front->transform()->SetPosition(engine::Vector3(3.2f, 3.6f, -5));
        _map.forwardMap = front;
    }
}

} // namespace content
