#include "engine/audio/AudioMixer.h"
#include <SDL.h>
#include <algorithm>
#include <cmath>
#include <cstring>
#include "engine/core/FrameHook.h"
#include "engine/time/Time.h"
#include "engine/util/Log.h"

namespace engine {

namespace {
// Leaked on purpose: the SDL thread may still call in while statics are torn down at exit.
struct MixerState {
    std::mutex mutex;
    std::vector<std::shared_ptr<AudioVoice>> voices;
    float master = 1;
    SDL_AudioDeviceID device = 0;
    bool initedSubsystem = false;
    double carry = 0; // fraction of an output frame left from the last frame-driven step
    std::vector<float> scratch;
};
MixerState& State() {
    static MixerState* s = new MixerState();
    return *s;
}

FrameHook& Hook() {
    static FrameHook* hook = new FrameHook(
        Application::Phase::Render, []() { AudioMixer::AdvanceWithoutDevice(Time::unscaledDeltaTime); },
        []() { State().carry = 0; });
    return *hook;
}

void Callback(void*, Uint8* _stream, int _len) {
    auto* out = reinterpret_cast<float*>(_stream);
    int frames = _len / static_cast<int>(sizeof(float) * AudioMixer::kChannels);
    std::memset(_stream, 0, static_cast<size_t>(_len));
    AudioMixer::Mix(out, frames);
}

// One clip sample of channel _c at frame _i, or 0 past the end (a looping clip wraps).
inline float SampleAt(const AudioClip& _clip, long _i, int _c, bool _loop) {
    const long frames = _clip.frames();
    if (_i >= frames) {
        if (!_loop) return 0;
        _i %= frames;
    }
    return _clip.samples()[static_cast<size_t>(_i) * static_cast<size_t>(_clip.channels()) + static_cast<size_t>(_c)];
}

void MixVoice(AudioVoice& _v, float* _out, int _frames, float _master) {
    const AudioClip& clip = *_v.clip;
    const long frames = clip.frames();
    if (frames <= 0) {
        _v.playing = false;
        return;
    }
    // Resampling by the clip's frequency and the pitch, with linear interpolation.
    const double step = static_cast<double>(clip.frequency()) / AudioMixer::kRate * _v.pitch;
    const float gain = _v.volume * _master;
    const bool stereo = clip.channels() >= 2;
    for (int i = 0; i < _frames; ++i) {
        long idx = static_cast<long>(_v.position);
        float frac = static_cast<float>(_v.position - static_cast<double>(idx));
        float l0 = SampleAt(clip, idx, 0, _v.loop), l1 = SampleAt(clip, idx + 1, 0, _v.loop);
        float left = l0 + (l1 - l0) * frac, right = left;
        if (stereo) {
            float r0 = SampleAt(clip, idx, 1, _v.loop), r1 = SampleAt(clip, idx + 1, 1, _v.loop);
            right = r0 + (r1 - r0) * frac;
        }
        _out[2 * i] += left * gain;
        _out[2 * i + 1] += right * gain;
        _v.position += step;
        if (_v.position >= static_cast<double>(frames)) {
            if (_v.loop) {
                _v.position = std::fmod(_v.position, static_cast<double>(frames));
            } else {
                _v.playing = false;
                _v.position = 0;
                return;
            }
        }
    }
}
} // namespace

bool AudioMixer::Init(bool _allowDevice) {
    auto& s = State();
    if (s.device) return true;
    Install();
    if (!_allowDevice) {
        Log::Info("[Audio] no audio device (headless): frame-driven mixer");
        return false;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning(std::string("[Audio] audio init failed: ") + SDL_GetError() + "; frame-driven mixer");
        return false;
    }
    s.initedSubsystem = true;
    // The dummy driver plays in wall-clock time on its own thread; fixed-step runs need frame time.
    const char* driver = SDL_GetCurrentAudioDriver();
    if (driver && std::strcmp(driver, "dummy") == 0) {
        Log::Info("[Audio] dummy audio driver: frame-driven mixer");
        return false;
    }
    SDL_AudioSpec want{}, have{};
    want.freq = kRate;
    want.format = AUDIO_F32SYS;
    want.channels = kChannels;
    want.samples = 1024;
    want.callback = Callback;
    s.device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (!s.device) {
        Log::Warning(std::string("[Audio] no audio device: ") + SDL_GetError() + "; frame-driven mixer");
        return false;
    }
    SDL_PauseAudioDevice(s.device, 0);
    return true;
}

void AudioMixer::Shutdown() {
    auto& s = State();
    if (s.device) {
        SDL_CloseAudioDevice(s.device); // waits for the callback to finish
        s.device = 0;
    }
    {
        auto lock = Lock();
        for (auto& v : s.voices)
            v->playing = false;
        s.voices.clear();
    }
    if (s.initedSubsystem) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        s.initedSubsystem = false;
    }
}

bool AudioMixer::hasDevice() { return State().device != 0; }

std::unique_lock<std::mutex> AudioMixer::Lock() { return std::unique_lock<std::mutex>(State().mutex); }

void AudioMixer::Mix(float* _out, int _frames) {
    if (!_out || _frames <= 0) return;
    auto& s = State();
    auto lock = Lock();
    for (auto& v : s.voices)
        if (v->playing && v->clip) MixVoice(*v, _out, _frames, s.master);
    std::erase_if(s.voices, [](const std::shared_ptr<AudioVoice>& _v) { return !_v->playing; });
    for (int i = 0; i < _frames * kChannels; ++i)
        _out[i] = std::clamp(_out[i], -1.0f, 1.0f);
}

void AudioMixer::AdvanceWithoutDevice(float _seconds) {
    auto& s = State();
    if (s.device || !(_seconds > 0)) return;
    s.carry += static_cast<double>(_seconds) * kRate;
    // A hair of tolerance: 60 steps of 1/60 s make exactly one second of frames.
    int frames = static_cast<int>(std::floor(s.carry + 1e-4));
    if (frames <= 0) return;
    s.carry = std::max(0.0, s.carry - frames);
    s.scratch.assign(static_cast<size_t>(frames) * kChannels, 0.0f);
    Mix(s.scratch.data(), frames);
}

void AudioMixer::Add(const std::shared_ptr<AudioVoice>& _voice) {
    if (!_voice) return;
    Install();
    auto lock = Lock();
    auto& v = State().voices;
    if (std::find(v.begin(), v.end(), _voice) == v.end()) v.push_back(_voice);
}

void AudioMixer::Remove(const std::shared_ptr<AudioVoice>& _voice) {
    auto lock = Lock();
    auto& v = State().voices;
    std::erase(v, _voice);
}

int AudioMixer::PlayingCount() {
    auto lock = Lock();
    int n = 0;
    for (auto& v : State().voices)
        if (v->playing) ++n;
    return n;
}

void AudioMixer::SetMasterVolume(float _volume) {
    auto lock = Lock();
    State().master = std::isnan(_volume) ? 1.0f : std::clamp(_volume, 0.0f, 1.0f);
}

float AudioMixer::masterVolume() {
    auto lock = Lock();
    return State().master;
}

void AudioMixer::Install() { Hook().Ensure(); }

} // namespace engine
