/*
 * Plays a clip through an AudioSource on the player's object, and cuts a clip into slices that
 * each get a source of their own. Awake sets a scene player up once: it finds or adds the source,
 * passes it to InitSound, and then cuts the slices from Sound. Pool copies skip Awake because
 * their constructor does the set-up on the template's object. Object clones carry source positions
 * instead of references and resolve them in Awake. The mute flag is read when a play starts, so
 * setting it does not silence a sound already running.
 */
#include "shell/SoundPlay.h"
#include <algorithm>
#include <cmath>
#include <cstdint>
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/util/Log.h"
#include "hub/DataManager.h"
#include "save/SavePlayerData.h"

namespace {

// Whole frames at _percent of _total frames, at most _total. Multiplying before dividing keeps whole percents of
// whole frame counts exact.
int64_t FramesAtPercent(float _percent, int64_t _total) {
    if (std::isnan(_percent) || _percent <= 0) return 0;
    const double frames = std::floor(static_cast<double>(_percent) * static_cast<double>(_total) / 100.0);
    // Compared as doubles before the cast, so a huge percent returns _total instead of overflowing
    // int64_t. For ordinary input the fraction is dropped: 10 percent of 44105 frames is 4410.5,
    // giving 4410.
    return frames >= static_cast<double>(_total) ? _total : static_cast<int64_t>(frames);
}

int SourceIndex(const engine::GameObject* _object, const engine::AudioSource* _source) {
    if (!_object || !_source) return -1;
    const auto sources = _object->GetComponents<engine::AudioSource>();
    for (size_t i = 0; i < sources.size(); ++i)
        if (sources[i] == _source) return static_cast<int>(i);
    return -1;
}

engine::AudioSource* SourceAt(const engine::GameObject* _object, int _idx) {
    if (!_object || _idx < 0) return nullptr;
    const auto sources = _object->GetComponents<engine::AudioSource>();
    return _idx < static_cast<int>(sources.size()) ? sources[static_cast<size_t>(_idx)] : nullptr;
}

} // namespace

// --- CAudioClamp ---

engine::AudioClipPtr CAudioClamp::CreateMyAudio(const engine::AudioClipPtr& _acSample, const std::string& _name,
                                                float _nStart, float _nLength) {
    if (!_acSample) {
        engine::Log::Warning("[Dangerous] 사운드 자르기: 원본 클립이 없습니다 (" + _name + ")");
        data.clear();
        return engine::AudioClip::Create(_name, {}, 1, 44100);
    }
    // Two handles share an owner only when neither orders before the other. Slicing the same clip
    // repeatedly therefore copies its samples once; the first call, with mSampled still empty,
    // always copies.
    if (mSampled.owner_before(_acSample) || _acSample.owner_before(mSampled) || mSampled.expired()) {
        samples = _acSample->samples();
        mSampled = _acSample;
    }
    const int64_t channels = std::max(_acSample->channels(), 1);
    // The frames the copied samples really hold, so a clip whose frame count disagrees with them is never
    // read past.
    const int64_t total = std::min<int64_t>(_acSample->frames(), static_cast<int64_t>(samples.size()) / channels);
    // Frames, not interleaved samples: a percent of the samples may fall inside a frame and swap the channels.
    const int64_t first = FramesAtPercent(_nStart, total);
    // With 1000 frames, a start of 90 and a length of 20 give first 900 and count 200, which is
    // cut to 100 below. A start of 100 or more leaves an empty slice. A negative start counts as 0
    // and does not shorten the length.
    int64_t count = FramesAtPercent(_nLength, total);
    if (count > total - first) {
        engine::Log::Warning("[Dangerous] 사운드 자르기 범위 벗어남: " + _name + " (" + std::to_string(_nStart) +
                             "% + " + std::to_string(_nLength) + "% of " + std::to_string(total) + " frames)");
        count = total - first;
    }
    // Frames become sample offsets here: in stereo, frame 900 begins at sample 1800 and 100 frames
    // take 200 samples.
    const auto begin = samples.begin() + static_cast<std::ptrdiff_t>(first * channels);
    data.assign(begin, begin + static_cast<std::ptrdiff_t>(count * channels));
    return engine::AudioClip::Create(_name, data, static_cast<int>(channels), _acSample->frequency());
}

// --- SoundPlay ---

SoundPlay::SoundPlay(const SoundPlay& _soundPlay) : engine::Behaviour() {
    // Taken through Host(), so a copy of a pool copy still reaches the object that carries the
    // sources.
    mHost = _soundPlay.Host();
    // Set before the player is attached, so a later Awake returns at once and does not add a
    // second source.
    mSetUp = true;
    engine::AudioSource* source = AddSourceTo(mHost.get(), "복사");
    InitSound(source, _soundPlay.Sound, _soundPlay.IsBGM, _soundPlay.IsPlay);
}

// References to the original's sources would make the clone play through the original object, so
// only their positions are stored, -1 where there is none. The slices start empty and mSetUp stays
// false, which leaves the rest to the clone's Awake. mRampInFractions travels with the ramp
// values: an UpscaleMax already turned from 80 into 0.8 must not be divided again.
SoundPlay::SoundPlay(const SoundPlay& _original, CloneTag)
    : engine::Behaviour(_original), Memo(_original.Memo), Sound(_original.Sound), IsBGM(_original.IsBGM),
      IsPlay(_original.IsPlay), AwakePlay(_original.AwakePlay), OnEnablePlay(_original.OnEnablePlay),
      isUpscale(_original.isUpscale), Volume(_original.Volume), UpscaleMax(_original.UpscaleMax),
      Upscale(_original.Upscale), sliceSound(_original.sliceSound.size()),
      mRampInFractions(_original.mRampInFractions) {
    const engine::GameObject* object = _original.gameObject();
    mCloneSourceIdx = SourceIndex(object, _original.audioPlayer.get());
    for (const ExportSound& slice : _original.sliceSound)
        mCloneSliceIdx.push_back(SourceIndex(object, slice.audioSource.get()));
}

SoundPlay::~SoundPlay() = default;

std::unique_ptr<engine::Component> SoundPlay::Clone() const {
    return std::unique_ptr<engine::Component>(new SoundPlay(*this, CloneTag{}));
}

SoundPlay* SoundPlay::CreateCopy(SoundPlay* _template) {
    if (!_template) return nullptr;
    engine::GameObject* host = _template->Host();
    if (!host) {
        engine::Log::Warning("[Dangerous] 사운드 복사: 원본에 오브젝트가 없습니다");
        return nullptr;
    }
    // Runs the public copy constructor, which adds the new source to this same object before the
    // player itself is attached.
    return host->AddComponent<SoundPlay>(*_template);
}

std::vector<engine::Ref<SoundPlay>> SoundPlay::CreatePool(SoundPlay* _template, int _num) {
    std::vector<engine::Ref<SoundPlay>> pool;
    for (int i = 0; i < _num; ++i)
        if (SoundPlay* copy = CreateCopy(_template)) pool.emplace_back(copy);
    return pool;
}

void SoundPlay::PlayPool(const std::vector<engine::Ref<SoundPlay>>& _pool, int& _last) {
    if (_pool.empty()) return;
    const int count = static_cast<int>(_pool.size());
    // With three copies _last runs 0, 1, 2, 0; a value outside the pool restarts at 0. It advances
    // even when the chosen copy is gone or muted.
    _last = (_last >= 0 && _last < count - 1) ? _last + 1 : 0;
    if (SoundPlay* player = _pool[static_cast<size_t>(_last)].get()) player->PlaySound();
}

engine::GameObject* SoundPlay::Host() const {
    // A pool copy has no object of its own while its constructor runs, so mHost stands in until it
    // is attached.
    if (engine::GameObject* own = gameObject()) return own;
    return mHost.get();
}

engine::AudioSource* SoundPlay::AddSourceTo(engine::GameObject* _host, const char* _why) const {
    if (!_host) {
        engine::Log::Warning(std::string("[Dangerous] 사운드 소스를 붙일 오브젝트가 없습니다 (") + _why + ")");
        return nullptr;
    }
    return _host->AddComponent<engine::AudioSource>();
}

bool SoundPlay::Muted() {
    if (!DataManager::IsAble()) return false;
    const DataManager* hub = DataManager::Instance();
    return hub->savePlayerData && hub->savePlayerData->muteSound;
}

void SoundPlay::Awake() {
    if (mSetUp) return;
    mSetUp = true;
    // Adding a source wakes this object again, which would run OnEnable before the source is ours.
    mInSetUp = true;
    // Only a clone has a stored position; for other players the index is -1 and a new source is
    // added.
    engine::AudioSource* source = SourceAt(gameObject(), mCloneSourceIdx);
    if (!source) source = AddSourceTo(gameObject(), "설정");
    InitSound(source, Sound, IsBGM, IsPlay);
    // Must follow InitSound, which settles Sound. Slice 3 covers 30 to 40 percent of the clip; the
    // slices are set to loop but do not start.
    if (!sliceSound.empty()) CreateLoopSound("sliceSound", 0, 10, true, false);
    mInSetUp = false;
    // Enables that arrived during set-up are replayed as a single call, now that audioPlayer is
    // bound.
    if (mEnableDuringSetUp) {
        mEnableDuringSetUp = false;
        OnEnable();
    }
}

void SoundPlay::OnEnable() {
    if (mInSetUp) {
        mEnableDuringSetUp = true;
        return;
    }
    if (OnEnablePlay) PlaySound();
}

void SoundPlay::InitSound(engine::AudioClipPtr _clip, bool _loop, bool _play) {
    engine::AudioSource* source = AddSourceTo(Host(), "InitSound");
    // Only the variant handed a source takes the clip as its own.
    engine::AudioClipPtr keep = Sound;
    // Sound has to be _clip during this call, because a play it starts is skipped while Sound is
    // empty; the earlier value goes back afterwards.
    InitSound(source, std::move(_clip), _loop, _play);
    Sound = std::move(keep);
}

void SoundPlay::InitSound(engine::AudioSource* _source, engine::AudioClipPtr _clip, bool _loop, bool _play) {
    // Copied before _clip is moved into the source below. With a null _source the settings are
    // still stored, and the play methods return early.
    Sound = _clip;
    audioPlayer = _source;
    if (_source) {
        _source->playOnAwake = AwakePlay;
        _source->SetClip(std::move(_clip));
        _source->SetVolume(Volume / 100.0f);
        _source->SetLoop(_loop);
    }
    // Once only: a second set-up (InitSelect) would otherwise shrink the ramp a hundredfold again.
    if (!mRampInFractions) {
        UpscaleMax /= 100.0f;
        Upscale /= 100.0f;
        mRampInFractions = true;
    }
    if (!_play) return;
    if (isUpscale)
        PlayLoopSound(UpscaleMax, Upscale);
    else
        PlaySound();
}

void SoundPlay::InitSelect(const SoundPlay& _soundPlay) {
    // Each call adds one more source and leaves the previous one in place. Volume, AwakePlay and
    // the ramp remain this player's own.
    engine::AudioSource* source = AddSourceTo(_soundPlay.Host(), "InitSelect");
    InitSound(source, _soundPlay.Sound, _soundPlay.IsBGM, _soundPlay.IsPlay);
}

void SoundPlay::PlaySound() {
    if (!Sound || !audioPlayer || Muted()) return;
    audioPlayer->Play();
}

void SoundPlay::PlayLoopSound(float _max, float _upScale) {
    if (!Sound || !audioPlayer || Muted()) return;
    engine::AudioSource* source = audioPlayer.get();
    // _max and _upScale are fractions of full volume, as InitSound leaves them. The climb starts
    // from the source's present volume, and the clip loops whatever IsBGM says.
    source->StartRoutine(SoundVolumeControl(audioPlayer, _max, _upScale), "SoundVolumeControl");
    source->SetLoop(true);
    source->Play();
}

void SoundPlay::PlayLoopSound() {
    if (!Sound || !audioPlayer || Muted()) return;
    audioPlayer->SetLoop(true);
    audioPlayer->Play();
}

engine::Routine SoundPlay::SoundVolumeControl(engine::Ref<engine::AudioSource> _source, float _max, float _upScale) {
    // From 0.2 to 0.8 in steps of 0.05 takes about 0.6 s. The last step may overshoot: 0.78
    // becomes 0.83. The source is tested again after the wait because it may be destroyed
    // meanwhile.
    while (_source && _source->volume() < _max) {
        co_await engine::Seconds(0.05f);
        if (!_source) co_return;
        const float before = _source->volume();
        _source->SetVolume(before + _upScale);
        // A step of 0 or less, or a ceiling above the source's full volume, would otherwise step forever.
        if (_source->volume() <= before) co_return;
    }
}

void SoundPlay::StopSound() {
    if (!Sound || !audioPlayer) return;
    audioPlayer->Stop();
}

void SoundPlay::SetSpeed(float _num) {
    if (!Sound || !audioPlayer) return;
    audioPlayer->SetPitch(_num);
}

void SoundPlay::CreateLoopSound(const std::string& _name, int _start, int _length, bool _loop, bool _play) {
    engine::GameObject* host = Host();
    if (!host) {
        engine::Log::Warning("[Dangerous] 사운드 자르기: 오브젝트가 없습니다");
        return;
    }
    // One clamp serves all slices of this call, so the whole clip is copied only once.
    CAudioClamp* clamp = host->AddComponent<CAudioClamp>();
    mAudioClamp = clamp;
    for (size_t i = 0; i < sliceSound.size(); ++i) {
        ExportSound& slice = sliceSound[i];
        const float start = static_cast<float>(_start) + static_cast<float>(i) * static_cast<float>(_length);
        slice.sound = clamp->CreateMyAudio(Sound, _name + std::to_string(i), start, static_cast<float>(_length));
        // Stored positions hold only while no source is added or removed ahead of them; without
        // one the slice gets a new source.
        engine::AudioSource* source = i < mCloneSliceIdx.size() ? SourceAt(host, mCloneSliceIdx[i]) : nullptr;
        if (!source) source = host->AddComponent<engine::AudioSource>();
        source->SetClip(slice.sound);
        source->SetVolume(Volume / 100.0f);
        source->playOnAwake = AwakePlay;
        source->SetLoop(_loop);
        slice.audioSource = source;
        if (_play) source->Play();
    }
}

void SoundPlay::PlaySliceSound(int _idx, bool _loop) {
    // Before CreateLoopSound has run, a valid index still finds an empty slice and the call does
    // nothing.
    if (_idx < 0 || _idx >= static_cast<int>(sliceSound.size())) return;
    ExportSound& slice = sliceSound[static_cast<size_t>(_idx)];
    if (!slice.sound || !slice.audioSource) return;
    slice.audioSource->SetLoop(_loop);
    slice.audioSource->Play();
}
