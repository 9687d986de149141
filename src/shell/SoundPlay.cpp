#include "shell/SoundPlay.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "hub/DataManager.h"
#include "save/SavePlayerData.h"

SoundPlay::~SoundPlay() = default;

engine::AudioSource* SoundPlay::Source() {
    if (source) return source.get();
    return gameObject()->GetComponent<engine::AudioSource>();
}

bool SoundPlay::Muted() {
    if (!DataManager::IsAble()) return false;
    DataManager* hub = DataManager::Instance();
    return hub->savePlayerData && hub->savePlayerData->muteSound;
}

void SoundPlay::PlaySound() {
    if (Muted()) return;
    ++mPlayCount;
    if (auto* s = Source()) {
        s->SetLoop(false);
        s->SetVolume(volume / 100.0f);
        s->Play();
    }
}

void SoundPlay::PlayLoopSound() {
    if (Muted()) return;
    ++mPlayCount;
    if (auto* s = Source()) {
        s->SetLoop(true);
        s->SetVolume(volume / 100.0f);
        s->Play();
    }
}

void SoundPlay::PlayLoopSound(float _max, float /*_step*/) {
    // The volume ramp belongs to the full player; the loop starts at its maximum.
    if (Muted()) return;
    ++mPlayCount;
    if (auto* s = Source()) {
        s->SetLoop(true);
        s->SetVolume(_max);
        s->Play();
    }
}

void SoundPlay::StopSound() {
    if (auto* s = Source()) s->Stop();
}
