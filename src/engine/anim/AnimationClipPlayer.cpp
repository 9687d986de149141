/*
 * Moves clip time forward and hands each visible clip's state to its template's drawer. Each
 * player enters itself in one shared list when constructed, and the first one also installs the
 * Animation and Render steps that walk this list. AdvanceAll moves the time and fires listeners at
 * a sequence's end; DrawAll then draws from the resulting state. A player needs a template before
 * Play can find a sequence, and listeners may create or destroy players during AdvanceAll because
 * the list keeps its indexes until the pass is over.
 */
#include "engine/anim/AnimationClipPlayer.h"
#include <algorithm>
#include <cmath>
#include <memory>
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/render/RenderSystems.h"
#include "engine/time/Time.h"
#include "engine/util/Log.h"
#include "engine/util/Prefetch.h"

namespace engine {

namespace {
bool sClipsInstalled = false;

// Lives inside the registered steps; Application::Reset destroying them re-arms the install.
struct ClipInstallGuard {
    // Both steps hold the same guard, so the flag clears when the last of them is destroyed, and
    // the next player constructed installs them again.
    ~ClipInstallGuard() { sClipsInstalled = false; }
};

void InstallClipSystems() {
    // the world systems also start each frame with an empty draw list
    RenderSystems::Install();
    if (sClipsInstalled) return;
    sClipsInstalled = true;
    auto guard = std::make_shared<ClipInstallGuard>();
    Application::AddSystem(Application::Phase::Animation, [guard] { AnimationClipPlayer::AdvanceAll(); });
    Application::AddSystem(Application::Phase::Render, [guard] { AnimationClipPlayer::DrawAll(CameraView::Main()); });
}

// Float time steps of 1/60 s must land exactly on a sequence's end.
constexpr double kEndSlack = 1e-5;

// While a pass walks the list, a clip that goes leaves a hole there instead, closed after the pass.
int sPasses = 0;
// Set by the destructor during a pass and cleared by AdvanceAll once the null entries are gone.
bool sHoles = false;
// A count, not a flag: if a pass starts inside another, the end of the inner one must not allow
// the list to shrink under the outer one.
struct PassScope {
    PassScope() { ++sPasses; }
    ~PassScope() { --sPasses; }
};

// Asks a few clips ahead for the clip (what a pass reads of it spans three cache lines), then for its
// object.
void PrefetchAhead(const std::vector<AnimationClipPlayer*>& _all, size_t _i) {
    // The bounds test covers the last eight entries, the null test covers holes.
    if (_i + 8 < _all.size() && _all[_i + 8]) {
        const char* p = reinterpret_cast<const char*>(_all[_i + 8]);
        Prefetch(p);
        Prefetch(p + 64);
        Prefetch(p + 128);
    }
    if (_i + 4 < _all.size() && _all[_i + 4])
        if (GameObject* go = _all[_i + 4]->gameObject()) go->PrefetchHot();
}
} // namespace

std::vector<AnimationClipPlayer*>& AnimationClipPlayer::All() {
    static std::vector<AnimationClipPlayer*> all;
    return all;
}

AnimationClipPlayer::AnimationClipPlayer() {
    All().push_back(this);
    InstallClipSystems();
}

AnimationClipPlayer::AnimationClipPlayer(const std::string& _template) : AnimationClipPlayer() {
    SetTemplate(_template);
}

AnimationClipPlayer::AnimationClipPlayer(const AnimationClipPlayer& _o)
    : Cloneable<AnimationClipPlayer, Component>(), rateScale(_o.rateScale), tint(_o.tint),
      sortingOrder(_o.sortingOrder), enabled(_o.enabled), useRealTime(_o.useRealTime), mTemplateName(_o.mTemplateName),
      mTemplate(_o.mTemplate), mSequence(_o.mSequence), mDuration(_o.mDuration), mTime(_o.mTime),
      mLoopMode(_o.mLoopMode), mPlaying(_o.mPlaying) {
    // This constructor does not delegate to the default one, so the copy has to enter itself in
    // the list.
    All().push_back(this);
    InstallClipSystems();
}

AnimationClipPlayer::~AnimationClipPlayer() {
    auto& all = All();
    if (sPasses > 0) {
        // Erasing here would shift later entries down, and the running pass would skip the next
        // clip.
        std::replace(all.begin(), all.end(), this, static_cast<AnimationClipPlayer*>(nullptr));
        sHoles = true;
        return;
    }
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

bool AnimationClipPlayer::SetTemplate(const std::string& _template) {
    // Looked up before anything changes, so an unknown name leaves the current template and
    // sequence in place.
    ClipTemplatePtr t = ClipLibrary::Get(_template);
    if (!t) return false;
    mTemplateName = _template;
    mTemplate = std::move(t);
    // The old name may not exist in the new template. With no sequence set, Advance does nothing
    // until the next Play.
    mSequence.clear();
    mTime = 0;
    mPlaying = false;
    return true;
}

bool AnimationClipPlayer::Play(const std::string& _sequence) {
    const ClipSequence* seq = mTemplate ? mTemplate->Find(_sequence) : nullptr;
    // An unknown name also passes Loop, but the overload below rejects it before the mode is
    // stored.
    return Play(_sequence, seq && !seq->looping ? LoopMode::Once : LoopMode::Loop);
}

bool AnimationClipPlayer::Play(const std::string& _sequence, LoopMode _mode) {
    const ClipSequence* seq = mTemplate ? mTemplate->Find(_sequence) : nullptr;
    if (!seq) {
        Log::Error("[Error] Clip '" + mTemplateName + "' has no sequence '" + _sequence + "'");
        return false;
    }
    mSequence = seq->name;
    mDuration = seq->duration;
    mLoopMode = _mode;
    mTime = 0;
    mPlaying = true;
    return true;
}

void AnimationClipPlayer::Play() {
    if (mSequence.empty()) {
        if (!mTemplate || mTemplate->sequences.empty()) return;
        Play(mTemplate->sequences.front().name);
        return;
    }
    // With a duration of 0.5 s, a clip that finished at 0.5 starts over, while one stopped at 0.2
    // goes on from 0.2.
    if (mTime + kEndSlack >= mDuration) mTime = 0;
    mPlaying = true;
}

void AnimationClipPlayer::Stop() { mPlaying = false; }

void AnimationClipPlayer::Rewind() {
    // mPlaying is left alone: a finished clip goes back to its first frame and stays stopped.
    mTime = 0;
    Fire(mRewind);
}

float AnimationClipPlayer::normalizedTime() const {
    if (mDuration <= 0) return 0;
    return static_cast<float>(std::clamp(mTime / mDuration, 0.0, 1.0));
}

int AnimationClipPlayer::AddStoppedListener(Listener _listener) {
    // Both listener lists draw from this counter, so an id is unique within the player. The maps
    // are ordered by id, which makes listeners run in the order they were added.
    int id = mNextListener++;
    mStopped[id] = std::move(_listener);
    return id;
}
void AnimationClipPlayer::RemoveStoppedListener(int _id) { mStopped.erase(_id); }

int AnimationClipPlayer::AddRewindListener(Listener _listener) {
    int id = mNextListener++;
    mRewind[id] = std::move(_listener);
    return id;
}
void AnimationClipPlayer::RemoveRewindListener(int _id) { mRewind.erase(_id); }

void AnimationClipPlayer::Fire(std::map<int, Listener>& _listeners) {
    // a listener may unsubscribe itself or others while we call them
    auto snapshot = _listeners;
    // The count test skips a listener that an earlier one has just removed. One added during the
    // round is not in the snapshot and waits for the next Fire.
    for (auto& [id, fn] : snapshot)
        if (_listeners.count(id) && fn) fn();
}

void AnimationClipPlayer::Advance(float _dt) {
    if (!mPlaying || mSequence.empty()) return;
    double step = static_cast<double>(_dt) * rateScale;
    // A zero, negative or NaN step leaves the time where it is, so a negative rateScale holds the
    // clip and does not play it backwards.
    if (!(step > 0) || !std::isfinite(step)) return;
    mTime += step;
    if (mTime + kEndSlack < mDuration) return;
    ReachEnd();
}

void AnimationClipPlayer::ReachEnd() {
    if (mLoopMode == LoopMode::Once) {
        // Set exactly to the end so normalizedTime gives 1 and the last frame stays up. The state
        // is settled before the listeners run, so a Play called from one of them is not
        // overwritten.
        mTime = mDuration;
        mPlaying = false;
        Fire(mStopped);
        return;
    }
    // a long step can pass several loops; a listener may start another sequence meanwhile
    std::string sequence = mSequence;
    // At duration 0.5 a time of 1.2 wraps twice, leaves 0.2 and fires Rewind twice. The slack can
    // accept a time just short of the end, hence the clamp to 0. The limit of 1000 bounds the work
    // when a step is huge compared with the duration.
    int wraps = 0;
    while (mTime + kEndSlack >= mDuration && wraps < 1000) {
        mTime = std::max(0.0, mTime - mDuration);
        ++wraps;
    }
    if (wraps >= 1000) mTime = 0;
    // The remaining calls are dropped once a listener stops the clip or switches to another
    // sequence.
    for (int i = 0; i < wraps && mPlaying && mSequence == sequence; ++i)
        Fire(mRewind);
}

void AnimationClipPlayer::Draw(const CameraView& _view) const {
    ClipFrame frame = PassFrame(_view);
    Draw(frame);
}

ClipFrame AnimationClipPlayer::PassFrame(const CameraView& _view) {
    ClipFrame frame;
    frame.view = _view;
    frame.mPlaced.ppu = _view.pixelsPerUnit();
    // Placed does not copy this flag, so a copied frame falls back to placing each sprite
    // separately.
    frame.mPlaced.keep = true;
    return frame;
}

void AnimationClipPlayer::Draw(ClipFrame& _frame) const {
    GameObject* go = gameObject();
    if (!enabled || !mTemplate || !mTemplate->drawer || !go || !go->activeInHierarchy()) return;
    _frame.gameObject = go;
    _frame.transform = go->transform();
    // Before the first Play a clip shows its template's first sequence at time 0. Both choices are
    // stored strings, so the view never refers to a temporary.
    _frame.sequence =
        mSequence.empty() && !mTemplate->sequences.empty() ? mTemplate->sequences.front().name : mSequence;
    _frame.normalizedTime = normalizedTime();
    _frame.tint = tint;
    _frame.sortingOrder = sortingOrder;
    // The frame is shared by the whole pass, and without this reset the clip would be drawn with
    // the previous clip's world map.
    _frame.mPlaced.done = false;
    mTemplate->drawer(_frame);
}

void AnimationClipPlayer::AdvanceAll() {
    // Listeners may make or destroy clips: the ones made meanwhile wait for the next frame, the ones
    // destroyed leave holes that are skipped.
    auto& all = All();
    {
        PassScope pass;
        // Fixed before the loop so clips added by listeners are left out. Indexes are used because
        // an added clip may reallocate the list.
        const size_t count = all.size();
        for (size_t i = 0; i < count; ++i) {
            PrefetchAhead(all, i);
            AnimationClipPlayer* p = all[i];
            if (!p) continue;
            GameObject* go = p->gameObject();
            // Clips on inactive objects keep their time. The enabled flag is not tested here, so a
            // disabled clip still advances and fires listeners unseen.
            if (!go || !go->activeInHierarchy()) continue;
            p->Advance(p->useRealTime ? Time::unscaledDeltaTime : Time::deltaTime);
        }
    }
    // Only the outermost pass closes the holes, since an outer loop would still be using its
    // indexes.
    if (sPasses == 0 && sHoles) {
        all.erase(std::remove(all.begin(), all.end(), nullptr), all.end());
        sHoles = false;
    }
}

void AnimationClipPlayer::DrawAll(const CameraView& _view) {
    const auto& all = All();
    // Each Draw overwrites the per-clip fields, so the view and its scale are set once for the
    // whole list.
    ClipFrame frame = PassFrame(_view);
    for (size_t i = 0; i < all.size(); ++i) {
        PrefetchAhead(all, i);
        if (all[i]) all[i]->Draw(frame);
    }
}

} // namespace engine
