#pragma once
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioClip;
using AudioClipPtr = std::shared_ptr<const AudioClip>;

// Sound data: float samples, channels interleaved (one frame = one sample per channel).
// Immutable once made, so the mixer thread may read it while the game thread holds it too.
class AudioClip {
public:
    // Bad channel counts (< 1) become 1 and bad frequencies (<= 0) 44100, with a log line;
    // a trailing partial frame is dropped.
    static AudioClipPtr Create(std::string _name, std::vector<float> _samples, int _channels, int _frequency);
    // A clip of _frameCount whole frames of _source from _startFrame on, with the source's channels and
    // frequency. The range is clamped to the source (a log line says so); a missing source gives an
    // empty clip.
    static AudioClipPtr Cut(const AudioClipPtr& _source, int _startFrame, int _frameCount, std::string _name = "");

    const std::string& name() const { return mName; }
    int channels() const { return mChannels; }
    int frequency() const { return mFrequency; }
    int frames() const { return static_cast<int>(mSamples.size() / static_cast<size_t>(mChannels)); }
    // Seconds at pitch 1.
    float length() const { return static_cast<float>(frames()) / static_cast<float>(mFrequency); }
    const std::vector<float>& samples() const { return mSamples; }

    AudioClip(std::string _name, std::vector<float> _samples, int _channels, int _frequency);

private:
    std::string mName;
    std::vector<float> mSamples;
    int mChannels = 1;
    int mFrequency = 44100;
};

} // namespace engine
