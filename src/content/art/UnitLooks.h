#pragma once
#include <string>
#include <vector>
#include "content/art/ArtKit.h"

// Descriptions of unit looks and the rigs painted from them (internal to content/art).
namespace content::art {

enum class BodyType { Human, Beast, Blob, Flyer, Bot, Crawler, Mech, Ghost, Vehicle, Structure };
enum class Head {
    Bare,
    Hair,
    HornHelm,
    Hood,
    Helmet,
    Crown,
    Cap,
    Visor,
    WizardHat,
    Feathers,
    SkullMask,
    Bandana,
    Antlers,
    GreatHelm,
    Beret,
    Goggles,
    Mohawk,
    Ears,
    Horns,
    Halo,
    Antenna,
    Topknot,
    Pelt,
    KettleHat
};
enum class Weapon {
    None,
    Club,
    Pebble,
    Spear,
    Sling,
    Axe,
    Torch,
    Tusk,
    Bow,
    Staff,
    Boulder,
    Blowpipe,
    Drum,
    Pike,
    Crossbow,
    Sword,
    Flask,
    Halberd,
    Wand,
    Lance,
    Ballista,
    Mace,
    Greatsword,
    Hammer,
    Rifle,
    Baton,
    Grenade,
    Sniper,
    Wrench,
    Minigun,
    Flamer,
    Rocket,
    Shotgun,
    ShockBaton,
    Mortar,
    Railgun,
    Remote,
    PlasmaLance,
    Tesla,
    Katana,
    LaserGun,
    Cannon,
    Scythe,
    Orb,
    Basket,
    Sack,
    Rod,
    Drill,
    Pistol
};
enum class WeaponStyle { Swing, Aim, Cast, Throw, Bite };
enum class Mount { None, Cat, Raptor, Mammoth, Horse, Griffin, Dragon, Eagle };
enum class Motion { Walk, Hop, Fly, Roll, Float, Static };

enum LookFlag : unsigned {
    kShield = 1,
    kCape = 2,
    kHorns = 4,
    kWings = 8,
    kTusks = 16,
    kTail = 32,
    kGlowEyes = 64,
    kBeard = 128,
    kSpikes = 256,
    kCrownAura = 512,
    kArmor = 1024,
    kBig = 2048,
    kHunch = 4096,
    kClaws = 8192
};

struct Look {
    BodyType body = BodyType::Human;
    Head head = Head::Bare;
    Weapon weapon = Weapon::None;
    Mount mount = Mount::None;
    Color skin, main, second, metal;
    unsigned flags = 0;
    float bulk = 1;  // width of the torso
    float scale = 1; // drawing scale of the whole figure
    int badge = -1;  // level number shown on the figure (-1 none)
    Color badgeColor;
    // The soldier kind's own colour (sash, plume, cap), one per kind of an era; clear on other figures.
    Color band = Color::clear();
    int variant = 0; // per-kind detail seed
};

struct Rig {
    SpritePtr body, legBack, legFront, weapon, wing, wheel, glow;
    // The level badge, its own part so it reads the right way round on a mirrored figure.
    SpritePtr badge;
    Vector2 hand, legBackJoint, legFrontJoint, wingJoint, wheelA, wheelB, muzzle, badgeAt;
    float weaponRest = 0;
    WeaponStyle style = WeaponStyle::Swing;
    Motion motion = Motion::Walk;
    float scale = 1;
    float flyHeight = 0;
    bool twoWheels = false;
};

WeaponStyle StyleOf(Weapon _w);
Rig BuildRig(const Look& _look, const std::string& _key);
// The rig at rest painted into one image (pivot at the feet).
SpritePtr RestPicture(const Rig& _rig, const std::string& _name);
// Copies a sprite into an RGBA buffer at a pixel position of its pivot, scaled (no rotation).
void Blit(std::vector<uint8_t>& _dst, int _dw, int _dh, const engine::Sprite& _src, float _px, float _py, float _scale,
          Color _tint = Color(1, 1, 1, 1));
// The sprite repainted at _k of its pixel size with the same size in units (_k < 1 only shrinks pixels).
SpritePtr Resampled(const SpritePtr& _src, float _k);
SpritePtr PainterWithParts(const Painter& _bg, const std::string& _name, Vector2 _pivot,
                           const std::function<void(std::vector<uint8_t>&, int, int)>& _blits);

// Looks of every unit family.
Look AllyLook(int _era, int _kind);
Look EnemyLook(int _era, int _kind);
Look SpecialLook(int _idx);
Look WorkerLook(int _idx);
Look HeroLook(int _idx);

void RegisterUnitClips();
SpritePtr FigurePortrait(const std::string& _key, const Look& _look);

} // namespace content::art
