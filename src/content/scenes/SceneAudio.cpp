/*
 * Fills the sound and picture lists of a scene's managers and creates the child objects that play
 * its effects, music and attack sounds. SetUpSceneAudio starts the two manager fills, while the
 * music and attack players come from separate calls that return their lists to the caller. Each
 * player is built through AddPlayer, so its clip and settings are in place before its object
 * becomes active. Position is the key throughout: effect number, era, tier or unit kind is the
 * index in the list, so the order of the pushes must not change.
 */
#include "content/scenes/SceneAudio.h"
#include <string>
#include "content/art/Art.h"
#include "engine/core/GameObject.h"
#include "shell/SoundManager.h"
#include "shell/SoundPlay.h"
#include "shell/SpriteManager.h"

namespace content {
namespace {

// The order sets the index in the citizen button lists: Stone 0, MiddleAges 1, Modern 2. Should
// kEraCount grow, the added entries would silently take the enum's zero value until they are
// listed here.
constexpr Orvanta kEras[SoundBank::kEraCount] = {Orvanta::Stone, Orvanta::MiddleAges, Orvanta::Modern};

// The object stays hidden until the player is configured, so its set-up sees the settings even outside a scene
// build. _configure runs before the set-up.
template <class F>
SoundPlay* AddPlayer(engine::GameObject* _parent, const std::string& _name, engine::AudioClipPtr _clip, F _configure) {
    auto* object = new engine::GameObject(_name, _parent);
    object->SetActive(false);
    auto* player = object->AddComponent<SoundPlay>();
    player->Memo = _name;
    player->Sound = std::move(_clip);
    _configure(*player);
    object->SetActive(true);
    return player;
}

// For players that keep SoundPlay's own defaults; the empty _configure sends them through the same
// hidden set-up.
SoundPlay* AddPlayer(engine::GameObject* _parent, const std::string& _name, engine::AudioClipPtr _clip) {
    return AddPlayer(_parent, _name, std::move(_clip), [](SoundPlay&) {});
}

void FillEra(Orvanta _era, SpriteManager::SpriteList& _icon, SpriteManager::SpriteList& _special,
             SpriteManager::SpriteList& _backGround, SpriteManager::SpriteList& _backGroundBlack) {
    // Emptied first, so filling an era again replaces its pictures instead of appending a second
    // set and shifting the indexes.
    _icon.clear();
    _special.clear();
    _backGround.clear();
    _backGroundBlack.clear();
    for (int kind = 0; kind < AllyKindCount(_era); ++kind)
        _icon.push_back(UnitIcon(_era, kind));
    // These three lists grow together, so one idx picks the icon, the store background and its
    // black variant of the same special kind.
    for (int idx = 0; idx < SpecialKindCount(_era); ++idx) {
        _special.push_back(SpecialIcon(_era, idx));
        _backGround.push_back(StoreBackground(_era, idx, false));
        _backGroundBlack.push_back(StoreBackground(_era, idx, true));
    }
}

void FillEraSprites(SpriteManager& _s, Orvanta _era) {
    switch (_era) {
    case Orvanta::MiddleAges:
        FillEra(_era, _s.middleCharactorIconImgList, _s.middleCharactorSpecialIconImgList,
                _s.middleCharactorStoreBackGroundImgList, _s.middleCharactorStoreBackGroundBlackImgList);
        break;
    case Orvanta::Modern:
        FillEra(_era, _s.modernCharactorIconImgList, _s.modernCharactorSpecialIconImgList,
                _s.modernCharactorStoreBackGroundImgList, _s.modernCharactorStoreBackGroundBlackImgList);
        break;
    default:
        // Any other era ends up here; passing Stone instead of _era keeps the pictures in step
        // with the stone lists they go into.
        FillEra(Orvanta::Stone, _s.stoneCharactorIconImgList, _s.stoneCharactorSpecialIconImgList,
                _s.stoneCharactorStoreBackGroundImgList, _s.stoneCharactorStoreBackGroundBlackImgList);
        break;
    }
}

} // namespace

void SetUpSceneAudio(engine::GameObject* _wd) {
    if (!_wd) return;
    if (auto* sounds = _wd->GetComponent<SoundManager>()) FillSoundManager(sounds);
    if (auto* sprites = _wd->GetComponent<SpriteManager>()) FillSpriteManager(sprites);
}

void FillSoundManager(SoundManager* _sounds) {
    if (!_sounds || !_sounds->gameObject()) return;
    _sounds->list.clear();
    for (int name = 0; name < SoundBank::kEffectCount; ++name)
        _sounds->list.emplace_back(AddPlayer(_sounds->gameObject(), std::string("Sound_") + SoundBank::EffectName(name),
                                             SoundBank::Effect(name)));
}

void FillSpriteManager(SpriteManager* _sprites) {
    if (!_sprites) return;
    // The era pictures are the costly ones: painted when a lookup first needs their era.
    _sprites->eraSpriteFill = FillEraSprites;
    _sprites->citizenFrontBtnList.clear();
    _sprites->citizenBackBtnList.clear();
    // Front and back are pushed in the same pass, so one era index serves both lists.
    for (Orvanta era : kEras) {
        _sprites->citizenFrontBtnList.push_back(CitizenButton(era, false));
        _sprites->citizenBackBtnList.push_back(CitizenButton(era, true));
    }
    _sprites->pvpSymbolList.clear();
    for (int tier = 0; tier < kTierCount; ++tier)
        _sprites->pvpSymbolList.push_back(PvpTierPicture(static_cast<PvpRatingType>(tier)));
    // The assignment replaces the whole list, so no clear is needed before it.
    _sprites->pvpSymbolBackGroundList = {PvpTierBackground(0), PvpTierBackground(1)};
}

std::vector<engine::Ref<SoundPlay>> AddSceneMusic(engine::GameObject* _parent, MusicScene _scene, float _volume) {
    std::vector<engine::Ref<SoundPlay>> players;
    for (int era = 0; era < SoundBank::kEraCount; ++era) {
        players.emplace_back(
            AddPlayer(_parent, "Music_" + std::to_string(era), SoundBank::Music(_scene, era), [_volume](SoundPlay& _p) {
                // Set inside _configure, while the object is still hidden, because the player's
                // set-up may already read both values.
                _p.IsBGM = true;
                _p.Volume = _volume;
            }));
    }
    return players;
}

std::vector<engine::Ref<SoundPlay>> AddAttackSounds(engine::GameObject* _parent) {
    std::vector<engine::Ref<SoundPlay>> players;
    for (int era = 0; era < SoundBank::kEraCount; ++era) {
        // Near must be pushed before far, as readers compute the index: era 0 takes 0 and 1, era 2
        // takes 4 and 5.
        players.emplace_back(AddPlayer(_parent, "NearAttack_" + std::to_string(era), SoundBank::NearAttack(era)));
        players.emplace_back(AddPlayer(_parent, "FarAttack_" + std::to_string(era), SoundBank::FarAttack(era)));
    }
    return players;
}

} // namespace content
