#pragma once
#include <memory>
#include <string>
#include <vector>
#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/time/Routine.h"

namespace engine {
class AudioSource;
class GameObject;
} // namespace engine

// One slice of a cut clip and the source that plays it.
struct ExportSound {
    engine::AudioClipPtr sound;
    engine::Ref<engine::AudioSource> audioSource;
};

// Cuts slices, given in percent of a whole clip, out of it.
class CAudioClamp : public engine::Behaviour {
public:
    // Every sample of the clip last sliced, channels interleaved.
    std::vector<float> samples;
    // The samples of the slice last cut.
    std::vector<float> data;

    // A new clip of the whole frames from _nStart percent on, _nLength percent long, with the clip's channels
    // and frequency. A range reaching past the clip is cut at its end (a log line says so), so a slice
    // never reads outside the clip and never splits a frame.
    engine::AudioClipPtr CreateMyAudio(const engine::AudioClipPtr& _acSample, const std::string& _name, float _nStart,
                                       float _nLength);

private:
    // The clip `samples` holds: a weak handle, so a new clip that happens to get a freed clip's address is
    // never mistaken for it.
    std::weak_ptr<const engine::AudioClip> mSampled;
};

// A sound player around one audio source; nothing plays while the record's mute flag is set.
class SoundPlay : public engine::Behaviour {
public:
    SoundPlay() = default;
    // A pool copy: a fresh player (volume 100, no ramp) on a new source added to the template's object, with
    // the template's clip and flags. Several copies let one effect overlap itself.
    SoundPlay(const SoundPlay& _soundPlay);
    SoundPlay& operator=(const SoundPlay&) = delete;
    ~SoundPlay() override;
    // Copying an object keeps the settings; the copy's set-up takes over the copied sources.
    std::unique_ptr<engine::Component> Clone() const override;

    // A pool copy of _template attached to the template's object, which then owns it (pools keep Refs).
    static SoundPlay* CreateCopy(SoundPlay* _template);
    // _num copies of _template, all made now so that a play creates nothing; empty for _num <= 0.
    static std::vector<engine::Ref<SoundPlay>> CreatePool(SoundPlay* _template, int _num);
    // Moves _last to the next copy (0 after the last one) and plays it, so overlapping plays use different
    // copies; with _last starting at 0 the first play uses copy 1.
    static void PlayPool(const std::vector<engine::Ref<SoundPlay>>& _pool, int& _last);

    std::string Memo;
    engine::AudioClipPtr Sound;
    bool IsBGM = false;        // the source loops
    bool IsPlay = false;       // play at once when set up
    bool AwakePlay = false;    // the source's own play-on-show flag
    bool OnEnablePlay = false; // play each time the object is shown
    bool isUpscale = false;    // the set-up play climbs in volume
    float Volume = 100;        // percent
    float UpscaleMax = -1;     // percent in the scene, a fraction after set-up
    float Upscale = -1;        // percent in the scene, a fraction after set-up
    std::vector<ExportSound> sliceSound;
    engine::Ref<engine::AudioSource> audioPlayer;
    engine::Ref<CAudioClamp> mAudioClamp;

    void Awake() override;
    void OnEnable() override;

    // Adds a new source to the player's object.
    void InitSound(engine::AudioClipPtr _clip, bool _loop, bool _play);
    // Plays on _source, and _clip becomes Sound.
    void InitSound(engine::AudioSource* _source, engine::AudioClipPtr _clip, bool _loop, bool _play);
    // Re-targets this player onto a new source of _soundPlay's object with its clip and flags.
    void InitSelect(const SoundPlay& _soundPlay);

    void PlaySound();
    void PlayLoopSound(float _max, float _upScale);
    void PlayLoopSound();
    void StopSound();
    void SetSpeed(float _num);
    void CreateLoopSound(const std::string& _name, int _start, int _length, bool _loop, bool _play);
    // Ignores the mute flag.
    void PlaySliceSound(int _idx, bool _loop);

    // While _source is below _max: wait 0.05 s, add _upScale. Runs on the source, so it ends with it.
    static engine::Routine SoundVolumeControl(engine::Ref<engine::AudioSource> _source, float _max, float _upScale);

private:
    struct CloneTag {};
    SoundPlay(const SoundPlay& _original, CloneTag);
    engine::GameObject* Host() const;
    engine::AudioSource* AddSourceTo(engine::GameObject* _host, const char* _why) const;
    static bool Muted();

    // Set-up ran (a pool copy is set up by its constructor).
    bool mSetUp = false;
    bool mInSetUp = false;
    bool mEnableDuringSetUp = false;
    bool mRampInFractions = false;
    // A plain copy has no object of its own: its sources live on the template's object.
    engine::Ref<engine::GameObject> mHost;
    // An object copy binds the copied sources at these positions among the object's sources.
    int mCloneSourceIdx = -1;
    std::vector<int> mCloneSliceIdx;
};
