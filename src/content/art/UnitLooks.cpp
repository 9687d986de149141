/*
 * Turns an era and a kind number into the description a figure is painted from, and answers how
 * many kinds an era has, which role a soldier kind plays and which kinds count as special.
 * Constant tables hold one row per kind, and the row's position is the kind number. A look
 * function typically brings a bad index back to row 0, expands the row into a Look, then
 * overwrites the fields that depend on the kind number or the unit family. The kind counts, the
 * table lengths and the role strings have to agree, because the counts are the bounds used before
 * indexing. The tables are constant, so calls need no set order.
 */
#include "content/art/UnitLooks.h"
#include <cmath>
#include "content/art/Art.h"

// The look of every unit kind, matched to its name (a sling hunter carries a sling, a mech is a mech).
namespace content::art {

namespace {
using B = BodyType;
using H = Head;
using W = Weapon;
using M = Mount;

// One table row. Rows are written by position, so reordering these fields would shift the values
// of every table below.
struct Spec {
    B body;
    H head;
    W weapon;
    M mount;
    uint32_t main, second;
    // LookFlag values joined with |, or 0 for none.
    unsigned flags;
};

// Soldiers of the first era: hides, bone, stone and fire.
const Spec kStoneAllies[24] = {
    {B::Human, H::Hair, W::Club, M::None, 0xa8733c, 0x6b3f1f, 0},
    {B::Human, H::Topknot, W::Pebble, M::None, 0xb98d4f, 0x3d2a1a, 0},
    {B::Human, H::Bandana, W::Spear, M::None, 0x9c6a3a, 0xc0392b, 0},
    {B::Human, H::Pelt, W::Sling, M::None, 0x7f8f4a, 0x8a8a86, 0},
    {B::Human, H::HornHelm, W::Axe, M::None, 0x8e5b32, 0x4a3522, kBeard},
    {B::Human, H::Mohawk, W::Torch, M::None, 0xb0502c, 0xe0792b, 0},
    {B::Human, H::Horns, W::Tusk, M::None, 0x7a4a2a, 0x3b2a20, kTusks | kSpikes},
    {B::Human, H::Antlers, W::Bow, M::None, 0x6f7f3a, 0x8a6a3a, 0},
    {B::Human, H::Feathers, W::Staff, M::None, 0x6a4a7a, 0x2f8f6f, kCape},
    {B::Human, H::Bare, W::Boulder, M::None, 0x8a6a4a, 0x5a4030, kBeard | kBig},
    {B::Human, H::Hair, W::Club, M::Cat, 0xe09a3a, 0x7a3f1a, 0},
    {B::Human, H::Feathers, W::Blowpipe, M::None, 0x5f8f5a, 0x3a5a2a, 0},
    {B::Human, H::Hood, W::Staff, M::None, 0x8a1f1f, 0xff8a1f, kCape},
    {B::Human, H::SkullMask, W::Club, M::None, 0x7a5a3a, 0xa08a6a, kShield},
    {B::Human, H::Feathers, W::Spear, M::Raptor, 0x5aa04a, 0x2f6f3a, 0},
    {B::Human, H::Hood, W::Sling, M::None, 0x3a3448, 0x7a5aa0, 0},
    {B::Human, H::WizardHat, W::Staff, M::None, 0x6a6a6a, 0x3a2a48, kCape},
    {B::Human, H::HornHelm, W::Axe, M::Mammoth, 0x8a5a3a, 0x5a3a22, kBeard},
    {B::Human, H::Feathers, W::Drum, M::None, 0xa04a2a, 0xf2c230, 0},
    {B::Human, H::Hood, W::Spear, M::None, 0x7fa6c0, 0xdff3ff, kArmor | kCape},
    {B::Flyer, H::Feathers, W::Bow, M::Eagle, 0xa0703a, 0x6a4a2a, 0},
    {B::Human, H::Horns, W::Hammer, M::None, 0x6a5a4a, 0xd9822b, kArmor | kSpikes},
    {B::Mech, H::Horns, W::Club, M::None, 0x8a7a6a, 0x6b8e3a, kSpikes | kGlowEyes},
    {B::Human, H::Crown, W::Staff, M::None, 0xf2c230, 0xffe9a0, kCape | kCrownAura},
};

// Soldiers of the second era: steel, tabards and banners.
const Spec kMiddleAllies[28] = {
    {B::Human, H::Hair, W::Pike, M::None, 0x8a7a5a, 0x5a4a2a, 0},
    {B::Human, H::Hood, W::Bow, M::None, 0x4f7f3f, 0x2f5a2a, 0},
    {B::Human, H::Helmet, W::Sword, M::None, 0x3f5fb5, 0x8aa0d0, 0},
    {B::Human, H::Helmet, W::Crossbow, M::None, 0x6a4a8a, 0x9a7ab0, 0},
    {B::Human, H::KettleHat, W::Spear, M::None, 0x2f7a6a, 0xe1b23a, kShield},
    {B::Human, H::Goggles, W::Flask, M::None, 0x7a5a3a, 0x3fd08f, 0},
    {B::Human, H::Helmet, W::Mace, M::None, 0x8a3a3a, 0xc0c6cc, kArmor},
    {B::Human, H::Hair, W::Bow, M::None, 0x6a4a2a, 0x8ac06a, kCape | kBeard},
    {B::Human, H::Helmet, W::Halberd, M::None, 0xd9a02a, 0x2a2a2a, kArmor},
    {B::Human, H::WizardHat, W::Wand, M::None, 0x5a7a3a, 0x8a5a2a, kBeard},
    {B::Human, H::Helmet, W::Lance, M::Horse, 0x3f5fb5, 0xf4f1e8, kArmor},
    {B::Human, H::Helmet, W::Ballista, M::None, 0x6a5a3a, 0xb08a4a, 0},
    {B::Human, H::GreatHelm, W::Sword, M::None, 0xf4f1e8, 0xc0392b, kArmor | kShield},
    {B::Human, H::Cap, W::Ballista, M::None, 0x8a6a3a, 0x3f5fb5, 0},
    {B::Human, H::Hood, W::Mace, M::None, 0xf0ead8, 0xe1b23a, kCape},
    {B::Human, H::GreatHelm, W::Greatsword, M::None, 0x5a6a8a, 0xe1b23a, kArmor | kCape},
    {B::Human, H::Helmet, W::Spear, M::Griffin, 0xc99a4a, 0xe0c080, kArmor},
    {B::Human, H::Feathers, W::Crossbow, M::None, 0x7a2a5a, 0xf2c230, kCape},
    {B::Human, H::Helmet, W::Sword, M::None, 0x2a3a6a, 0x6ee7ff, kArmor | kCape},
    {B::Human, H::Goggles, W::Wrench, M::None, 0x8a6a3a, 0xf28c28, kArmor},
    {B::Human, H::Halo, W::Hammer, M::None, 0xf2f0e6, 0xf2c230, kArmor | kShield | kCape},
    {B::Human, H::WizardHat, W::Staff, M::None, 0x2a3a8a, 0x6ecbff, kCape | kBeard},
    {B::Mech, H::Bare, W::Hammer, M::None, 0x7a828c, 0xe0792b, kArmor | kGlowEyes},
    {B::Human, H::Helmet, W::Bow, M::Dragon, 0xc0392b, 0xf2a030, kArmor},
    {B::Human, H::HornHelm, W::Greatsword, M::None, 0x8a1a2a, 0xf2c230, kArmor | kCape | kBeard},
    {B::Human, H::WizardHat, W::Orb, M::None, 0x5a2a8a, 0xc08aff, kCape | kBeard | kCrownAura},
    {B::Human, H::Crown, W::Sword, M::None, 0xf2c230, 0x3f5fb5, kArmor | kCape | kShield},
    {B::Human, H::GreatHelm, W::Lance, M::Dragon, 0xf2a030, 0xfff06a, kArmor | kCrownAura},
};

// Soldiers of the third era: fatigues, armour plates and glowing tech.
const Spec kModernAllies[32] = {
    {B::Human, H::Hair, W::Pistol, M::None, 0x6b7a4a, 0x4a5a30, 0},
    {B::Human, H::Helmet, W::Rifle, M::None, 0x5d6b43, 0x3a4a2a, 0},
    {B::Human, H::Cap, W::Baton, M::None, 0x2a3a6a, 0x4a6ab0, 0},
    {B::Human, H::Bandana, W::Grenade, M::None, 0x8a7a4a, 0x8a7a3a, 0},
    {B::Human, H::Visor, W::Baton, M::None, 0x2f3540, 0x3a8ae0, kShield | kArmor},
    {B::Human, H::Beret, W::Sniper, M::None, 0x4a5a3a, 0x2f6a3a, 0},
    {B::Bot, H::Antenna, W::Wrench, M::None, 0xf4f1e8, 0xe0364a, 0},
    {B::Human, H::Helmet, W::Minigun, M::None, 0x5a5a4a, 0xa08a4a, kArmor},
    {B::Human, H::Goggles, W::Flamer, M::None, 0x7a5a3a, 0xf28c28, kArmor},
    {B::Human, H::Helmet, W::Rocket, M::None, 0x3a4a6a, 0xd9482b, 0},
    {B::Human, H::Visor, W::Shotgun, M::None, 0x3a3a44, 0xf2c230, kArmor},
    {B::Human, H::Hood, W::Sniper, M::None, 0x4a5a2a, 0x6b7a3a, kCape},
    {B::Human, H::Visor, W::ShockBaton, M::None, 0x2a4a6a, 0x6ee7ff, kArmor},
    {B::Human, H::Cap, W::Mortar, M::None, 0x7a5a3a, 0x8a6a3a, 0},
    {B::Mech, H::Visor, W::Rifle, M::None, 0x6a7480, 0x22c3d6, kArmor},
    {B::Human, H::Visor, W::Railgun, M::None, 0x3a3f4a, 0x9aff6a, kArmor},
    {B::Human, H::Goggles, W::Remote, M::None, 0x4a6a8a, 0x6ee7ff, 0},
    {B::Human, H::Visor, W::PlasmaLance, M::None, 0x4a2a6a, 0xc06aff, kArmor},
    {B::Mech, H::Bare, W::Cannon, M::None, 0x5a6470, 0xf2a030, kArmor | kGlowEyes},
    {B::Human, H::Goggles, W::Tesla, M::None, 0x3a3a5a, 0x6ecbff, kArmor},
    {B::Human, H::Hood, W::Katana, M::None, 0x1e2329, 0x7affc0, 0},
    {B::Mech, H::Antenna, W::Tesla, M::None, 0x3a4a6a, 0x6ecbff, kGlowEyes},
    {B::Mech, H::Bare, W::Rocket, M::None, 0x6a5a4a, 0xf25c54, kArmor | kShield},
    {B::Flyer, H::Antenna, W::LaserGun, M::None, 0x5a6a7a, 0xf25c54, kArmor},
    {B::Human, H::Visor, W::Katana, M::None, 0xc0303a, 0xffe066, kArmor | kCape},
    {B::Human, H::Hood, W::Sniper, M::None, 0x2a2a4a, 0xff6ad0, kArmor | kCape},
    {B::Mech, H::Horns, W::Hammer, M::None, 0x8a8f96, 0x22c3d6, kArmor | kGlowEyes},
    {B::Bot, H::Antenna, W::Minigun, M::None, 0x4a5460, 0xf2c230, kArmor | kGlowEyes},
    {B::Human, H::Beret, W::Orb, M::None, 0x2a3a5a, 0xf2c230, kArmor | kCape | kCrownAura},
    {B::Human, H::Visor, W::LaserGun, M::None, 0x1a5a7a, 0x6effe0, kArmor},
    {B::Mech, H::Horns, W::Cannon, M::None, 0x3a3f46, 0xf25c54, kArmor | kSpikes | kGlowEyes},
    {B::Mech, H::Crown, W::Railgun, M::None, 0xe8ecf0, 0x6ecbff, kArmor | kCrownAura | kGlowEyes},
};

// Row order matters: EnemyLook derives badge, size, skin column and variant from the index, so
// inserting a row in the middle changes every kind after it. The length has to equal
// EnemyKindCount for the era. A missing row would still compile, because C++ zero-fills the tail,
// and would show up as a bare-headed, unarmed human with both colours 0.
const Spec kStoneEnemies[12] = {
    {B::Human, H::Ears, W::Club, M::None, 0x6b8e3a, 0x4a3522, 0},
    {B::Beast, H::Bare, W::None, M::None, 0x8a7f7a, 0xd08a8a, kTail},
    {B::Blob, H::Bare, W::None, M::None, 0x7fb04a, 0xd0e07a, 0},
    {B::Human, H::Horns, W::Spear, M::None, 0xe8dcc0, 0x8a3a3a, kWings | kHunch},
    {B::Beast, H::Bare, W::None, M::None, 0x7a4a3a, 0x3a2a20, kTusks | kSpikes},
    {B::Human, H::Bare, W::Club, M::None, 0x5f8f5a, 0x3a5a2a, kBig | kTusks},
    {B::Blob, H::Bare, W::None, M::None, 0xc0503a, 0xf2a07a, kClaws | kArmor},
    {B::Beast, H::Bare, W::None, M::None, 0x6a6a7a, 0xf2e27a, kGlowEyes | kTail},
    {B::Human, H::Bare, W::Club, M::None, 0x3a3a44, 0x7a5a3a, kBig | kTusks},
    {B::Human, H::Hood, W::Staff, M::None, 0x8aa06a, 0x4a5a3a, kHunch},
    {B::Human, H::Horns, W::Axe, M::None, 0xa04a3a, 0x5a2a20, kBig | kSpikes},
    {B::Crawler, H::Bare, W::None, M::None, 0x3a2a2a, 0xff7a2a, kGlowEyes | kArmor},
};

const Spec kMiddleEnemies[16] = {
    {B::Human, H::SkullMask, W::Sword, M::None, 0xd8d2c0, 0x6a6a6a, kShield},
    {B::Human, H::Bandana, W::Sword, M::None, 0x6a4a3a, 0x3a3a3a, 0},
    {B::Human, H::Bare, W::None, M::None, 0x8a9a7a, 0x5a6a4a, kHunch | kGlowEyes},
    {B::Human, H::Ears, W::Bow, M::None, 0x7a8f3a, 0x5a3a22, 0},
    {B::Human, H::Horns, W::Axe, M::None, 0x6a8a4a, 0x5a2a20, kTusks | kSpikes},
    {B::Human, H::Hood, W::Staff, M::None, 0x4a3a5a, 0x9aff6a, kHunch | kGlowEyes},
    {B::Human, H::GreatHelm, W::Sword, M::None, 0x4a4a5a, 0x7affd0, kArmor | kGlowEyes},
    {B::Flyer, H::Bare, W::None, M::None, 0x9a6a8a, 0x6a4a7a, kTail},
    {B::Human, H::Bare, W::Club, M::None, 0x6a7a8a, 0x3a4a5a, kBig | kTusks},
    {B::Human, H::Hood, W::Crossbow, M::None, 0x2a2a34, 0xc03a3a, kGlowEyes},
    {B::Flyer, H::Horns, W::None, M::None, 0x7a7a80, 0x4a4a50, kTail | kGlowEyes},
    {B::Ghost, H::Helmet, W::Lance, M::None, 0x8ab0c0, 0x6ee7ff, kGlowEyes},
    {B::Mech, H::Bare, W::Hammer, M::None, 0x8a8478, 0x5ad0ff, kGlowEyes},
    {B::Blob, H::Bare, W::None, M::None, 0x4a6a3a, 0xb0d04a, kSpikes | kGlowEyes},
    {B::Human, H::SkullMask, W::Axe, M::None, 0x8a5a4a, 0x3a2a2a, kBig | kSpikes},
    {B::Human, H::GreatHelm, W::Greatsword, M::None, 0x1e1a24, 0xb04aff, kArmor | kCape | kGlowEyes},
};

// Enemy machines of body Mech or Bot get metal skin in EnemyLook, while Flyer, Crawler and Vehicle
// rows keep the tone from the enemy skin table.
const Spec kModernEnemies[24] = {
    {B::Flyer, H::Antenna, W::None, M::None, 0x8a7a6a, 0xf25c54, kGlowEyes},
    {B::Bot, H::Antenna, W::Baton, M::None, 0x7a6a5a, 0xf25c54, kGlowEyes},
    {B::Human, H::Bandana, W::Baton, M::None, 0x3a3a44, 0xc03a3a, 0},
    {B::Crawler, H::Bare, W::None, M::None, 0x4a4a44, 0xff3a3a, kGlowEyes},
    {B::Bot, H::Bare, W::Minigun, M::None, 0x6a6a5a, 0xf2a030, kGlowEyes},
    {B::Beast, H::Bare, W::None, M::None, 0x5a6470, 0xff3a3a, kGlowEyes | kArmor | kTail},
    {B::Vehicle, H::Bandana, W::Pistol, M::None, 0x3a3a44, 0xc03a3a, 0},
    {B::Flyer, H::Antenna, W::LaserGun, M::None, 0x4a5a6a, 0xff5a5a, kGlowEyes | kArmor},
    {B::Human, H::Visor, W::Baton, M::None, 0x5a5a66, 0xff3a3a, kArmor | kShield},
    {B::Blob, H::Bare, W::None, M::None, 0x8ad03a, 0x3a5a1a, kGlowEyes | kSpikes},
    {B::Bot, H::Bare, W::Flamer, M::None, 0x8a4a2a, 0xff8a1f, kGlowEyes},
    {B::Human, H::Visor, W::Baton, M::None, 0x4a4a5a, 0xff5a5a, kArmor | kShield | kGlowEyes},
    {B::Human, H::Visor, W::Rifle, M::None, 0x4a3a3a, 0xff3a3a, kArmor | kGlowEyes},
    {B::Flyer, H::Antenna, W::Rocket, M::None, 0x5a5a50, 0xf25c54, kGlowEyes},
    {B::Mech, H::Bare, W::Rifle, M::None, 0x5a5048, 0xff3a3a, kGlowEyes},
    {B::Human, H::Visor, W::PlasmaLance, M::None, 0x3a2a4a, 0xff5ac0, kArmor | kGlowEyes},
    {B::Crawler, H::Bare, W::Cannon, M::None, 0x4a5040, 0xf2a030, kArmor | kGlowEyes},
    {B::Human, H::Visor, W::Katana, M::None, 0x1e1e24, 0xff3a6a, kGlowEyes},
    {B::Human, H::Visor, W::Minigun, M::None, 0x5a4a4a, 0xff3a3a, kArmor | kBig | kGlowEyes},
    {B::Mech, H::Bare, W::Minigun, M::None, 0x6a5a48, 0xff8a1f, kArmor | kGlowEyes},
    {B::Flyer, H::Antenna, W::None, M::None, 0x3a4048, 0xff3a3a, kArmor | kGlowEyes},
    {B::Crawler, H::Bare, W::Mortar, M::None, 0x5a4a3a, 0xff5a3a, kArmor | kSpikes | kGlowEyes},
    {B::Mech, H::Horns, W::Cannon, M::None, 0x2a2a34, 0xff3a3a, kArmor | kSpikes | kGlowEyes},
    {B::Human, H::Horns, W::Railgun, M::None, 0x2a1a24, 0xff2a4a, kArmor | kCape | kBig | kGlowEyes},
};

// One letter per ally kind, in the row order of the matching ally table: 24, 28 and 32 letters.
// The arrays take their size from the text, so the compiler does not notice a letter too few; add
// or move a letter together with its row.
const char kStoneRoles[] = "MRMRMMMRSMMRSMMRSMSMRSMM";
const char kMiddleRoles[] = "MRMRMSMMMSMRMRSMMRMSMSMSMSMS";
const char kModernRoles[] = "MRMSMRMRSSMRMSMRRSMSMSMRMRMRSRMR";

Color SkinFor(int _era, bool _enemy, int _kind) {
    static const uint32_t kSkins[] = {0xf2c19a, 0xe0a878, 0xc98b5f, 0x9c6a48, 0xf5d0b0};
    if (_enemy) return Hex(0xc9d0a0);
    (void)_era;
    // The modulus has to equal the number of entries in kSkins: a larger one reads past the table,
    // a smaller one leaves tones unused.
    return Hex(kSkins[Hash(_kind, _era) % 5]);
}

// A colour of its own for each kind of an era: the era's kinds share the hue circle evenly, stepping round it
// by a stride prime to their count so kinds next in the merge chain are far apart; every other kind is deeper,
// so the two kinds whose hues sit side by side differ in depth too. Pushed off the kind's coat when too close.
Color KindBand(int _kind, int _count, Color _coat) {
    // The counts in use are 24, 28 and 32. 28 is a multiple of 7, so it steps by 11; the other two
    // step by 7. A count divisible by both 7 and 11, such as 77, would make kinds share a hue.
    const int stride = _count % 7 ? 7 : 11;
    // Multiplies first, then wraps, giving a slot from 0 to _count - 1 and a hue from 0 up to but
    // not including 6. Of 24 kinds, kind 1 lands in slot 7 (hue 1.75) and kind 2 in slot 14 (hue
    // 3.5); of 28, kind 1 lands in slot 11 (hue about 2.36).
    const float h = static_cast<float>(_kind * stride % _count) * 6.0f / static_cast<float>(_count);
    // With an even count and an odd stride, a slot is odd exactly when its kind is odd, so
    // neighbouring hues always get different brightness. An odd count would break that where the
    // circle closes. Saturation changes every two kinds, which gives four pairings in a cycle of
    // four.
    const float v = _kind % 2 ? 0.72f : 0.98f, s = _kind % 4 < 2 ? 0.85f : 0.6f;
    // The usual HSV to RGB steps: c is the chroma, x the weaker channel within the sector, m the
    // grey added to all three. Kind 1 of 24 has v 0.72 and s 0.85, so c is 0.612, x is 0.153 and m
    // is 0.108; sector 1 then gives about (0.26, 0.72, 0.11).
    const float c = v * s, x = c * (1 - std::fabs(std::fmod(h, 2.0f) - 1)), m = v - c;
    const int sector = static_cast<int>(h) % 6;
    const float rgb[6][3] = {{c, x, 0}, {x, c, 0}, {0, c, x}, {0, x, c}, {x, 0, c}, {c, 0, x}};
    Color band(rgb[sector][0] + m, rgb[sector][1] + m, rgb[sector][2] + m, 1);
    const float dr = band.r - _coat.r, dg = band.g - _coat.g, db = band.b - _coat.b;
    // 0.09 is a squared distance, so the band counts as too close within 0.3 of the coat in RGB.
    // The channel sum runs from 0 to 3, and 1.5 splits light coats from dark ones to choose the
    // sign of the shift. Kind 0 of the first era is about 0.2 away (squared) and keeps its band.
    if (dr * dr + dg * dg + db * db < 0.09f) band = Shade(band, _coat.r + _coat.g + _coat.b > 1.5f ? -0.45f : 0.45f);
    return band;
}

// Any letter other than 'R' or 'S' gets the 'M' colour, which agrees with the 'M' that AllyRole
// returns for a bad kind.
Color RoleColor(char _role) { return _role == 'R' ? Hex(0x2f9e5a) : (_role == 'S' ? Hex(0x8a4ad0) : Hex(0xd0463a)); }

// Copies the row and adds what the era decides. Skin, badge, band, scale and variant have no
// source in a row, so they keep the Look defaults until the caller sets them.
Look FromSpec(const Spec& _s, int _era) {
    Look l;
    l.body = _s.body;
    l.head = _s.head;
    l.weapon = _s.weapon;
    l.mount = _s.mount;
    l.main = Hex(_s.main);
    l.second = Hex(_s.second);
    l.flags = _s.flags;
    static const uint32_t kMetal[3] = {0x9a948a, 0xc0c6cc, 0x8f9aa6};
    // The metal follows the era and not the row. Callers reuse it as the skin of machines, so it
    // has to be set before they run their body checks.
    l.metal = Hex(kMetal[EraIdx(_era)]);
    // kBig widens the torso here and also stays in flags. AllyLook adds to this bulk later, while
    // the boss helper in SpecialLook replaces it.
    if (_s.flags & kBig) l.bulk = 1.3f;
    return l;
}
} // namespace

Look AllyLook(int _era, int _kind) {
    int e = EraIdx(_era);
    int count = AllyKindCount(static_cast<Orvanta>(e));
    // A bad kind is drawn as kind 0, so badge, role, band and size all describe that same kind.
    // This has to come before the table lookup, which has no check of its own.
    if (_kind < 0 || _kind >= count) _kind = 0;
    const Spec& s = e == 0 ? kStoneAllies[_kind] : (e == 1 ? kMiddleAllies[_kind] : kModernAllies[_kind]);
    Look l = FromSpec(s, e);
    l.skin = SkinFor(e, false, _kind);
    // Has to follow SkinFor, because it replaces the human tone just picked.
    if (l.body == BodyType::Mech || l.body == BodyType::Bot) l.skin = l.metal;
    l.badge = _kind + 1;
    l.badgeColor = RoleColor(AllyRole(static_cast<Orvanta>(e), _kind));
    // Uses the coat colour, so it needs the Look already filled by FromSpec.
    l.band = KindBand(_kind, count, l.main);
    // Later kinds grow a little broader, up to a cap. Kind 23 with a plain body reaches 1.276; the
    // kBig kind 9 of the first era would reach 1.408 and is held at 1.35. Plain bodies meet the
    // cap from kind 30 on.
    l.bulk = std::min(1.35f, l.bulk + 0.012f * _kind);
    // Runs from 0.9 for the first kind to 1.25 for the last, whatever the era's count. The
    // division needs a count above 1.
    l.scale = 0.9f + 0.35f * _kind / float(count - 1);
    l.variant = _kind;
    return l;
}

// Follows the same path as AllyLook, but leaves the band clear, gives all badges one colour and
// takes bulk from kBig alone, with no growth per kind.
Look EnemyLook(int _era, int _kind) {
    int e = EraIdx(_era);
    int count = EnemyKindCount(static_cast<Orvanta>(e));
    if (_kind < 0 || _kind >= count) _kind = 0;
    const Spec& s = e == 0 ? kStoneEnemies[_kind] : (e == 1 ? kMiddleEnemies[_kind] : kModernEnemies[_kind]);
    Look l = FromSpec(s, e);
    static const uint32_t kEnemySkin[3][4] = {{0x8fb060, 0xa0c070, 0x7a9a50, 0xb0a070},
                                              {0xb0b8a0, 0x90a090, 0xc8c0b0, 0x8a9a8a},
                                              {0xa0a8b0, 0xc0b0a0, 0x909aa6, 0xb8b0a8}};
    // Four tones per era, repeated along the kinds: kind 5 uses column 1, as kind 1 does.
    l.skin = Hex(kEnemySkin[e][_kind % 4]);
    if (s.head == Head::SkullMask) l.skin = Hex(0xe8e0cc);
    // Runs last so that metal wins over both the tone table and the skull colour.
    if (l.body == BodyType::Mech || l.body == BodyType::Bot) l.skin = l.metal;
    l.badge = _kind + 1;
    l.badgeColor = Hex(0x5a2a3a);
    // Runs from 0.85 to 1.3, a wider spread than the allies have. Kind 5 of 12 comes out at about
    // 1.05.
    l.scale = 0.85f + 0.45f * _kind / float(count - 1);
    l.variant = _kind + 7;
    return l;
}

Look SpecialLook(int _idx) {
    // bosses (8..10, 14..19) are figures; walls, chest, gate, towers and dolls are structures
    Look l;
    // These values describe a structure and stand whenever the switch below has no case for the
    // index.
    l.body = BodyType::Structure;
    l.metal = Hex(0xa0a6ac);
    l.skin = Hex(0xe0b890);
    l.main = Hex(0x8b5a2b);
    l.second = Hex(0xd9822b);
    l.variant = _idx;
    // Replaces the whole Look, including the structure values above, which is why variant is set a
    // second time. Anything a case wants to change must come after this call. _era only selects
    // the metal, and each boss gets kCrownAura on top of its own flags.
    auto fig = [&](B _b, H _h, W _w, M _m, uint32_t _c, uint32_t _c2, unsigned _f, int _era, float _scale) {
        l = FromSpec({_b, _h, _w, _m, _c, _c2, _f | kCrownAura}, _era);
        l.skin = _b == B::Mech || _b == B::Bot ? l.metal : Hex(0xd8b090);
        l.scale = _scale;
        // Overrides the bulk from FromSpec, so kBig in a boss row would not widen it.
        l.bulk = 1.25f;
        l.variant = _idx;
    };
    switch (_idx) {
    case 8:
        fig(B::Human, H::Crown, W::Tusk, M::Mammoth, 0x7a4a2a, 0xf2c230, kSpikes, 0, 2.2f);
        break;
    case 9:
        fig(B::Human, H::Feathers, W::Staff, M::None, 0x5a2a1a, 0xff6a1a, kCape | kGlowEyes, 0, 2.3f);
        break;
    case 10:
        fig(B::Beast, H::Bare, W::None, M::None, 0x5a5a4a, 0x9aff6a, kSpikes | kHorns | kTusks | kGlowEyes | kTail, 0,
            2.6f);
        break;
    case 14:
        fig(B::Human, H::GreatHelm, W::Greatsword, M::Horse, 0x1e1e26, 0xc03a3a, kArmor | kCape, 1, 2.2f);
        break;
    case 15:
        fig(B::Human, H::Crown, W::Ballista, M::None, 0x6a3a2a, 0xe1b23a, kArmor | kCape | kBeard, 1, 2.3f);
        break;
    case 16:
        fig(B::Ghost, H::Crown, W::Staff, M::None, 0x6a5a8a, 0x9affe0, kGlowEyes, 1, 2.3f);
        break;
    case 17:
        fig(B::Mech, H::Visor, W::Minigun, M::None, 0x4a4a44, 0xff5a3a, kArmor | kSpikes | kGlowEyes, 2, 2.4f);
        break;
    case 18:
        fig(B::Flyer, H::Antenna, W::Rocket, M::None, 0x4a5460, 0xff5a3a, kArmor | kGlowEyes, 2, 2.6f);
        // Set after fig, which would otherwise put it back to 1.25.
        l.bulk = 1.6f;
        break;
    default:
        break;
    }
    return l;
}

Look WorkerLook(int _idx) {
    static const Spec kWorkers[6] = {
        {B::Human, H::Hair, W::Basket, M::None, 0xb98d4f, 0x6b3f1f, 0},
        {B::Human, H::Bandana, W::Sack, M::None, 0x9c6a3a, 0x3d6a8a, 0},
        {B::Human, H::Cap, W::Rod, M::None, 0x3d6a8a, 0xe1b23a, 0},
        {B::Human, H::Cap, W::Sack, M::None, 0xf0ead8, 0x8a6a3a, kBeard},
        {B::Bot, H::Antenna, W::Drill, M::None, 0xf2b531, 0x2f3540, 0},
        {B::Flyer, H::Antenna, W::None, M::None, 0x8f9aa6, 0x22c3d6, 0},
    };
    int i = (_idx < 0 || _idx >= 6) ? 0 : _idx;
    // Workers come in pairs per era: rows 0 and 1 use era 0, rows 2 and 3 era 1, rows 4 and 5 era
    // 2. Reordering rows therefore changes their metal as well.
    Look l = FromSpec(kWorkers[i], i / 2);
    l.skin = SkinFor(i / 2, false, i + 3);
    // Flyer counts as a machine here, unlike in AllyLook and EnemyLook, so the last two workers
    // both have metal skin.
    if (l.body == BodyType::Bot || l.body == BodyType::Flyer) l.skin = l.metal;
    l.variant = i;
    l.scale = 0.95f;
    return l;
}

Look HeroLook(int _idx) {
    static const Spec kHeroes[6] = {
        {B::Human, H::HornHelm, W::Axe, M::None, 0xb0302a, 0xf2c230, kCape | kBeard | kArmor | kCrownAura},
        {B::Human, H::Helmet, W::Hammer, M::None, 0x6a7a5a, 0xc0c6a0, kShield | kArmor | kCrownAura | kBig},
        {B::Human, H::Halo, W::Staff, M::None, 0xf8f4ea, 0xffd84a, kCape | kCrownAura},
        {B::Human, H::Hood, W::Scythe, M::None, 0x3a2a4a, 0x9aff6a, kCape | kGlowEyes | kCrownAura},
        {B::Human, H::WizardHat, W::Orb, M::None, 0x1a7a7a, 0x6effe0, kCape | kCrownAura},
        {B::Human, H::Visor, W::Orb, M::None, 0x2a2a6a, 0xb08aff, kCape | kArmor | kCrownAura},
    };
    int i = (_idx < 0 || _idx >= 6) ? 0 : _idx;
    // All heroes share the metal of era 1, whichever era they appear in. The one kBig hero gets
    // bulk 1.3 from FromSpec; the others stay at 1.
    Look l = FromSpec(kHeroes[i], 1);
    // Spreads the hash inputs to 1, 6, 11, 16, 21 and 26, apart from one another instead of
    // consecutive.
    l.skin = SkinFor(1, false, i * 5 + 1);
    // Larger than any ally soldier, whose scale ends at 1.25.
    l.scale = 1.35f;
    l.variant = i;
    return l;
}

} // namespace content::art

namespace content {

int AllyKindCount(Orvanta _era) {
    // Each number is the length of an ally table and of its role string, so change all three
    // together. KindBand also depends on it: keep it even, and share no factor with the stride
    // chosen there.
    static const int kCount[3] = {24, 28, 32};
    return kCount[art::EraIdx(static_cast<int>(_era))];
}

int EnemyKindCount(Orvanta _era) {
    // Bounds the lookup in EnemyLook, so each number has to match the length of that era's enemy
    // table.
    static const int kCount[3] = {12, 16, 24};
    return kCount[art::EraIdx(static_cast<int>(_era))];
}

int SpecialKindCount(Orvanta _era) {
    // The first number is the length of kStone in SpecialKindOf. The other two are the kinds from
    // 16 to the end of the era: 28 - 16 = 12 and 32 - 16 = 16.
    static const int kCount[3] = {8, 12, 16};
    return kCount[art::EraIdx(static_cast<int>(_era))];
}

// Maps a position among an era's special kinds to the ally kind number. The first era needs a
// table because its special kinds have gaps; in the later eras they are one run starting at 16, so
// index 3 gives kind 19. A bad index gives -1, which callers must check before using it as a kind.
int SpecialKindOf(Orvanta _era, int _specialIdx) {
    static const int kStone[8] = {10, 14, 16, 18, 20, 21, 22, 23};
    int e = art::EraIdx(static_cast<int>(_era));
    if (_specialIdx < 0 || _specialIdx >= SpecialKindCount(_era)) return -1;
    return e == 0 ? kStone[_specialIdx] : 16 + _specialIdx;
}

// The inverse of SpecialKindOf, found by trying each index. In the first era kind 16 gives 2,
// while kind 11 is not special and gives -1.
int SpecialIndexOf(Orvanta _era, int _kind) {
    for (int i = 0; i < SpecialKindCount(_era); ++i)
        if (SpecialKindOf(_era, i) == _kind) return i;
    return -1;
}

char AllyRole(Orvanta _era, int _kind) {
    int e = art::EraIdx(static_cast<int>(_era));
    // Keeps the lookup inside the role string and away from its closing zero. AllyLook has already
    // corrected its kind, so this matters for other callers.
    if (_kind < 0 || _kind >= AllyKindCount(_era)) return 'M';
    const char* roles = e == 0 ? art::kStoneRoles : (e == 1 ? art::kMiddleRoles : art::kModernRoles);
    return roles[_kind];
}

} // namespace content
