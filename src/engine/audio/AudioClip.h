#pragma once
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

class AudioClip;
using AudioClipPtr = std::shared_ptr<const AudioClip>;

// Sound data: float samples, channels interleaved (one frame = one sample per channel).
// Immutable once made, so the mixer thread may read it while the game thread holds it too. A lazy clip makes
// its samples on first use (frames(), length() or samples(), whichever comes first) and keeps them.
class AudioClip {
public:
    using Generator = std::function<std::vector<float>()>;

    // Bad channel counts (< 1) become 1 and bad frequencies (<= 0) 44100, with a log line;
    // a trailing partial frame is dropped.
    static AudioClipPtr Create(std::string _name, std::vector<float> _samples, int _channels, int _frequency);
    // A clip of _frameCount whole frames of _source from _startFrame on, with the source's channels and
    // frequency. The range is clamped to the source (a log line says so); a missing source gives an
    // empty clip.
    static AudioClipPtr Cut(const AudioClipPtr& _source, int _startFrame, int _frameCount, std::string _name = "");
    // A clip whose samples _make gives when first needed, checked as Create checks them. A missing
    // generator gives an empty clip.
    static AudioClipPtr CreateLazy(std::string _name, int _channels, int _frequency, Generator _make);

    const std::string& name() const { return mName; }
    int channels() const { return mChannels; }
    int frequency() const { return mFrequency; }
    int frames() const { return static_cast<int>(samples().size() / static_cast<size_t>(mChannels)); }
    // Seconds at pitch 1.
    float length() const { return static_cast<float>(frames()) / static_cast<float>(mFrequency); }
    const std::vector<float>& samples() const {
        if (!mReady.load(std::memory_order_acquire)) Make();
        return mSamples;
    }
    // True once the samples exist (always for a clip that is not lazy).
    bool isMade() const { return mReady.load(std::memory_order_acquire); }

    AudioClip(std::string _name, std::vector<float> _samples, int _channels, int _frequency);
    AudioClip(std::string _name, int _channels, int _frequency, Generator _make);

private:
    void Make() const;

    std::string mName;
    mutable std::vector<float> mSamples;
    int mChannels = 1;
    int mFrequency = 44100;
    mutable Generator mMake;
    mutable std::once_flag mOnce;
    mutable std::atomic<bool> mReady{true};
};

} // namespace engine
