#pragma once
#include <vector>
#include "content/sound/SoundBank.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}
class SoundManager;
class SoundPlay;
class SpriteManager;

namespace content {

// Fills the SoundManager and the SpriteManager found on the scene's "WD" object (either may be absent).
void SetUpSceneAudio(engine::GameObject* _wd);
// The fifteen named effects in SoundName order, one player each on a child object of the manager's object.
void FillSoundManager(SoundManager* _sounds);
// The citizen buttons and the PvP tier pictures now; each era's unit icons, special icons and store backgrounds
// when a lookup first reads that era.
void FillSpriteManager(SpriteManager* _sprites);
// One looping music player per era (index = era) on child objects of _parent, at _volume percent. They wait for
// the scene controller; the main screen, income and battle music start at 0 so the controller's ramp brings
// them in.
std::vector<engine::Ref<SoundPlay>> AddSceneMusic(engine::GameObject* _parent, MusicScene _scene, float _volume = 0);
// The attack players of a battle: the near-attack sound of era e at 2 x e, the far-attack sound at 2 x e + 1.
std::vector<engine::Ref<SoundPlay>> AddAttackSounds(engine::GameObject* _parent);

} // namespace content
