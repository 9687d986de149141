/*
 * Runs a test battle in which units of both sides are picked by hand and sent onto the field.
 * Picks are held twice, as counts per kind in allyNumList and enemyNumList and as icons under each
 * side's root, and Add and Erase change both together. GameStart reads the icons and starts one
 * spawning routine for each, while GameReStart stops those routines and resets the state. The
 * routines poll the hub's gamePlaying and the mGameEnd flag after their waits, so clearing either
 * one ends them. Update passes touches on, to drag a unit or to move the map.
 */
#include "devtools/PlayBattleTestStateManager.h"
#include <algorithm>
#include "devtools/SelectCharactorIconView.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Fonts.h"
#include "engine/tween/Tween.h"
#include "engine/ui/EventSystem.h"
#include "engine/util/Log.h"
#include "engine/util/Random.h"
#include "hub/DataManager.h"
#include "objects/MapSelecter.h"
#include "objects/ObjectControllor.h"
#include "objects/ObjectManager.h"
#include "objects/PickingObject.h"
#include "services/GameServiceManager.h"
#include "shell/LoadingManager.h"
#include "shell/SoundPlay.h"
#include "shell/SpriteManager.h"

namespace {

// Null while no DataManager is available, for instance during shutdown, so callers test the result
// before using it.
DataManager* Hub() { return DataManager::IsAble() ? DataManager::Instance() : nullptr; }

// A container that is unset or already destroyed counts as empty.
int ChildCount(const engine::Ref<engine::GameObject>& _container) {
    engine::GameObject* g = _container.get();
    return g ? g->transform()->childCount() : 0;
}

} // namespace

PlayBattleTestStateManager::PlayBattleTestStateManager() = default;
PlayBattleTestStateManager::~PlayBattleTestStateManager() = default;

// --- set-up ---

void PlayBattleTestStateManager::Start() {
    DataManager* hub = Hub();
    if (!hub) return;
    // Comes before the two routines, which end for good the first time they find gamePlaying
    // false.
    hub->InitState();
    StartRoutine(UpdateCol(), "UpdateCol");
    StartRoutine(OneSecondUpdate(), "OneSecondUpdate");
    hub->RefreshHud();
    InitSoundPoolNearAttack(4);
    InitSoundPoolLongAttack(5);
    // A negative count would turn into a huge size in the cast below, so it is raised to zero.
    // Both lists take their length from the soldier kinds; an enemy pick past that length is
    // turned away in Add.
    const int kinds = std::max(hub->GetOrvantaCharactorListCount(hub->GetOrvanta()), 0);
    allyNumList.assign(static_cast<size_t>(kinds), 0);
    enemyNumList.assign(static_cast<size_t>(kinds), 0);
}

void PlayBattleTestStateManager::OnEnable() {
    if (DataManager::IsAble() && GameServiceManager::IsAble()) GameServiceManager::Instance()->Login();
}

void PlayBattleTestStateManager::OnDisable() {
    // Clearing the flag is what makes the routines here, spawning included, stop at their next
    // check.
    if (DataManager* hub = Hub()) hub->gamePlaying = false;
    // Ends every running tween, not just those started by this object.
    engine::Tweens::KillAll();
}

void PlayBattleTestStateManager::StateInit() {
    if (DataManager* hub = Hub()) hub->playBattleTestStateManager = this;
}

engine::Routine PlayBattleTestStateManager::UpdateCol() {
    for (;;) {
        DataManager* hub = Hub();
        if (!hub || !hub->gamePlaying) co_return;
        co_await engine::NextFrame();
    }
}

engine::Routine PlayBattleTestStateManager::OneSecondUpdate() {
    // The flag goes up 2.5 seconds after the start, before gamePlaying is looked at for the first
    // time.
    co_await engine::Seconds(2.5f);
    mStartOneSecondPass = true;
    for (;;) {
        DataManager* hub = Hub();
        if (!hub || !hub->gamePlaying) co_return;
        co_await engine::Seconds(1);
    }
}

// --- picks ---

engine::GameObject* PlayBattleTestStateManager::RootOf(AI_Type _side) const {
    // Any side other than Enemy is treated as the ally side, as in PickCount.
    return (_side == AI_Type::Enemy ? enemySelectIconViewRootTr : allySelectIconViewRootTr).get();
}

int PlayBattleTestStateManager::PickCount(AI_Type _side, int _idx) const {
    const std::vector<int>& list = _side == AI_Type::Enemy ? enemyNumList : allyNumList;
    // An index outside the list counts as no picks, so callers need not check the range.
    return _idx >= 0 && _idx < static_cast<int>(list.size()) ? list[static_cast<size_t>(_idx)] : 0;
}

// Pulls an index into the monster kinds of the current era: with five kinds, 7 becomes 4 and -1
// becomes 0. Without a hub or any kinds the result is 0.
int PlayBattleTestStateManager::MonsterKindOf(int _idx) {
    DataManager* hub = Hub();
    const int kinds = hub ? hub->GetOrvantaCharactorEnemyNum(hub->GetOrvanta()) : 0;
    return std::clamp(_idx, 0, std::max(kinds - 1, 0));
}

SelectCharactorIconView* PlayBattleTestStateManager::FindIcon(AI_Type _side, int _idx) const {
    engine::GameObject* root = RootOf(_side);
    if (!root) return nullptr;
    engine::Transform* t = root->transform();
    for (int i = 0; i < t->childCount(); ++i) {
        auto* icon = t->GetChild(i)->gameObject()->GetComponent<SelectCharactorIconView>();
        // Icons marked as removed are passed over, so a kind picked again just after its last pick
        // was erased gets a new icon and not the one on its way out.
        if (icon && !icon->IsRemoved() && icon->mIdx == _idx) return icon;
    }
    return nullptr;
}

void PlayBattleTestStateManager::Add(AI_Type _side, int _idx) {
    std::vector<int>& counts = CountsOf(_side);
    if (_idx < 0 || _idx >= static_cast<int>(counts.size())) {
        engine::Log::Warning("[Dangerous] 테스트 유닛 번호가 목록 밖입니다: " + std::to_string(_idx));
        return;
    }
    // Raised before the icon is touched, so an icon that asks PickCount gets the new number.
    counts[static_cast<size_t>(_idx)] += 1;
    if (SelectCharactorIconView* icon = FindIcon(_side, _idx)) {
        icon->UpdateNum();
        return;
    }
    engine::GameObject* root = RootOf(_side);
    // The pick stays counted even when no icon can be made, but GameStart works from icons, so
    // such a pick does not spawn.
    if (!root || sampleCharIconView.empty()) return;
    engine::GameObject* o = engine::GameObject::Instantiate(sampleCharIconView, {}, root);
    auto* icon = o ? o->GetComponent<SelectCharactorIconView>() : nullptr;
    if (!icon) return;
    DataManager* hub = Hub();
    SpriteManager* sprites = hub ? hub->spriteManager.get() : nullptr;
    // The enemy side shows the ally kind's picture of the same index too.
    icon->Init(_side, _idx, sprites ? sprites->GetUpgradeIconImg(_idx, false) : nullptr);
}

void PlayBattleTestStateManager::AllyAdd(int _idx) { Add(AI_Type::Ally, _idx); }

// Only adding clamps. The icon then stores the clamped index, and erasing has to be given that
// same stored index.
void PlayBattleTestStateManager::EnemyAdd(int _idx) { Add(AI_Type::Enemy, MonsterKindOf(_idx)); }

void PlayBattleTestStateManager::Erase(AI_Type _side, int _idx) {
    SelectCharactorIconView* icon = FindIcon(_side, _idx);
    if (!icon) return;
    std::vector<int>& counts = CountsOf(_side);
    // The index needs no check here: an icon is found only for a kind that Add has already
    // accepted against this list.
    int& n = counts[static_cast<size_t>(_idx)];
    // Taken before the count drops: going from 2 to 1 updates the icon, going from 1 to 0 destroys
    // it. A count already at 0 stays there and the icon still goes.
    const bool last = n < 2;
    n = std::max(n - 1, 0);
    if (last)
        icon->Destroy();
    else
        icon->UpdateNum();
}

void PlayBattleTestStateManager::AllyErase(int _idx) { Erase(AI_Type::Ally, _idx); }

void PlayBattleTestStateManager::EnemyErase(int _idx) { Erase(AI_Type::Enemy, _idx); }

void PlayBattleTestStateManager::TestPickErase(AI_Type _side, int _idx) {
    if (_side == AI_Type::Enemy)
        EnemyErase(_idx);
    else
        AllyErase(_idx);
}

void PlayBattleTestStateManager::AllyEnemyStorageListClear() {
    // Zeroes the counts but keeps the lists' length, which Add relies on for its range check.
    std::fill(allyNumList.begin(), allyNumList.end(), 0);
    std::fill(enemyNumList.begin(), enemyNumList.end(), 0);
    for (AI_Type side : {AI_Type::Ally, AI_Type::Enemy}) {
        engine::GameObject* root = RootOf(side);
        if (!root) continue;
        engine::Transform* t = root->transform();
        // Goes backwards so that a child leaving the list does not shift those still to be
        // visited.
        for (int i = t->childCount(); i-- > 0;)
            if (auto* icon = t->GetChild(i)->gameObject()->GetComponent<SelectCharactorIconView>())
                if (!icon->IsRemoved()) icon->Destroy();
    }
}

// --- the run ---

void PlayBattleTestStateManager::GameStart() {
    // Must come before the routines start, since SpawnCol gives up when it finds this set.
    mGameEnd = false;
    for (AI_Type side : {AI_Type::Ally, AI_Type::Enemy}) {
        engine::GameObject* root = RootOf(side);
        if (!root) continue;
        engine::Transform* t = root->transform();
        for (int i = 0; i < t->childCount(); ++i) {
            auto* icon = t->GetChild(i)->gameObject()->GetComponent<SelectCharactorIconView>();
            if (icon && !icon->IsRemoved())
                mSpawnCols.push_back(StartRoutine(SpawnCol(engine::Ref<SelectCharactorIconView>(icon), side)));
        }
    }
    // Drops the handles of finished routines, or the list would grow with each start.
    std::erase_if(mSpawnCols, [](const engine::RoutineHandle& _h) { return !_h.IsRunning(); });
}

// Counts by asking the handles, because finished ones stay in the list until the next start or
// restart.
int PlayBattleTestStateManager::RunningSpawns() const {
    return static_cast<int>(std::count_if(mSpawnCols.begin(), mSpawnCols.end(),
                                          [](const engine::RoutineHandle& _h) { return _h.IsRunning(); }));
}

// The icon is held by reference because it can be destroyed while the routine waits.
engine::Routine PlayBattleTestStateManager::SpawnCol(engine::Ref<SelectCharactorIconView> _icon, AI_Type _side) {
    if (!_icon) co_return;
    // Read once, so picks added or erased during the run do not change how many units this routine
    // makes, unless the icon itself goes.
    const int n = _icon->selectNum;
    const float h = static_cast<float>(engine::Screen::height);
    // The spawn band runs from 38 to 61 percent of the screen height, at 100 pixels to the world
    // unit: a height of 720 gives 2.736 to 4.392.
    const float minY = 0.38f * h / 100.0f;
    const float maxY = 0.61f * h / 100.0f;
    for (int made = 0; made < n; ++made) {
        co_await engine::Seconds(engine::Random::Range(0.5f, 2.0f));
        // Everything is looked up and checked again after each wait, as the game may have ended,
        // restarted or lost its objects in the meantime.
        DataManager* hub = Hub();
        if (!hub || !hub->gamePlaying || hub->GetStageType() == StageCurrent::PlayMain) co_return;
        if (mGameEnd || !_icon || _icon->IsRemoved()) co_return;
        ObjectManager* om = hub->objectManager.get();
        if (!om) co_return;
        const Orvanta era = hub->GetOrvanta();
        const float y = engine::Random::Range(minY, maxY);
        if (_side == AI_Type::Enemy) {
            // Enemies enter 0.1 inside the right end of the map, allies at x 0, and each side runs
            // towards the other.
            const float x = static_cast<float>(hub->widthMap) * hub->offsetMap - 0.1f;
            // Clamped again at spawn time, against the monster kinds of the era that is current
            // now.
            om->AddInitBattleEnemyObject(era, static_cast<ObjectEnemyName>(MonsterKindOf(_icon->mIdx)), {x, y},
                                         AI_Type::Enemy, CharacterState::Run, true, ObjectDir::Left);
        } else {
            om->AddInitBattleObject(era, static_cast<ObjectName>(_icon->mIdx), {0, y}, AI_Type::Ally, made,
                                    CharacterState::Run, true, ObjectDir::Right, true);
        }
    }
}

// Without _storageClear the icons and counts survive, so the same line-up can be started again.
void PlayBattleTestStateManager::GameReStart(bool _storageClear) {
    if (_storageClear) AllyEnemyStorageListClear();
    // Spawning is stopped before the state is reset, so no waiting routine can put a unit into the
    // cleared field.
    for (const engine::RoutineHandle& h : mSpawnCols)
        if (h.IsRunning()) StopRoutine(h);
    mSpawnCols.clear();
    ClearInitValue();
    DataManager* hub = Hub();
    if (!hub) return;
    // Recentres on the map; z stays at -10 to keep the camera in front of the sprites.
    if (engine::Camera* cam = engine::Camera::main())
        cam->transform()->SetPosition(engine::Vector3(hub->centerPos.x, hub->centerPos.y, -10));
    if (MapSelecter* map = hub->mapSelecter.get()) map->MoveForawrdBackGround();
    hub->StateInit();
}

void PlayBattleTestStateManager::ClearInitValue() {
    // Also ends any SpawnCol that is still waiting, at its next check.
    mGameEnd = true;
    mStartOneSecondPass = false;
    if (DataManager* hub = Hub()) {
        hub->BattleGameStart = false;
        // Unit keys start from zero again for the next run.
        hub->objectUniqueKey = 0;
    }
}

void PlayBattleTestStateManager::ExitGame() {
    DataManager* hub = Hub();
    if (LoadingManager* loading = hub ? hub->loadingManager.get() : nullptr) loading->LoadScene("PlayMainState");
}

void PlayBattleTestStateManager::StageImageChangeRandom() {
    DataManager* hub = Hub();
    if (!hub) return;
    const int i = engine::Random::Range(0, 3);
    if (MapSelecter* map = hub->mapSelecter.get()) {
        // The backdrop number and the front layer number go together, except for backdrop 2.
        map->SetBackGroundSpriteChangeAll(i, 100);
        // The third backdrop has no front layer of its own.
        if (i == 2)
            map->SetForwardSpriteChangeAll(0, 0);
        else
            map->SetForwardSpriteChangeAll(i, 100);
    }
    engine::Log::Info("선택된 맵 스프라이트 번호: " + std::to_string(i));
}

bool PlayBattleTestStateManager::IsAllyTransformChildCountZero() const {
    DataManager* hub = Hub();
    ObjectManager* om = hub ? hub->objectManager.get() : nullptr;
    if (!om) return true;
    // With playerRightSpawn set, the player's units are the ones under the enemy container, so the
    // containers swap roles. A missing registry is reported as zero units too.
    return ChildCount(hub->playerRightSpawn ? om->enemyTranfrom : om->allyTranfrom) == 0;
}

bool PlayBattleTestStateManager::IsAllyArrayNull() const {
    DataManager* hub = Hub();
    // True means there is no registry to ask, not that it holds no units.
    return !hub || !hub->objectManager;
}

// --- sounds ---

void PlayBattleTestStateManager::InitSoundPoolNearAttack(int _num) {
    // Builds the voices once from a single source sound; Start asks for four near and five long
    // ones, so attacks of the two kinds do not compete for the same pool.
    mSoundPoolNearAttack = SoundPlay::CreatePool(mSoundNearAttack.get(), _num);
}

void PlayBattleTestStateManager::InitSoundPoolLongAttack(int _num) {
    mSoundPoolLongAttack = SoundPlay::CreatePool(mSoundLongAttack.get(), _num);
}

void PlayBattleTestStateManager::SoundPoolPlayNearAttack() {
    SoundPlay::PlayPool(mSoundPoolNearAttack, mSelectSoundNearAttack);
}

void PlayBattleTestStateManager::SoundPoolPlayLongAttack() {
    SoundPlay::PlayPool(mSoundPoolLongAttack, mSelectSoundLongAttack);
}

// Picks the pool by the reach of the attack: true for near, false for long.
void PlayBattleTestStateManager::OnAttackSound(bool _near) {
    if (_near)
        SoundPoolPlayNearAttack();
    else
        SoundPoolPlayLongAttack();
}

// --- touch ---

void PlayBattleTestStateManager::Update() {
    const int count = engine::Input::touchCount();
    // The member itself is the loop index because MouseDownAt reads it to find the finger being
    // handled; a local counter here would make it look up the wrong touch.
    for (mTouchCount = 0; mTouchCount < mTouchLimit && mTouchCount < count; ++mTouchCount) {
        const engine::Touch touch = engine::Input::GetTouch(mTouchCount);
        if (touch.phase == engine::TouchPhase::Began) MouseDownAt(touch.position);
        if (touch.phase == engine::TouchPhase::Ended) MouseUpAt(touch.position);
    }
    DataManager* hub = Hub();
    PickingObject* picking = hub ? hub->pickingObject.get() : nullptr;
    // Follows the finger after this frame's touches are handled, so a unit picked up just now
    // moves at once and one just released no longer does.
    if (mTocuhCharactor && picking)
        if (ObjectControllor* held = picking->objectCtrl.get()) held->SetPosOnMouse();
}

namespace {
bool PopupOpen(DataManager* _hub) {
    LoadingManager* loading = _hub ? _hub->loadingManager.get() : nullptr;
    // With no LoadingManager the answer is yes, which blocks touches instead of letting them
    // through to the field.
    return !loading || loading->IsExceptionPopupOpen();
}
} // namespace

void PlayBattleTestStateManager::MouseDownAt(engine::Vector2 _screen) {
    DataManager* hub = Hub();
    if (!hub || PopupOpen(hub)) return;
    // a press on a button of the scene is the button's, not a pick of the unit behind it
    if (engine::EventSystem::IsPointerOverUI(engine::Input::GetTouch(mTouchCount).fingerId)) return;
    PickingObject* picking = hub->pickingObject.get();
    // The side passed to the search depends on which end the player spawns from.
    const AI_Type searcher = hub->playerRightSpawn ? AI_Type::Player : AI_Type::Enemy;
    // Units come before the map: when one is hit, the map is not told of the press and does not
    // start to scroll.
    if (picking && picking->SearchObjectPickingAt(_screen, true, searcher)) {
        mTocuhCharactor = true;
        return;
    }
    if (MapSelecter* map = hub->mapSelecter.get()) map->TouchDownScreen();
    mTocuhCharactor = false;
}

void PlayBattleTestStateManager::MouseUpAt(engine::Vector2) {
    DataManager* hub = Hub();
    if (!hub || PopupOpen(hub)) return;
    PickingObject* picking = hub->pickingObject.get();
    // Decided by whether a unit is actually held, not by the touch flag, so the map hears of a
    // release only when nothing was being dragged.
    if (ObjectControllor* held = picking ? picking->objectCtrl.get() : nullptr) {
        held->SetState(CharacterState::Run);
        held->SetUpdatePos();
        // Letting go of the reference stops Update from moving the unit, which has just been set
        // running again from where it was dropped.
        picking->objectCtrl = nullptr;
    } else if (MapSelecter* map = hub->mapSelecter.get()) {
        map->TouchUpScreen();
    }
    mTocuhCharactor = false;
}

void PlayBattleTestStateManager::ClearPicking() { ReleaseHeld(); }
