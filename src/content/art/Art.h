#pragma once
#include <functional>
#include <string>
#include <vector>
#include "engine/render/DrawList.h"
#include "hub/Enums.h"
#include "shell/UiSkin.h"

// Procedural art of the game: every look is painted in code, cached on first use and handed out
// as sprites or as clip templates registered in engine::ClipLibrary.
namespace content {

enum class UnitSide { Ally = 0, Enemy = 1 };

constexpr int kSpecialEnemyCount = 20; // ObjectEnemySpecialName
constexpr int kWorkerCount = 6;        // ObjectAllySpecialName
constexpr int kHeroCount = 6;          // ObjectAllyHeroName
constexpr int kEffectCount = 42;       // EffectName
constexpr int kBulletCount = 50;       // BulletName
constexpr int kAttachCount = 20;       // AttachObjectName
constexpr int kMagicCircleCount = 12;  // UseItemKind 0..11 (boss circles are 100 and 101)
constexpr int kRelicCount = 20;
constexpr int kSkillItemCount = 12;
constexpr int kGlobalUpgradeCount = 16;
constexpr int kEraUpgradeCount = 10;
constexpr int kTierCount = 7; // PvpRatingType

// Kinds per era: soldiers 24/28/32, monsters 12/16/24; special (recipe) kinds 8/12/16.
int AllyKindCount(Orvanta _era);
int EnemyKindCount(Orvanta _era);
int SpecialKindCount(Orvanta _era);
// The soldier kind of a special index and back (-1 when the kind is plain or the index is out of range).
int SpecialKindOf(Orvanta _era, int _specialIdx);
int SpecialIndexOf(Orvanta _era, int _kind);
// Role of a soldier kind from its name table: 'M' melee, 'R' ranged, 'S' splash.
char AllyRole(Orvanta _era, int _kind);

// Clip template names. Every unit template has "idle", "magnet", "new", "run", "attack_1" and "dead";
// kinds add their own (towers "attack", "damage", "damage_attack", "destroy"; bosses "attack"; the
// last boss "door_open", "door_close" and "gun_in" .. "laser_out"; workers "run_1", "run_2", "work",
// "fishing_1", "fishing_2", "catch").
std::string UnitClipName(Orvanta _era, UnitSide _side, int _kind); // "Unit/Stone/Ally/0"
std::string SpecialEnemyClipName(int _idx);                        // "Unit/Special/8"
std::string SpecialEnemyPartClipName(int _idx, int _part);         // "Unit/Special/19/Part/1"
int SpecialEnemyPartCount(int _idx);                               // 3 for the last boss, else 0
std::string WorkerClipName(int _idx);                              // "Unit/Worker/2"
std::string HeroClipName(int _idx);                                // "Unit/Hero/4"
std::string EffectClipName(int _idx);                              // "Effect/7"
std::string BulletClipName(int _idx);                              // "Bullet/12"
std::string PickupClipName(ItemKind _kind);                        // "Item/0"
std::string MagicCircleClipName(int _useItemKind);                 // "MagicCircle/3", "MagicCircle/100"
std::string AttachClipName(int _idx);                              // "Attach/11"
// Sequences of the effect, bullet, pickup, circle and attachment templates: "idle" (looping, except
// effects that play once and hold their last frame).

// Registers every clip template above (no painting: sprites are painted when first drawn) and installs the
// interface skin of the shell. Cheap to call again.
void RegisterArt();

// Names the art gives to the effect and projectile slots (what each index looks like).
const char* EffectLookName(int _idx);
const char* BulletLookName(int _idx);
const char* AttachLookName(int _idx);

// Still pictures of units (the body at rest, pivot at the feet).
engine::SpritePtr UnitPortrait(Orvanta _era, UnitSide _side, int _kind);
engine::SpritePtr SpecialEnemyPortrait(int _idx);
engine::SpritePtr WorkerPortrait(int _idx);
engine::SpritePtr HeroPortrait(int _idx);

// What SpriteManager hands out, by era. Icons are square (128 px) with the kind's level badge.
engine::SpritePtr UnitIcon(Orvanta _era, int _kind);
engine::SpritePtr SpecialIcon(Orvanta _era, int _specialIdx);
engine::SpritePtr StoreBackground(Orvanta _era, int _specialIdx, bool _dark);
engine::SpritePtr MonsterIcon(Orvanta _era, int _kind);
engine::SpritePtr SpecialEnemyIcon(int _idx);
engine::SpritePtr WorkerIcon(int _idx);
engine::SpritePtr HeroIcon(int _idx);
engine::SpritePtr PvpTierPicture(PvpRatingType _tier);
engine::SpritePtr PvpTierBackground(int _idx); // 0 ordinary, 1 the highest ratings
engine::SpritePtr CitizenButton(Orvanta _era, bool _pressed);
engine::SpritePtr EraPieceIcon(Orvanta _era);
engine::SpritePtr RelicIcon(int _idx);
engine::SpritePtr SkillItemIcon(int _useItemKind);
engine::SpritePtr CurrencyIcon(ItemKind _kind);
// The same picture painted _size pixels square, for a slot that shows it larger.
engine::SpritePtr CurrencyPicture(ItemKind _kind, int _size);
engine::SpritePtr GlobalUpgradeIcon(int _idx);
engine::SpritePtr EraUpgradeIcon(Orvanta _era, int _idx);

// Effect, projectile, pickup, circle and attachment pictures (the first frame of their clips).
engine::SpritePtr EffectSprite(int _idx);
engine::SpritePtr BulletSprite(int _idx);
// The amount bands of a pickup picture: 0 the smallest amount to kPickupBands - 1 the largest.
inline constexpr int kPickupBands = 6;
engine::SpritePtr PickupSprite(ItemKind _kind, int _size = 0);
engine::SpritePtr MagicCircleSprite(int _useItemKind);
engine::SpritePtr AttachSprite(int _idx);
// The hand of the tutorial's markers on the screen: its ring (44, 40 of 120 x 120) on what it points at.
engine::SpritePtr TapHandSprite();
// The fill of the HP gauge attachments (0 ally, 1 enemy); AttachSprite gives their frame.
engine::SpritePtr HpGaugeFill(int _idx);

// Interface skin (the shell's windows reach it through the skin RegisterArt installs).
using shellui::PanelStyle;
using shellui::UiColor;
using shellui::UiState;
engine::SpritePtr UiPanel(int _width, int _height, PanelStyle _style = PanelStyle::Window);
engine::SpritePtr UiButton(int _width, int _height, UiColor _color, UiState _state = UiState::Normal);
engine::SpritePtr TitleLogo();
// The reward pig of kind 1 to 3, looking left.
engine::SpritePtr PigPicture(int _pig);
enum class MainMenuIconKind { MapQuest, QuestGift, PictureBook, ArrangeOn, ArrangeOff, TapHint, PigBurst };
engine::SpritePtr MainMenuIcon(MainMenuIconKind _kind);
// The same picture painted at once and not kept (what the lazily painted one must read as).
engine::SpritePtr PaintMainMenuIcon(MainMenuIconKind _kind);
// Named pieces of the skin: see UiSpriteNames(); an unknown name logs an error and gives nullptr.
engine::SpritePtr UiSprite(const std::string& _name);
// The same picture painted at once and not kept (what the lazily painted one must read as).
engine::SpritePtr PaintUiSprite(const std::string& _name);
const std::vector<std::string>& UiSpriteNames();

// A scene's own picture painted on its first draw: _make gives it at exactly _width x _height (pivot at the
// centre); kept under _key with the art's pictures, so asking again hands out the same sprite.
engine::SpritePtr LazyPicture(const std::string& _key, int _width, int _height,
                              std::function<engine::SpritePtr()> _make);

// Drops every cached sprite (tests of determinism repaint with it).
void ClearArtCache();

} // namespace content
