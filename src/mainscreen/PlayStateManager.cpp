/*
 * Runs the main screen: it restocks the barracks from the accumulated time, turns touches into
 * picking, dragging and merging units, and keeps the boss button's lock up to date. Update hands
 * each touch to MouseDown or MouseUp, then moves the held unit and refreshes the boss timer.
 * Merging by hand and merging automatically both clear mPickAble for a while and set it again
 * afterwards, which keeps new picks out in between. OnDisable clears the fever and play flags in
 * the hub, which other screens share.
 */
#include "mainscreen/PlayStateManager.h"
#include <algorithm>
#include <cmath>
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "hub/DataManager.h"
#include "mainscreen/RelicsCharactorPopupWindow.h"
#include "shell/HeadsUpDisplay.h"
#include "objects/FactoryNames.h"
#include "objects/ObjectControllor.h"
#include "objects/ObjectManager.h"
#include "objects/PickingObject.h"
#include "save/OrvantaInfoData.h"
#include "save/SavePlayerData.h"
#include "services/AltAdsManager.h"
#include "shell/ExceptionWindow.h"
#include "shell/LoadingManager.h"
#include "shell/NoticeWindow.h"
#include "shell/RandJumpDestroyFever.h"
#include "shell/SoundManager.h"
#include "shell/SoundPlay.h"

namespace {
// Era-store row holding the seconds per barracks unit.
constexpr auto kSummonSpeedRow = static_cast<StoreOrvantaContentType>(2);
} // namespace

PlayStateManager::~PlayStateManager() = default;

void PlayStateManager::Start() {
    DataManager* hub = DataManager::Instance();
    hub->SetGameMode(GameMode::Null);
    hub->InitState();
    hub->CalOrvantaLvUp();
    // Has to come before CalAddNewBarracksCharactor: this one overwrites the stock, the other adds
    // to it, so in reverse order the units earned by time could be lost.
    FirstArrivalTopUp();
    if (!hub->tutorialInit) CalAddNewBarracksCharactor();
    if (AltAdsManager* ads = hub->altAdsManager.get()) ads->Init();
    InitEtc();
    FeverInit();
    InitSoundPoolUpgrade(8);
    SetBmgsound();
    UpdateBossTimerView();
}

void PlayStateManager::StateInit() {
    DataManager* hub = DataManager::Instance();
    hub->playStateManager = this;
    hub->SetMainStateInit();
}

void PlayStateManager::OnNewKind(int _kind) {
    if (relicsCharactorPopupWindow) relicsCharactorPopupWindow->ViewNewChactor(_kind);
}

void PlayStateManager::OnFeverDrop(engine::Vector2 _pos) { CreateRandFever(0.5f, _pos, false, 0.0f, 1.0f, 1.0f); }

void PlayStateManager::OnFeverLetterLanded(FeverName _name, bool _completes) {
    RandJumpDestroyFever::Arrive(this, _name, _completes);
}

// Slot 0 is the first hero and every other number the second. OnHeroPlaced splits the numbers the
// same way, and the two must stay in step.
ObjectControllor* PlayStateManager::HeroInSlot(int _heroNum) const {
    return (_heroNum == 0 ? curHero1 : curHero2).get();
}

void PlayStateManager::OnHeroPlaced(int _heroNum, ObjectControllor* _hero) {
    if (_heroNum != 0)
        curHero2 = _hero;
    else
        curHero1 = _hero;
}

// Every era other than MiddleAges gets the Modern list, Stone included. The pointer leads to a
// member, so it is good only as long as this object lives.
const std::vector<std::string>* PlayStateManager::MiniTemplates(Orvanta _era) const {
    return _era == Orvanta::MiddleAges ? &middleMiniList : &modernMiniList;
}

void PlayStateManager::FirstArrivalTopUp() {
    DataManager* hub = DataManager::Instance();
    if (hub->isFirstFiveUnit) return;
    hub->isFirstFiveUnit = true;
    const int cap = hub->GetMaxBarracksCharactor();
    // A tenth of the capacity from 50 up, otherwise 5: a capacity of 80 gives 8 and one of 30
    // gives 5. At 50 both rules give 5, so there is no jump.
    const int target = cap >= 50 ? cap / 10 : 5;
    std::shared_ptr<OrvantaInfoData> era = hub->GetOrvantaCurData();
    // The stock is set to the target, not raised by it, and stays as it is when the barracks count
    // already reaches the target.
    if (era && hub->GetHaveBarracksCharactor() < target) era->charactorSummonBarracksSummonAbleNum = target;
}

// Turns the accumulated time into whole units and keeps the rest. With 45 seconds, an interval of
// 10 and a stock of 3, four units are added for a stock of 7, and 5 seconds remain towards the
// next unit.
void PlayStateManager::CalAddNewBarracksCharactor() {
    DataManager* hub = DataManager::Instance();
    SavePlayerData* record = hub->savePlayerData.get();
    std::shared_ptr<OrvantaInfoData> era = hub->GetOrvantaCurData();
    if (!record || !era) return;
    const float t = record->barracksSpawnGugaeTime;
    const float i = hub->GetOrvantaUpgradeCalData(kSummonSpeedRow, -1);
    // a broken interval would divide by zero: the saved time and the stock stay as they are
    if (!(i > 0)) {
        // Written as "not above 0", the test also catches NaN, which a plain i <= 0 would let
        // through.
        hub->SetLogText("[Dangerous] 병영 소환 간격이 0 이하입니다: " + std::to_string(i));
        return;
    }
    record->barracksSpawnGugaeTime = std::fmod(t, i);
    // A stock of -1 is let through, so four grown units bring it to 3; anything lower starts again
    // from 0.
    if (era->charactorSummonBarracksSummonAbleNum < -1) era->charactorSummonBarracksSummonAbleNum = 0;
    const long grown =
        static_cast<long>(era->charactorSummonBarracksSummonAbleNum) + static_cast<long>(std::trunc(t / i));
    // The capacity is applied before the cast to int. It also brings down a stock that was already
    // above it.
    era->charactorSummonBarracksSummonAbleNum = static_cast<int>(std::min<long>(grown, hub->GetMaxBarracksCharactor()));
    if (HeadsUpDisplay* ui = hub->uiManager.get()) ui->UpdateUI();
}

void PlayStateManager::InitEtc() {
    DataManager* hub = DataManager::Instance();
    hub->curBuyQuestBossStage = false;
    hub->curBuyQuestIdx = -1;
}

void PlayStateManager::OnDisable() {
    if (pickCol) StopRoutine(pickCol);
    pickCol = {};
    if (DataManager::IsAble()) {
        DataManager* hub = DataManager::Instance();
        // an interrupted fever leaves neither letters nor its flags behind; the scene change has already read
        // the record back, so its fresh era record is cleared along with the one this screen used
        if (hub->feverPlaying) {
            if (std::shared_ptr<OrvantaInfoData> era = hub->GetOrvantaCurData()) era->FeverList.fill(false);
            SavePlayerData* record = hub->savePlayerData.get();
            const int e = hub->GetOrvantaNum();
            if (record && e >= 0 && e < static_cast<int>(record->orvantaList.size()) && record->orvantaList[e])
                record->orvantaList[e]->FeverList.fill(false);
        }
        // Cleared only now because the block above needs the flag to know whether fever letters
        // have to be removed.
        hub->feverPlaying = false;
        hub->feverLetsPartyToNight = false;
        hub->gamePlaying = false;
    }
    engine::Tweens::KillAll();
}

void PlayStateManager::Update() {
    const int count = engine::Input::touchCount();
    // The member is both the loop counter and the touch index read by MouseDown, so nothing called
    // from this loop may change it.
    for (mTouchCount = 0; mTouchCount < count && mTouchCount < mTouchLimit; ++mTouchCount) {
        if (engine::Input::GetTouch(mTouchCount).phase == engine::TouchPhase::Began) MouseDown();
        if (engine::Input::GetTouch(mTouchCount).phase == engine::TouchPhase::Ended) MouseUp();
    }
    if (DataManager::IsAble()) {
        PickingObject* picking = DataManager::Instance()->pickingObject.get();
        if (picking && picking->clickCharactor)
            if (ObjectControllor* held = picking->objectCtrl.get()) held->SetPosOnMouse();
    }
    // Cheap enough for every frame, since it returns early as long as the shown value stays the
    // same.
    UpdateBossTimerView();
}

void PlayStateManager::MouseDown() {
    if (!DataManager::IsAble()) return;
    DataManager* hub = DataManager::Instance();
    LoadingManager* loading = hub->loadingManager.get();
    if (!hub->gamePlaying || !loading || loading->IsExceptionPopupOpen() || !mPickAble) return;
    // a press on a button of the display is the button's, not a pick of the unit behind it
    if (engine::EventSystem::IsPointerOverUI(engine::Input::GetTouch(mTouchCount).fingerId)) return;
    // A press takes one of two ways. When the search returns false, the flag is set and Update
    // drags the held unit; when it returns true, a merge is tried, and only a successful one shows
    // effects and starts the wait.
    if (!hub->SearchObjectPicking(false, AI_Type::Enemy)) {
        if (PickingObject* picking = hub->pickingObject.get()) picking->clickCharactor = true;
        return;
    }
    ObjectManager* registry = hub->objectManager.get();
    if (!registry || !registry->MagentCharactor()) return;
    MergeEffects();
    // A second start would overwrite pickCol, and OnDisable could then no longer stop the wait
    // already running.
    if (!pickCol.IsRunning()) pickCol = StartRoutine(WaitPicking(), "WaitPicking");
}

void PlayStateManager::MergeEffects() {
    DataManager* hub = DataManager::Instance();
    hub->CreateEffect(static_cast<int>(EffectName::MagentEffect1), 0.35f, hub->centerPos, false);
    hub->CreateEffect(static_cast<int>(EffectName::MagentEffect2), 0.35f, hub->centerPos, false);
}

// mPickAble plays no part here, so a release during the wait after a merge still lets the unit go.
// An open exception popup does hold the release back.
void PlayStateManager::MouseUp() {
    if (!DataManager::IsAble()) return;
    DataManager* hub = DataManager::Instance();
    LoadingManager* loading = hub->loadingManager.get();
    if (!hub->gamePlaying || !loading || loading->IsExceptionPopupOpen()) return;
    ClearPicking();
}

void PlayStateManager::ClearPicking() { ReleaseHeld(); }

// Blocks new picks for 1.05 seconds after a merge by hand. If mPickAble is already false, the
// block belongs to someone else, and the routine leaves without touching it, so it can't lift that
// block too early.
engine::Routine PlayStateManager::WaitPicking() {
    if (!mPickAble) co_return;
    mPickAble = false;
    co_await engine::Seconds(1.05f);
    mPickAble = true;
    co_await engine::NextFrame();
    pickCol = {};
}

void PlayStateManager::MargeAuto() {
    if (!mPickAble) return;
    // Cleared here and not inside the routine, which waits a frame before it merges: a second call
    // in that gap is refused by the test above.
    mPickAble = false;
    ClearPicking();
    StartRoutine(MargeAutoCol(), "MargeAutoCol");
}

engine::Routine PlayStateManager::MargeAutoCol() {
    co_await engine::NextFrame();
    ObjectManager* registry = DataManager::Instance()->objectManager.get();
    // Only a successful merge shows the effects and waits. Without one, picking is free again in
    // the same frame as the attempt.
    if (registry && registry->MagentCharactorAuto()) {
        MergeEffects();
        co_await engine::Seconds(1.05f);
    }
    ClearPicking();
    // Must be reached on both paths, because MargeAuto and MouseDown refuse to work while the flag
    // is false.
    mPickAble = true;
}

// The old pool goes first, so when the sound can't be found or the count is not positive, the pool
// is left empty.
void PlayStateManager::InitSoundPoolUpgrade(int _num) {
    mSoundPoolUpgradeBtn.clear();
    mSelectSoundUpgradeBtn = 0;
    SoundManager* sounds = DataManager::Instance()->soundManager.get();
    const auto idx = static_cast<size_t>(SoundName::LvupUpgrade);
    if (_num <= 0 || !sounds || idx >= sounds->list.size() || !sounds->list[idx]) return;
    mSoundPoolUpgradeBtn = SoundPlay::CreatePool(sounds->list[idx].get(), _num);
}

void PlayStateManager::SoundPoolPlayUpgradeBtn() { SoundPlay::PlayPool(mSoundPoolUpgradeBtn, mSelectSoundUpgradeBtn); }

void PlayStateManager::OpenIapExceptionWindow() {
    DataManager* hub = DataManager::Instance();
    // The window may answer after this screen is gone, so the callback holds a Ref and tests it
    // before the call, where a bare this could dangle.
    engine::Ref<PlayStateManager> self(this);
    hub->SetExceptionWindow(
        [self](bool _able) {
            if (self) self->OpenIapStore(_able);
        },
        hub->GetLocalStringData(82).word, hub->GetLocalStringData(83).word, hub->GetLocalStringData(84).word);
}

// Does nothing when the answer is false or no store callback has been set.
void PlayStateManager::OpenIapStore(bool _able) {
    if (_able && iapStore) iapStore();
}

void PlayStateManager::OpenSheildExceptionWindow() {
    DataManager* hub = DataManager::Instance();
    hub->SetExceptionWindow(hub->GetLocalStringData(119).word, hub->GetLocalStringData(84).word);
}

void PlayStateManager::SetBmgsound() { PlayEraMusic(0.85f, 0.025f); }

void PlayStateManager::UpdateBossTimerView() {
    if (!DataManager::IsAble()) return;
    const SavePlayerData* record = DataManager::Instance()->savePlayerData.get();
    if (!record) return;
    // -1 stands for "a ticket is left"; the cover is only rewritten when what it shows changes
    const int shown = record->bossBagicNum > 0 ? -1 : std::max(record->bossTimerCount, 0);
    if (shown == mShownBossTimer) return;
    mShownBossTimer = shown;
    // Any value from 0 up means no ticket is left, so the button stays locked at 0 as well, until
    // bossBagicNum rises. The max above turns a negative timer into 0, so a count of -1 without a
    // ticket can't pass for the unlocked state.
    const bool locked = shown >= 0;
    if (bossLoadingText) {
        bossLoadingText->gameObject()->SetActive(locked);
        if (locked) bossLoadingText->text = DataManager::Instance()->BossTimerText();
    }
    if (bossLoadingBackImg) bossLoadingBackImg->gameObject()->SetActive(locked);
    if (bossMainBtn) bossMainBtn->interactable = !locked;
}
