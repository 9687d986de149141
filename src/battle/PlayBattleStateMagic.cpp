// The battle controller's share of the magic: touches that place and release the player's circle, the item
// sockets, enemy casts at the most crowded spot or a given point, and the simulated opponent's own casts.
#include <algorithm>
#include "objects/MagicUse.h"
#include "battle/PlayBattleStateManager.h"
#include "battle/SocketBtn.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/util/Random.h"
#include "hub/DataManager.h"
#include "objects/MapSelecter.h"
#include "objects/ObjectManager.h"
#include "objects/PickingObject.h"
#include "save/SavePlayerData.h"
#include "save/SocketSKillItemInfoData.h"
#include "shell/LoadingManager.h"

namespace {

DataManager* Hub() { return DataManager::IsAble() ? DataManager::Instance() : nullptr; }

// How long a released circle may take to come before the cast counts as refused.
constexpr int kCircleWaitFrames = 30;

// This build has no real-time rooms: no remote opponent ever takes over the simulated one's casts.
bool RoomLoaded() { return false; }

// The kinds whose circle PlayerCircleScale may widen; the others keep scale 1.
bool IsPotionKind(UseItemKind _kind) {
    return _kind == UseItemKind::Potion25 || _kind == UseItemKind::Potion50 || _kind == UseItemKind::Potion100 ||
           _kind == UseItemKind::SheildPotion;
}

// A wait of the opponent; a wait of 0 s still gives up the frame.
engine::WaitAwaiter Wait(float _seconds) { return _seconds > 0 ? engine::Seconds(_seconds) : engine::NextFrame(); }

} // namespace

// --- touches -----------------------------------------------------------------------------------------------

void PlayBattleStateManager::Update() {
    // The smaller of mTouchLimit and the real touch count ends the loop. The counter is a member,
    // so after the loop it holds how many touches were handled.
    const int count = engine::Input::touchCount();
    for (mTouchCount = 0; mTouchCount < mTouchLimit && mTouchCount < count; ++mTouchCount) {
        const engine::Touch touch = engine::Input::GetTouch(mTouchCount);
        if (touch.phase == engine::TouchPhase::Began) MouseDownAt(touch.position);
        if (touch.phase == engine::TouchPhase::Ended) MouseUpAt(touch.position);
    }
}

// The mouse entries take the current touch point and then share the handlers that Update feeds.
void PlayBattleStateManager::MouseDown() { MouseDownAt(PickingObject::CurrentTouch()); }

void PlayBattleStateManager::MouseUp() { MouseUpAt(PickingObject::CurrentTouch()); }

// The upgrade value works as a percentage, scaled by the screen: a reach of 20 with
// screenselectScale 1 gives 1 + 20 * 0.01 = 1.2.
float PlayBattleStateManager::PlayerCircleScale(UseItemKind _kind) {
    DataManager* hub = Hub();
    if (!hub || !IsPotionKind(_kind)) return 1;
    const float reach = hub->GetLegnedItemUpgradeCalData(static_cast<StoreBagicItemContentType>(7), -1);
    return 1 + reach * 0.01f * hub->screenselectScale;
}

namespace {

// A missing loading manager blocks touches just as an open exception popup does, so input needs
// both the manager and a clear screen.
bool TouchAllowed(DataManager* _hub, bool _gameEnd) {
    if (!_hub || !_hub->gamePlaying || _gameEnd) return false;
    LoadingManager* loading = _hub->loadingManager.get();
    return loading && !loading->IsExceptionPopupOpen();
}

} // namespace

// Has two jobs. With no magic armed it picks a unit or begins a map drag; with magic armed it asks
// for the circle at the touch point.
void PlayBattleStateManager::MouseDownAt(engine::Vector2 _screen) {
    DataManager* hub = Hub();
    if (!TouchAllowed(hub, mGameEnd)) return;
    if (!mMagicUse) {
        PickingObject* picking = hub->pickingObject.get();
        // The side flips with playerRightSpawn, because the two armies have then changed
        // containers.
        const AI_Type searcher = hub->playerRightSpawn ? AI_Type::Player : AI_Type::Enemy;
        if (picking && picking->SearchObjectPickingAt(_screen, true, searcher)) {
            mTocuhCharactor = true;
        } else {
            // A touch that hits no unit goes to the map and turns camera tracking off, so that the
            // tracking in UpdateCol does not pull against the drag.
            if (MapSelecter* map = hub->mapSelecter.get()) map->TouchDownScreen();
            mTocuhCharactor = false;
        }
        return;
    }
    // A second finger must not ask for a second circle while the first is being placed.
    if (mMagicUseDrag) return;
    mMagicUseDrag = true;
    mMagicReleasePending = false;
    mMagicWaitFrames = 0;
    const engine::Vector3 p = PickingObject::TouchPoint(_screen);
    // A refusal gives the item back at once. After acceptance the circle arrives later through
    // OnPlayerMagicPlaced, and TickMagicPlacement takes over from there.
    if (!hub->CreateMagic(mUseMagicName, 0, engine::Vector2(p.x, p.y), false, true, false,
                          PlayerCircleScale(mUseMagicName)))
        RefundArmedMagic();
}

void PlayBattleStateManager::MouseUpAt(engine::Vector2) {
    DataManager* hub = Hub();
    if (!TouchAllowed(hub, mGameEnd)) return;
    if (!mMagicUse) {
        if (MapSelecter* map = hub->mapSelecter.get()) map->TouchUpScreen();
        return;
    }
    // mMagicUseEnd is true until a circle has been released, so lifting another finger cannot
    // release the same one twice.
    if (!mMagicUseEnd) return;
    if (MagicUse* circle = PlayerMagicUse.get()) {
        circle->UseMagic(mUseMagicName, true);
        mMagicUseEnd = false;
    } else if (mMagicUseDrag) {
        // A quick tap lifts the finger before the factory has brought the circle: release it when it comes.
        mMagicReleasePending = true;
    }
}

// Runs every frame from UpdateCol and closes the gap between the touch and the arrival of the
// circle.
void PlayBattleStateManager::TickMagicPlacement() {
    if (!mMagicUseDrag) return;
    MagicUse* circle = PlayerMagicUse.get();
    if (!circle) {
        // The count is raised before the test, so with a limit of 30 the item comes back on the
        // 31st frame without a circle. MouseDownAt sets the count to 0 for each new placement.
        if (mMagicUse && mMagicUseEnd && ++mMagicWaitFrames > kCircleWaitFrames) RefundArmedMagic();
        return;
    }
    circle->DragMagic();
    // Performs the release that MouseUpAt had to put off, unless the battle has ended in the
    // meantime.
    if (mMagicReleasePending && mMagicUseEnd && !mGameEnd) {
        mMagicReleasePending = false;
        circle->UseMagic(mUseMagicName, true);
        mMagicUseEnd = false;
    }
}

// Undoes an armed cast completely. The item is returned before the buttons are refreshed, so the
// refresh comes after the stock is right again.
void PlayBattleStateManager::RefundArmedMagic() {
    DataManager* hub = Hub();
    const UseItemKind kind = mUseMagicName;
    if (hub) hub->AddItem(kind, 1);
    WriteBattleLog("[Dangerous] 마법진을 만들 수 없어 아이템을 돌려줍니다: " + std::to_string(static_cast<int>(kind)));
    ResetMagic();
    mMagicReleasePending = false;
    mMagicWaitFrames = 0;
    for (const auto& ref : socketBtnList)
        if (SocketBtn* socket = ref.get(); socket && socket->GetSkillIdx() == static_cast<int>(kind))
            socket->ResetItem();
    ItemButtonActiveCal();
}

// --- item sockets ------------------------------------------------------------------------------------------

void PlayBattleStateManager::ItemButtonActiveCal() {
    DataManager* hub = Hub();
    if (!hub || !hub->savePlayerData) return;
    const auto& sockets = hub->savePlayerData->socketItemSkillList;
    // Buttons and saved sockets are matched by index; a button without a saved socket is left
    // alone.
    for (size_t i = 0; i < socketBtnList.size(); ++i) {
        SocketBtn* button = socketBtnList[i].get();
        if (!button || i >= sockets.size() || !sockets[i]) continue;
        const SocketSKillItemInfoData& socket = *sockets[i];
        const int idx = static_cast<int>(i);
        // A locked socket gets an empty picture set, an open one without a skill (-1) the unlocked
        // picture, and a filled one the picture of its skill.
        if (!socket.isUseAble) {
            button->Init(idx, socket, SpriteImgList{});
        } else if (socket.skillNum == -1) {
            button->Init(idx, socket, socketImgBagicUnLockSprite);
        } else {
            // A filled button is set up once, and later calls only refresh its item number. The
            // other two states are set up again on each call.
            if (!button->GetInit()) {
                // Negative numbers other than -1 are raised to 0 before they index the list. Cast
                // directly to size_t, -2 would become a huge number.
                const size_t s = static_cast<size_t>(std::max(socket.skillNum, 0));
                button->Init(idx, socket, s < socketSkillImgList.size() ? socketSkillImgList[s] : SpriteImgList{});
            }
            button->CheckUseItemNum();
        }
    }
}

void PlayBattleStateManager::ResetItem() {
    for (const auto& ref : socketBtnList)
        if (SocketBtn* socket = ref.get()) socket->ResetItem();
}

// --- enemy casts -------------------------------------------------------------------------------------------

void PlayBattleStateManager::EnemyMagicUseRand(UseItemKind _selectMagic, AI_Type _type) {
    DataManager* hub = Hub();
    ObjectManager* om = hub ? hub->objectManager.get() : nullptr;
    if (!om) return;
    // NULL_ asks for the default side, which is settled at the moment of the cast and follows
    // playerRightSpawn.
    if (_type == AI_Type::NULL_) _type = hub->playerRightSpawn ? AI_Type::Enemy : AI_Type::Player;
    const engine::Vector3 p = om->GetManyEnemyObjectMapRandPos(_type);
    // An all-zero position stands for no target, and nothing is cast.
    if (p.x == 0 && p.y == 0 && p.z == 0) return;
    hub->CreateMagic(_selectMagic, 0, engine::Vector2(p.x, p.y), false, false, true, 1);
}

// Casts at the given point without looking for a target. A refusal needs no refund here, since no
// item was taken.
void PlayBattleStateManager::EnemyMagicUse(UseItemKind _magicName, engine::Vector2 _pos) {
    if (DataManager* hub = Hub()) hub->CreateMagic(_magicName, 0, _pos, false, false, true, 1);
}

// Tested right before each cast in the loop. A false answer skips that one cast and the rhythm
// goes on; healing also has to wait until the battle has started.
bool PlayBattleStateManager::OpponentCastGate(bool _heal) const {
    DataManager* hub = Hub();
    if (!hub || !hub->gamePlaying) return false;
    if (hub->gameMode == GameMode::Pvp && RoomLoaded()) return false;
    if (hub->IsOneTeamAllDead()) return false;
    return !_heal || hub->BattleGameStart;
}

// The routines run on the controller, so they end with it; what is left to test is play and the battle's end.
bool PlayBattleStateManager::OpponentStop() const {
    // Unlike OpponentCastGate, a true answer here ends the routine for good.
    DataManager* hub = Hub();
    return !hub || !hub->gamePlaying || mGameEnd;
}

// The one loop behind all the UseMagic routines: a first wait, then a pause and a cast in turn
// until OpponentStop. The pause depends on the opponent's rating, so stronger opponents cast more
// often.
engine::Routine PlayBattleStateManager::OpponentMagicCol(UseItemKind _kind, AI_Type _type, float _firstWait,
                                                         OpponentRhythm _rhythm, bool _heal) {
    co_await Wait(_firstWait);
    DataManager* hub = Hub();
    if (!hub) co_return;
    // A higher rating makes m smaller. Rating 2 gives m = 4, so healing uses Potion25 and
    // Repeating waits 4 to 6.5 s. Rating 4 gives 2 and Potion50; rating 6 gives 0, Potion100 and 0
    // to 2.5 s.
    const int m = 6 - static_cast<int>(hub->GetPvpRating(pvpEnemyRatingCal));
    if (_heal) _kind = m <= 0 ? UseItemKind::Potion100 : m <= 2 ? UseItemKind::Potion50 : UseItemKind::Potion25;
    const float base = static_cast<float>(m);
    // Cooling casts once right after the first wait, while Repeating sits out a full pause first.
    if (_rhythm == OpponentRhythm::Cooling && !hub->IsOneTeamAllDead()) EnemyMagicUseRand(_kind, _type);
    for (;;) {
        if (OpponentStop()) co_return;
        hub = Hub();
        if (!hub) co_return;
        // Cooling has a fixed gap: a bagicCoolTime of 10 with m = 4 casts every 14 s. Repeating
        // draws a new gap each time.
        co_await Wait(_rhythm == OpponentRhythm::Repeating ? engine::Random::Range(base, base + 2.5f)
                                                           : hub->bagicCoolTime + base);
        if (OpponentCastGate(_heal)) EnemyMagicUseRand(_kind, _type);
    }
}

// Potion25 is only a starting value here, because the heal flag makes the loop choose the potion
// by rating.
engine::Routine PlayBattleStateManager::UseMagicHeal() {
    return OpponentMagicCol(UseItemKind::Potion25, AI_Type::NULL_, 5, OpponentRhythm::Repeating, true);
}
// Attack spells name AI_Type::Enemy outright, so the default side of EnemyMagicUseRand does not
// come into play.
engine::Routine PlayBattleStateManager::UseMagicDeathBall() {
    return OpponentMagicCol(UseItemKind::DeathBall, AI_Type::Enemy, engine::Random::Range(0.0f, 5.0f),
                            OpponentRhythm::Repeating, false);
}
engine::Routine PlayBattleStateManager::UseMagicDeathBallFlux() {
    return OpponentMagicCol(UseItemKind::DeathBallFlux, AI_Type::Enemy, engine::Random::Range(0.0f, 5.0f),
                            OpponentRhythm::Repeating, false);
}
// The first wait comes on top of the rating pause: a draw of 5 s with m = 4 puts the first cast at
// 9 s or later.
engine::Routine PlayBattleStateManager::UseMagicFire() {
    return OpponentMagicCol(UseItemKind::Fire, AI_Type::Enemy, engine::Random::Range(5.0f, 20.0f),
                            OpponentRhythm::Repeating, false);
}
engine::Routine PlayBattleStateManager::UseMagicIce() {
    return OpponentMagicCol(UseItemKind::Ice, AI_Type::Enemy, engine::Random::Range(2.0f, 18.0f),
                            OpponentRhythm::Repeating, false);
}
engine::Routine PlayBattleStateManager::UseMagicStorm() {
    return OpponentMagicCol(UseItemKind::Storm, AI_Type::Enemy, engine::Random::Range(3.0f, 18.0f),
                            OpponentRhythm::Repeating, false);
}
// A draw of 0 is allowed, since Wait then still gives up one frame.
engine::Routine PlayBattleStateManager::UseMagicHypnosis() {
    return OpponentMagicCol(UseItemKind::Hypnosis, AI_Type::Enemy, engine::Random::Range(0.0f, 7.0f),
                            OpponentRhythm::Repeating, false);
}
// Support spells pass NULL_ and so follow the default side. As a Cooling spell, the first cast
// comes within 5 s whatever the rating is.
engine::Routine PlayBattleStateManager::UseMagicPowerUp() {
    return OpponentMagicCol(UseItemKind::PowerUp, AI_Type::NULL_, engine::Random::Range(0.0f, 5.0f),
                            OpponentRhythm::Cooling, false);
}
engine::Routine PlayBattleStateManager::UseMagicSheild() {
    return OpponentMagicCol(UseItemKind::Sheild, AI_Type::NULL_, engine::Random::Range(0.0f, 17.0f),
                            OpponentRhythm::Cooling, false);
}
// The heal flag is false although a potion is cast, so the kind does not change with the rating
// and casts do not wait for BattleGameStart.
engine::Routine PlayBattleStateManager::UseMagicSheildAndHeal() {
    return OpponentMagicCol(UseItemKind::SheildPotion, AI_Type::NULL_, engine::Random::Range(0.0f, 18.0f),
                            OpponentRhythm::Cooling, false);
}
