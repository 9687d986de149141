#pragma once
#include <vector>

namespace content {

// Writes the looping music: one piece per scene and era, stereo at 22.05 kHz (half the effects' rate: music
// is long, and that halves its memory). Stone plays drums and wooden marimba, the Middle Ages a flute over
// lute and strings, Modern times synthesizers over a drum machine; battle pieces are the fastest.
class MusicComposer {
public:
    static constexpr int kRate = 22050;
    enum Scene { Main = 0, Battle = 1, Income = 2, Title = 3, Loading = 4, SceneCount = 5 };

    struct Track {
        // Interleaved left, right.
        std::vector<float> stereo;
        float bpm = 0;
    };
    // The last sample leads into the first: notes still ringing at the end, and the echo, are folded back
    // onto the start, so the track loops without a seam. Out-of-range values fall back to 0.
    static Track Compose(int _scene, int _era);
};

} // namespace content
