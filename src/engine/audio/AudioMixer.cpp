#include "engine/audio/AudioMixer.h"
#include <SDL.h>
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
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

// Resampling by the clip's frequency and the pitch: clip frames per output frame.
double StepOf(const AudioVoice& _v) { return static_cast<double>(_v.clip->frequency()) / AudioMixer::kRate * _v.pitch; }

// What a voice does once its position has passed the clip's end: wraps when looping, else stops.
// Returns whether it plays on.
bool PassEnd(AudioVoice& _v, long _frames) {
    if (_v.loop) {
        _v.position = std::fmod(_v.position, static_cast<double>(_frames));
        return true;
    }
    _v.playing = false;
    _v.position = 0;
    return false;
}

void MixVoice(AudioVoice& _v, float* _out, int _frames, float _master) {
    const AudioClip& clip = *_v.clip;
    const long frames = clip.frames();
    if (frames <= 0) {
        _v.playing = false;
        return;
    }
    const double step = StepOf(_v);
    const float gain = _v.volume * _master;
    const float* samples = clip.samples().data();
    const size_t channels = static_cast<size_t>(clip.channels());
    const bool stereo = channels >= 2;
    const bool loop = _v.loop;
    // One clip sample of channel _c at frame _i, or 0 past the end (a looping clip wraps).
    auto at = [&](long _i, size_t _c) {
        if (_i >= frames) {
            if (!loop) return 0.0f;
            _i %= frames;
        }
        return samples[static_cast<size_t>(_i) * channels + _c];
    };
    for (int i = 0; i < _frames; ++i) {
        long idx = static_cast<long>(_v.position);
        float frac = static_cast<float>(_v.position - static_cast<double>(idx));
        float l0 = at(idx, 0), l1 = at(idx + 1, 0);
        float left = l0 + (l1 - l0) * frac, right = left;
        if (stereo) {
            float r0 = at(idx, 1), r1 = at(idx + 1, 1);
            right = r0 + (r1 - r0) * frac;
        }
        _out[2 * i] += left * gain;
        _out[2 * i + 1] += right * gain;
        _v.position += step;
        if (_v.position >= static_cast<double>(frames) && !PassEnd(_v, frames)) return;
    }
}

// The power of two of a positive finite value's lowest set bit.
int LowestBitExponent(double _v) {
    int e = 0;
    const double m = std::frexp(_v, &e); // _v = m * 2^e, 0.5 <= m < 1
    const auto bits = static_cast<uint64_t>(std::ldexp(m, 53));
    return e - 53 + std::countr_zero(bits);
}

// Moves a voice on by _frames output frames exactly as MixVoice does, without reading a sample. While the
// position and the step lie on one grid of 2^e and every sum stays below 2^52 of it, each of MixVoice's additions
// is exact, so k of them are position + k * step in whole grid units, worked out at once; otherwise it steps.
void AdvanceVoice(AudioVoice& _v, int _frames) {
    const long frames = _v.clip->frames();
    if (frames <= 0) {
        _v.playing = false;
        return;
    }
    const double step = StepOf(_v);
    const double end = static_cast<double>(frames);
    int left = _frames;
    while (left > 0) {
        bool exact = step > 0 && std::isfinite(step) && _v.position >= 0 && _v.position < end;
        int e = 0;
        if (exact) {
            e = LowestBitExponent(step);
            if (_v.position > 0) e = std::min(e, LowestBitExponent(_v.position));
            // The largest sum reached is below end + step.
            exact = std::ldexp(end + step, -e) < 0x1p52;
        }
        if (!exact) {
            for (; left > 0; --left) {
                _v.position += step;
                if (_v.position >= end && !PassEnd(_v, frames)) return;
            }
            return;
        }
        const auto p = static_cast<int64_t>(std::ldexp(_v.position, -e));
        const auto s = static_cast<int64_t>(std::ldexp(step, -e));
        const double endUnits = std::ldexp(end, -e); // the end need not lie on the grid
        // The first k with p + k * s at or past the end.
        int64_t k = std::max<int64_t>((static_cast<int64_t>(endUnits) - p) / s, 1);
        while (static_cast<double>(p + k * s) < endUnits)
            ++k;
        while (k > 1 && static_cast<double>(p + (k - 1) * s) >= endUnits)
            --k;
        if (k > left) {
            _v.position = std::ldexp(static_cast<double>(p + left * s), e);
            return;
        }
        _v.position = std::ldexp(static_cast<double>(p + k * s), e);
        left -= static_cast<int>(k);
        if (!PassEnd(_v, frames)) return;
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
    // Nobody hears the mix: the voices only move on, as mixing would move them.
    auto lock = Lock();
    for (auto& v : s.voices)
        if (v->playing && v->clip) AdvanceVoice(*v, frames);
    std::erase_if(s.voices, [](const std::shared_ptr<AudioVoice>& _v) { return !_v->playing; });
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
