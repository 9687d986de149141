#pragma once
#include <functional>
#include <map>
#include <string>
#include <vector>
#include "engine/anim/AnimationClip.h"
#include "engine/core/Component.h"

namespace engine {

// Plays the named sequences of a clip template on its object: once or looping, at a play rate,
// with a tint and a draw order. Advances in the Animation phase with game time (or real time
// when useRealTime) and draws in the Render phase.
class AnimationClipPlayer : public Cloneable<AnimationClipPlayer, Component> {
public:
    enum class LoopMode { Once, Loop };
    using Listener = std::function<void()>;

    AnimationClipPlayer();
    explicit AnimationClipPlayer(const std::string& _template);
    // A copy keeps the look and the play state, not the listeners (they belong to the original).
    AnimationClipPlayer(const AnimationClipPlayer& _other);
    AnimationClipPlayer& operator=(const AnimationClipPlayer&) = delete;
    ~AnimationClipPlayer() override;

    bool SetTemplate(const std::string& _template);
    const std::string& templateName() const { return mTemplateName; }

    // Starts a sequence from its first frame, with the sequence's own loop setting or the given one.
    // An unknown name is an error line and changes nothing.
    bool Play(const std::string& _sequence);
    bool Play(const std::string& _sequence, LoopMode _mode);
    // Resumes the current sequence where it stands (from the start if it had finished).
    void Play();
    // Holds the current frame.
    void Stop();
    // Back to frame 0 of the current sequence, playing or not; fires Rewind.
    void Rewind();

    bool IsPlaying() const { return mPlaying; }
    const std::string& currentSequence() const { return mSequence; }
    LoopMode loopMode() const { return mLoopMode; }
    // Takes effect on the running sequence: a loop set to once stops at the end of this pass.
    void SetLoopMode(LoopMode _mode) { mLoopMode = _mode; }
    float time() const { return static_cast<float>(mTime); }
    float duration() const { return mDuration; }
    float normalizedTime() const;

    float rateScale = 1; // play rate
    Color tint = Color::white();
    int sortingOrder = 0;
    bool enabled = true; // drawn only when enabled
    bool useRealTime = false;

    // A once-played sequence reached its end (once per play).
    int AddStoppedListener(Listener _listener);
    void RemoveStoppedListener(int _id);
    // A looping sequence wrapped to its start, or the clip was rewound.
    int AddRewindListener(Listener _listener);
    void RemoveRewindListener(int _id);

    void Advance(float _dt);
    void Draw(const CameraView& _view) const;

    static void AdvanceAll();
    static void DrawAll(const CameraView& _view);

private:
    // One frame serves a whole pass: the view and its scale are set once (PassFrame), each clip fills in its own
    // object, sequence, time, tint and order.
    static ClipFrame PassFrame(const CameraView& _view);
    void Draw(ClipFrame& _frame) const;
    // What Advance does when the sequence reaches its end: stop or wrap, and tell the listeners.
    void ReachEnd();
    static std::vector<AnimationClipPlayer*>& All();
    void Fire(std::map<int, Listener>& _listeners);

    std::string mTemplateName;
    ClipTemplatePtr mTemplate;
    std::string mSequence;
    float mDuration = 1;
    double mTime = 0;
    LoopMode mLoopMode = LoopMode::Loop;
    bool mPlaying = false;
    std::map<int, Listener> mStopped;
    std::map<int, Listener> mRewind;
    int mNextListener = 1;
};

} // namespace engine
