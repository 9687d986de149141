#pragma once
#include <memory>
#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"

namespace engine {

struct AudioVoice;

// Plays one clip at a time. Volume is 0..1, pitch 0.05..3 (it also scales the speed); both are
// clamped, an out-of-range pitch with a log line. Hiding the object or destroying the source stops it.
class AudioSource : public Cloneable<AudioSource, Behaviour> {
public:
    AudioSource();
    // A copy takes the settings, not the playback.
    AudioSource(const AudioSource& _other);
    AudioSource& operator=(const AudioSource&) = delete;
    ~AudioSource() override;

    // Plays when the object comes up or is shown again.
    bool playOnAwake = false;

    const AudioClipPtr& clip() const { return mClip; }
    // A new clip stops the current play.
    void SetClip(AudioClipPtr _clip);
    float volume() const { return mVolume; }
    void SetVolume(float _volume);
    float pitch() const { return mPitch; }
    void SetPitch(float _pitch);
    bool loop() const { return mLoop; }
    void SetLoop(bool _loop);

    // From the start (a sound still playing restarts); nothing without a clip.
    void Play();
    void Stop();
    bool isPlaying() const;
    // Seconds into the clip at pitch 1.
    float time() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    void PushSettings();
    AudioClipPtr mClip;
    float mVolume = 1;
    float mPitch = 1;
    bool mLoop = false;
    std::shared_ptr<AudioVoice> mVoice;
};

} // namespace engine
