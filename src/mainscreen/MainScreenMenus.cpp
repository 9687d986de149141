/*
 * Opens menu buttons as the player's progress allows, limits one kind of button to the main
 * screen, and folds the side columns in and out. A locked menu button tests itself again every
 * half second until IsOpen lets it through. The two fold columns share the press, the look and the
 * move routine in their base class; each side supplies only its tutorial hook and its list of
 * steps. In them downButton means unfolded and selects posBeforelist, while updateButton blocks
 * presses as the steps are started.
 */
#include "mainscreen/MainScreenMenus.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "hub/DataManager.h"
#include "hub/TutorialHandshake.h"
#include "mainscreen/PlayStateManager.h"
#include "save/CharactorInfoData.h"
#include "save/OrvantaInfoData.h"
#include "save/QuestInfoData.h"
#include "save/SavePlayerData.h"

namespace {

// An index past the end and an empty entry both give null, so a record with short lists reads as
// locked instead of failing.
template <class T> T* At(const std::vector<std::shared_ptr<T>>& _list, size_t _i) {
    return _i < _list.size() ? _list[_i].get() : nullptr;
}

} // namespace

// --- menu buttons that open by progress ---

OpenBtnActive::OpenBtnActive() { RegisterInvoke("UpdateBtn", &OpenBtnActive::UpdateBtn); }
OpenBtnActive::~OpenBtnActive() = default;

void OpenBtnActive::OnEnable() { UpdateBtn(); }

// Depends only on the record and, for PVP, one hub flag, so it can be asked before the game plays.
// No record, or a name without a case, means closed.
bool OpenBtnActive::IsOpen(BtnName _name) {
    const SavePlayerData* r = DataManager::IsAble() ? DataManager::Instance()->savePlayerData.get() : nullptr;
    if (!r) return false;
    const OrvantaInfoData* stone = At(r->orvantaList, 0);
    switch (_name) {
    case BtnName::BottomMainWarrior:
        return r->tutorialBattleStart;
    case BtnName::BottomBattleSkillItem:
        return r->tutorialMainItem;
    case BtnName::BottomMainOrvanta:
        return r->tutorialMainUpgrade;
    case BtnName::BottomSkillItem:
        return r->tutorialMainOrvatna;
    case BtnName::BottomMainOrvantaUpgradeWindow:
        return r->tutorialBattleItem;
    case BtnName::BottomMainAutoCreate:
        // Any one of the three automatic functions is enough.
        return r->autoCharactorCreate > 0 || r->autoCharactorCombine > 0 || r->autoDia > 0;
    case BtnName::RightMainBoss:
        return r->tutorialBattleBossStart;
    case BtnName::TopMainQuestMap:
        return r->tutorialBattleMapQuestStart;
    case BtnName::BottomMainRelic:
        return stone && stone->orvntaPieceHeightNum >= 2;
    case BtnName::BottomMainWarriorInHero:
        return stone && stone->madeHeightChacrtor >= 9;
    case BtnName::BottomMainWarriorInLegnedHero: {
        const QuestInfoData* q = At(r->questList, 3);
        return q && q->isClear;
    }
    case BtnName::BottomMainWarriorInRuneStone: {
        const CharactorInfoData* first = At(r->charactorStoneList, 0);
        // Looks at the first Stone charactor alone: upgrade 99 is closed, 100 is open.
        return first && first->upgrade >= 100;
    }
    case BtnName::RightMainDPS:
        // Strictly more: at exactly 360 the button is still closed.
        return r->playTime > 360;
    case BtnName::BagicTutorialEnd:
        return r->tutorialMainOrvatnaWindowOpen;
    case BtnName::RightMainPVP:
        return r->tutorialMainPvpStart || DataManager::Instance()->tutorialPvpOnView;
    }
    return false;
}

void OpenBtnActive::RetestLater() {
    // Drops a call still pending, so repeated tests leave one timer and not several. The name must
    // match the one registered in the constructor.
    CancelInvoke("UpdateBtn");
    Invoke("UpdateBtn", 0.5f);
}

void OpenBtnActive::UpdateBtn() {
    if (!DataManager::IsAble()) return;
    // While the scene is still being set up the record already says what is open: a locked button is hidden
    // before the first frame, and the test runs again once the game plays.
    if (!DataManager::Instance()->gamePlaying) {
        // Only locking happens at this stage; an open button is left as it stands. The PVP button
        // stays visible and merely stops taking presses.
        if (!IsOpen(btnName)) {
            PlayStateManager* play = DataManager::Instance()->playStateManager.get();
            if (btnName != BtnName::RightMainPVP)
                gameObject()->SetActive(false);
            else if (play && play->pvpMainBtn)
                play->pvpMainBtn->interactable = false;
        }
        RetestLater();
        return;
    }
    const bool open = IsOpen(btnName);
    // PVP is locked by interactable instead of being hidden, and its loading picture and text go
    // away once it opens.
    if (btnName == BtnName::RightMainPVP) {
        PlayStateManager* play = DataManager::Instance()->playStateManager.get();
        if (!play) return;
        if (open) {
            if (play->pvpLoadingBackImg) play->pvpLoadingBackImg->gameObject()->SetActive(false);
            if (play->pvpLoadingText) play->pvpLoadingText->gameObject()->SetActive(false);
            if (play->pvpMainBtn) play->pvpMainBtn->interactable = true;
        } else {
            if (play->pvpMainBtn) play->pvpMainBtn->interactable = false;
            RetestLater();
        }
        return;
    }
    gameObject()->SetActive(open);
    // A hidden button depends on this timer to appear. Once open it books no further test, so it
    // stays open until it is enabled again.
    if (!open) RetestLater();
}

// --- a button only for the main screen ---

OnlyPlayStateEnableButton::~OnlyPlayStateEnableButton() = default;

void OnlyPlayStateEnableButton::OnEnable() {
    // A button assigned beforehand is kept; the lookup only fills an empty reference.
    if (!Btn) Btn = gameObject()->GetComponent<engine::Button>();
    if (Btn && DataManager::IsAble())
        Btn->interactable = DataManager::Instance()->GetStageType() == StageCurrent::PlayMain;
}

// --- fold columns ---

FoldColumnButton::~FoldColumnButton() = default;
LeftUIButton::~LeftUIButton() = default;
RightUIButton::~RightUIButton() = default;

void FoldColumnButton::ShowLook() {
    const bool unfolded = downButton;
    if (mainImg) {
        DataManager::Instance()->ChangeBtnImg(mainImg.get(), unfolded ? OnButton2 : OnButton1,
                                              unfolded ? OffButton2 : OffButton1);
    }
    // The tap object shows only while the column is folded.
    if (tap) tap->SetActive(!unfolded);
}

void FoldColumnButton::ButtonDown() {
    // a press while the column moves counts for nothing, the tutorial's step included
    if (updateButton) return;
    TutorialHook();
    DataManager::Instance()->ClearPickingObject();
    // Flipped before the look and the routine, since ShowLook and Steps both read the new state.
    downButton = !downButton;
    ShowLook();
    StartRoutine(CalUpdateButton());
}

engine::Routine FoldColumnButton::CalUpdateButton() {
    updateButton = true;
    co_await engine::NextFrame();
    // The list is built once and lives through the waits. Each wait comes before its own step, so
    // they add up: three steps of 0.1 start at 0.1, 0.2 and 0.3 seconds.
    for (const Step& step : Steps()) {
        if (step.wait > 0) co_await engine::Seconds(step.wait);
        Tween(step);
    }
    co_await engine::NextFrame();
    // Released a frame after the last tween starts, not when it ends, so a new press can meet
    // tweens still running.
    updateButton = false;
}

void FoldColumnButton::Tween(const Step& _step) {
    engine::RectTransform* rt = _step.index < objectlist.size() ? objectlist[_step.index].get() : nullptr;
    if (!rt) return;
    // Ends a move still under way, so that two tweens do not pull the same object to different
    // places.
    engine::Tweens::Kill(rt);
    engine::DOAnchorPos(rt, _step.to, kMoveTime).SetEase(engine::Ease::InOutBack);
    if (_step.turn) {
        // The turn runs on the transform and the move on the RectTransform, so each needs its own
        // kill.
        engine::Tweens::Kill(rt->transform());
        engine::DORotate(rt->transform(), _step.rotation, kMoveTime).SetEase(engine::Ease::InOutBack);
    }
}

void LeftUIButton::TutorialHook() { tutorialhandshake::LeftButton(); }

std::vector<FoldColumnButton::Step> LeftUIButton::Steps() const {
    std::vector<Step> steps;
    // The shorter of the two lists sets the number of steps. Unfolding waits kStagger before each
    // object; folding has no wait, so the objects leave together.
    const std::vector<engine::Vector2>& to = downButton ? posBeforelist : posAfterlist;
    for (size_t i = 0; i < objectlist.size() && i < to.size(); ++i)
        steps.push_back({downButton ? kStagger : 0, i, to[i], false, {}});
    return steps;
}

void RightUIButton::Start() {
    if (!DataManager::IsAble()) return;
    DataManager* hub = DataManager::Instance();
    const GameMode m = hub->gameMode;
    // In battle the column is hidden for these four modes only; other modes keep it.
    if (hub->GetStageType() == StageCurrent::PlayBattle &&
        (m == GameMode::Bagic || m == GameMode::Pvp || m == GameMode::Boss || m == GameMode::Quest))
        gameObject()->SetActive(false);
}

void RightUIButton::TutorialHook() { tutorialhandshake::RightButton(); }

std::vector<FoldColumnButton::Step> RightUIButton::Steps() const {
    std::vector<Step> steps;
    const size_t n = objectlist.size();
    for (size_t k = 0; k < n; ++k) {
        // unfolding goes down the list, folding back up it
        const size_t i = downButton ? k : n - 1 - k;
        const std::vector<engine::Vector2>& to = downButton ? posBeforelist : posAfterlist;
        // Skips instead of stopping, because folding begins at the high end: with 4 objects and 3
        // positions, index 3 is passed over and 2, 1 and 0 still move.
        if (i >= to.size()) continue;
        // Folded objects turn to -90 degrees and unfolded ones back to 0, but only when isRotate
        // is set.
        steps.push_back({downButton ? kUnfoldStagger : kFoldStagger, i, to[i], isRotate,
                         engine::Vector3(0, 0, downButton ? 0.0f : -90.0f)});
    }
    return steps;
}
