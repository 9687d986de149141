/*
 * Builds sound clips, either from finished samples or from a generator that runs on first use.
 * Both factories repair the format before constructing, because later code divides by the channel
 * count and the frequency. A lazy clip goes through Make once, when samples() finds mReady false;
 * Cut copies a range of an existing clip into a new one.
 */
#include "engine/audio/AudioClip.h"
#include <algorithm>
#include "engine/util/Log.h"

namespace engine {

// mReady keeps its default of true here, so samples() never calls Make for such a clip.
AudioClip::AudioClip(std::string _name, std::vector<float> _samples, int _channels, int _frequency)
    : mName(std::move(_name)), mSamples(std::move(_samples)), mChannels(_channels), mFrequency(_frequency) {}

AudioClip::AudioClip(std::string _name, int _channels, int _frequency, Generator _make)
    : mName(std::move(_name)), mChannels(_channels), mFrequency(_frequency), mMake(std::move(_make)), mReady(false) {}

namespace {

// Takes both values by reference so that the caller builds the clip with the repaired ones. It
// must run before DropPartialFrame, which takes a remainder by the channel count.
void CheckFormat(const std::string& _name, int& _channels, int& _frequency) {
    if (_channels < 1) {
        Log::Error("[Audio] clip \"" + _name + "\": channel count " + std::to_string(_channels) + ", using 1");
        _channels = 1;
    }
    if (_frequency <= 0) {
        Log::Error("[Audio] clip \"" + _name + "\": frequency " + std::to_string(_frequency) + ", using 44100");
        _frequency = 44100;
    }
}

void DropPartialFrame(const std::string& _name, std::vector<float>& _samples, int _channels) {
    // With 7 samples in stereo, 7 - 7 % 2 leaves 6, which is three whole frames.
    size_t whole = _samples.size() - _samples.size() % static_cast<size_t>(_channels);
    if (whole != _samples.size()) {
        Log::Warning("[Audio] clip \"" + _name + "\": sample count is not whole frames, dropping the last part");
        _samples.resize(whole);
    }
}

} // namespace

AudioClipPtr AudioClip::Create(std::string _name, std::vector<float> _samples, int _channels, int _frequency) {
    CheckFormat(_name, _channels, _frequency);
    DropPartialFrame(_name, _samples, _channels);
    return std::make_shared<const AudioClip>(std::move(_name), std::move(_samples), _channels, _frequency);
}

AudioClipPtr AudioClip::CreateLazy(std::string _name, int _channels, int _frequency, Generator _make) {
    CheckFormat(_name, _channels, _frequency);
    if (!_make) {
        Log::Error("[Audio] clip \"" + _name + "\": no generator, giving an empty clip");
        return Create(std::move(_name), {}, _channels, _frequency);
    }
    return std::make_shared<const AudioClip>(std::move(_name), _channels, _frequency, std::move(_make));
}

// Runs once, whichever thread asks first; the others wait for it.
void AudioClip::Make() const {
    // If the generator throws, call_once leaves the flag unset and the next call tries again. The
    // generator must not ask this same clip for its samples, as that would enter call_once again
    // from inside.
    std::call_once(mOnce, [this] {
        std::vector<float> made = mMake();
        // Frees whatever the generator captured; it is not needed after this one run.
        mMake = nullptr;
        DropPartialFrame(mName, made, mChannels);
        mSamples = std::move(made);
        // Must stay last: the release store pairs with the acquire load in samples(), so a thread
        // that sees true also sees the finished vector.
        mReady.store(true, std::memory_order_release);
    });
}

AudioClipPtr AudioClip::Cut(const AudioClipPtr& _source, int _startFrame, int _frameCount, std::string _name) {
    if (!_source) {
        Log::Error("[Audio] Cut \"" + _name + "\": no source clip, giving an empty clip");
        return Create(std::move(_name), {}, 1, 44100);
    }
    // Asking a lazy source for its frames makes its samples here, on the calling thread.
    const int total = _source->frames();
    int start = _startFrame, count = _frameCount;
    // The count is compared with what remains rather than added to start, which could overflow an
    // int. With 100 frames, 90+20 fails as 20 > 10 and is clamped to 90+10.
    if (start < 0 || count < 0 || start > total || count > total - std::max(0, std::min(start, total))) {
        start = std::clamp(start, 0, total);
        count = std::clamp(count, 0, total - start);
        Log::Warning("[Audio] Cut \"" + _name + "\": frames " + std::to_string(_startFrame) + "+" +
                     std::to_string(_frameCount) + " outside the " + std::to_string(total) + " frames of \"" +
                     _source->name() + "\", clamped to " + std::to_string(start) + "+" + std::to_string(count));
    }
    const size_t ch = static_cast<size_t>(_source->channels());
    // Samples are interleaved, so frame 10 of a stereo clip begins at sample 20.
    auto first = _source->samples().begin() + static_cast<std::ptrdiff_t>(static_cast<size_t>(start) * ch);
    std::vector<float> part(first, first + static_cast<std::ptrdiff_t>(static_cast<size_t>(count) * ch));
    return Create(std::move(_name), std::move(part), _source->channels(), _source->frequency());
}

} // namespace engine
