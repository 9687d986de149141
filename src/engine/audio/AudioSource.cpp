/*
 * Controls one sound through an AudioVoice that it shares with the mixer. The settings live in the
 * source's own members and are copied into the voice under the mixer's lock, so the mixer never
 * sees them half changed. Play fills the voice and then registers it; Stop silences it and then
 * takes it off the mixer's list.
 */
#include "engine/audio/AudioSource.h"
#include <algorithm>
#include <cmath>
#include "engine/audio/AudioMixer.h"
#include "engine/util/Log.h"

namespace engine {

AudioSource::AudioSource() : mVoice(std::make_shared<AudioVoice>()) {}

// The copy gets a voice of its own; with a shared one, stopping either source would silence both.
AudioSource::AudioSource(const AudioSource& _other)
    : Cloneable<AudioSource, Behaviour>(_other), playOnAwake(_other.playOnAwake), mClip(_other.mClip),
      mVolume(_other.mVolume), mPitch(_other.mPitch), mLoop(_other.mLoop), mVoice(std::make_shared<AudioVoice>()) {}

// The mixer's list also holds the voice, so without this the sound would outlive its source.
AudioSource::~AudioSource() { Stop(); }

// Takes the mixer's lock itself, and that mutex is not recursive, so callers must not already hold
// it.
void AudioSource::PushSettings() {
    auto lock = AudioMixer::Lock();
    mVoice->volume = mVolume;
    mVoice->pitch = mPitch;
    mVoice->loop = mLoop;
}

void AudioSource::SetClip(AudioClipPtr _clip) {
    if (_clip == mClip) return;
    Stop();
    mClip = std::move(_clip);
}

void AudioSource::SetVolume(float _volume) {
    // NaN is tested first because std::clamp would let it through.
    mVolume = std::isnan(_volume) ? 0.0f : std::clamp(_volume, 0.0f, 1.0f);
    PushSettings();
}

void AudioSource::SetPitch(float _pitch) {
    // A pitch of 5 becomes 3, while NaN becomes 1.
    if (std::isnan(_pitch) || _pitch < 0.05f || _pitch > 3.0f) {
        float fixed = std::isnan(_pitch) ? 1.0f : std::clamp(_pitch, 0.05f, 3.0f);
        Log::Warning("[Audio] pitch " + std::to_string(_pitch) + " outside 0.05..3, using " + std::to_string(fixed));
        _pitch = fixed;
    }
    mPitch = _pitch;
    PushSettings();
}

void AudioSource::SetLoop(bool _loop) {
    mLoop = _loop;
    PushSettings();
}

void AudioSource::Play() {
    if (!mClip) return;
    // A lazy clip is made here, before the lock, so the mixer thread never waits for it.
    const bool audible = mClip->frames() > 0;
    {
        // This scope must end before Add, which takes the same lock.
        auto lock = AudioMixer::Lock();
        mVoice->clip = mClip;
        mVoice->position = 0;
        mVoice->volume = mVolume;
        mVoice->pitch = mPitch;
        mVoice->loop = mLoop;
        mVoice->playing = audible;
    }
    // Add ignores a voice already in its list, so a restart does not play twice.
    if (audible) AudioMixer::Add(mVoice);
}

void AudioSource::Stop() {
    {
        auto lock = AudioMixer::Lock();
        mVoice->playing = false;
        mVoice->position = 0;
    }
    AudioMixer::Remove(mVoice);
}

// The mixer clears the flag when a clip that does not loop ends, so this turns false without a
// Stop.
bool AudioSource::isPlaying() const {
    auto lock = AudioMixer::Lock();
    return mVoice->playing;
}

float AudioSource::time() const {
    auto lock = AudioMixer::Lock();
    if (!mVoice->playing || !mVoice->clip) return 0;
    // The position counts clip frames: 22050 at 44100 Hz reads as 0.5 seconds, whatever the pitch.
    return static_cast<float>(mVoice->position / mVoice->clip->frequency());
}

void AudioSource::OnEnable() {
    if (playOnAwake) Play();
}

void AudioSource::OnDisable() { Stop(); }

} // namespace engine
