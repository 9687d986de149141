#include "engine/audio/AudioClip.h"
#include <algorithm>
#include "engine/util/Log.h"

namespace engine {

AudioClip::AudioClip(std::string _name, std::vector<float> _samples, int _channels, int _frequency)
    : mName(std::move(_name)), mSamples(std::move(_samples)), mChannels(_channels), mFrequency(_frequency) {}

AudioClipPtr AudioClip::Create(std::string _name, std::vector<float> _samples, int _channels, int _frequency) {
    if (_channels < 1) {
        Log::Error("[Audio] clip \"" + _name + "\": channel count " + std::to_string(_channels) + ", using 1");
        _channels = 1;
    }
    if (_frequency <= 0) {
        Log::Error("[Audio] clip \"" + _name + "\": frequency " + std::to_string(_frequency) + ", using 44100");
        _frequency = 44100;
    }
    size_t whole = _samples.size() - _samples.size() % static_cast<size_t>(_channels);
    if (whole != _samples.size()) {
        Log::Warning("[Audio] clip \"" + _name + "\": sample count is not whole frames, dropping the last part");
        _samples.resize(whole);
    }
    return std::make_shared<const AudioClip>(std::move(_name), std::move(_samples), _channels, _frequency);
}

AudioClipPtr AudioClip::Cut(const AudioClipPtr& _source, int _startFrame, int _frameCount, std::string _name) {
    if (!_source) {
        Log::Error("[Audio] Cut \"" + _name + "\": no source clip, giving an empty clip");
        return Create(std::move(_name), {}, 1, 44100);
    }
    const int total = _source->frames();
    int start = _startFrame, count = _frameCount;
    if (start < 0 || count < 0 || start > total || count > total - std::max(0, std::min(start, total))) {
        start = std::clamp(start, 0, total);
        count = std::clamp(count, 0, total - start);
        Log::Warning("[Audio] Cut \"" + _name + "\": frames " + std::to_string(_startFrame) + "+" +
                     std::to_string(_frameCount) + " outside the " + std::to_string(total) + " frames of \"" +
                     _source->name() + "\", clamped to " + std::to_string(start) + "+" + std::to_string(count));
    }
    const size_t ch = static_cast<size_t>(_source->channels());
    auto first = _source->samples().begin() + static_cast<std::ptrdiff_t>(static_cast<size_t>(start) * ch);
    std::vector<float> part(first, first + static_cast<std::ptrdiff_t>(static_cast<size_t>(count) * ch));
    return Create(std::move(_name), std::move(part), _source->channels(), _source->frequency());
}

} // namespace engine
