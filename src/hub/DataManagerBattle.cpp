// The battle set-up of each mode and the timed routines that bring the armies onto the field unit by unit.
#include <algorithm>
#include <array>
#include <functional>
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Fonts.h"
#include "engine/time/Time.h"
#include "engine/util/Log.h"
#include "engine/util/Random.h"
#include "hub/DataManager.h"
#include "objects/FactoryNames.h"
#include "objects/MapSelecter.h"
#include "objects/ObjectControllor.h"
#include "objects/ObjectManager.h"
#include "save/LegendHeroInfoData.h"
#include "save/OrvantaInfoData.h"
#include "save/SavePlayerData.h"
#include "shell/SpriteManager.h"

namespace {

// The effect slot of a legend hero's entry.
constexpr int kHeroEnterEffect = 36;
// Special enemy kinds: towers, the first boss of each era, training dolls.
constexpr int kEnemyTowerMiddle1 = 3;
constexpr int kEnemyTowerModern1 = 6;
constexpr int kEnemyTowerModern2 = 7;
constexpr int kBarricade = 0;
// Each of these four is the first of a run of kinds: SetBoss adds 0 to 2 or selectMapSprite to a
// boss, and the training set-up adds OrvantaIndex to the doll. With offsets 0 to 2 the runs are 8
// to 10, 11 to 13, 14 to 16 and 17 to 19, so the values must stay consecutive.
constexpr int kStoneBossEnemy1 = 8;
constexpr int kTrainingDoll1 = 11;
constexpr int kMiddleBossEnemy1 = 14;
constexpr int kModernBossEnemy1 = 17;

// Pass costs the unit: the loops that receive it go on to their next index, so the unit of that
// turn is left out rather than held back. End leaves the whole routine.
enum class Turn { End, Pass, Place };

// What a routine of battle round _round may do now: stop, let its turn pass, or place its unit.
Turn RunCheck(const DataManager& _hub, int _round) {
    if (!_hub.gamePlaying || _hub.stageCurrent == StageCurrent::PlayMain ||
        _hub.stageCurrent == StageCurrent::PlayIncome)
        return Turn::End;
    // Tested before the round, so between stages even a routine of an older battle only passes its
    // turns; it ends at its first check back in PlayBattle.
    if (_hub.stageCurrent != StageCurrent::PlayBattle) return Turn::Pass;
    // A routine of an ended battle stays ended, even once the next wave has cleared the end flag.
    if (_hub.battleRound != _round || _hub.IsBattleOver()) return Turn::End;
    return Turn::Place;
}

// The same for a routine that places at a fixed x: a point off the map lets the turn pass.
Turn RunCheckAt(const DataManager& _hub, int _round, float _xPos) {
    const Turn t = RunCheck(_hub, _round);
    // Only Place is turned into Pass. An End has to survive, or the routine of an ended battle
    // would keep running. Both edges, 0 and BattleMapEnd(), count as on the map.
    return t == Turn::Place && (_xPos < 0 || _xPos > _hub.BattleMapEnd()) ? Turn::Pass : t;
}

// The pause before each unit of a timed routine: the next frame without a span, else a random time in it.
engine::WaitAwaiter SpawnPause(float _minTime, float _maxTime) {
    // Even without a span the routine gives up one frame per unit, which spreads a large count
    // over many frames.
    if (_minTime == 0 && _maxTime == 0) return engine::NextFrame();
    return engine::Seconds(engine::Random::Range(_minTime, _maxTime));
}

bool IsBagicOrBoss(GameMode _mode) { return _mode == GameMode::Bagic || _mode == GameMode::Boss; }

ObjectDir SoldierFacing(AI_Type _side) { return _side == AI_Type::Enemy ? ObjectDir::Left : ObjectDir::Right; }

int ChildCount(const engine::Ref<engine::GameObject>& _container) {
    engine::GameObject* g = _container.get();
    return g ? static_cast<int>(g->transform()->childCount()) : 0;
}

// A point near a random unit of a container (jitter 0.25 on both axes), zero when it is empty or the unit
// drawn is dead; a dead draw is not retried.
// A row of standing special objects from the enemy's end, four a frame (a frame before the 1st, 5th, 9th ...),
// each after the run check: object x gets the kind _kind() at (_x(x), _y), or x 0 on a side other than Enemy.
engine::Routine SpecialRowCol(DataManager& _hub, AI_Type _aiType, Orvanta _orvanta, int _num, float _y,
                              std::function<int()> _kind, std::function<float(int)> _x, bool _zByIndex) {
    // Noted before the first wait, because battleRound may have moved on by the time the routine
    // resumes; RunCheck then sees the difference and ends it.
    const int round = _hub.battleRound;
    for (int x = 0; x < _num; ++x) {
        if (x % 4 == 0) co_await engine::NextFrame();
        const Turn t = RunCheck(_hub, round);
        if (t == Turn::End) co_return;
        if (t == Turn::Pass) continue;
        const float px = _aiType == AI_Type::Enemy ? _x(x) : 0.0f;
        if (ObjectManager* om = _hub.objectManager.get())
            om->AddInitSpecialEnemyObject(
                _orvanta, static_cast<ObjectEnemySpecialName>(_kind()), {px, _y}, _aiType, false, CharacterState::Idle,
                true, _aiType == AI_Type::Enemy ? ObjectDir::Left : ObjectDir::Right, _zByIndex ? -x : 0);
    }
}

engine::Vector2 RandUnitPos(const engine::Ref<engine::GameObject>& _container) {
    engine::GameObject* g = _container.get();
    const int n = ChildCount(_container);
    // A missing container also counts 0, so past this line g is not null and the draw below has at
    // least one valid index.
    if (n == 0) return {};
    engine::Transform* child = g->transform()->GetChild(engine::Random::Range(0, n));
    ObjectControllor* unit = child ? child->gameObject()->GetComponent<ObjectControllor>() : nullptr;
    if (!unit || unit->IsDead()) return {};
    const engine::Vector3 p = child->position();
    return {p.x + engine::Random::Range(-0.25f, 0.25f), p.y + engine::Random::Range(-0.25f, 0.25f)};
}

// A hero's entry point: near a random unit of its side, kept on the map and a little above; zero when none.
engine::Vector2 HeroPosNear(const engine::Ref<engine::GameObject>& _side, float _mapEnd) {
    engine::Vector2 q = RandUnitPos(_side);
    // This test must come before the 0.85 is added. Otherwise the answer for "no unit" would
    // become the point (0, 0.85), and the hero routines, which look for exact zero, would let a
    // hero enter there.
    if (q.x == 0 && q.y == 0) return {};
    // The jitter can carry a unit at x 0.1 to -0.1, or one near the far end past it; the clamp
    // brings both back to the edge.
    q.x = std::max(std::min(q.x, _mapEnd), 0.0f);
    q.y += 0.85f;
    return q;
}

} // namespace

// The side's edge, read when the unit is placed: the set-up of a wave may still change the map's length.
float DataManager::EdgeX(AI_Type _side) const { return _side == AI_Type::Enemy ? BattleMapEnd() : 0.0f; }

// For widthMap 10 and offsetMap 2 the end lies at 19.9. It is worked out anew at each call, so the
// range tests of running routines follow a change of widthMap.
float DataManager::BattleMapEnd() const { return static_cast<float>(widthMap) * offsetMap - 0.1f; }

// Each call draws a new height, so units sharing an edge do not walk in one line. On a screen 1080
// high, h is 10.8 and the band runs from about 4.1 to 6.59.
float DataManager::BattleBandY() {
    const float h = static_cast<float>(engine::Screen::height) / 100.0f;
    return engine::Random::Range(h * 0.38f, h * 0.61f);
}

bool DataManager::IsAllDead() const {
    ObjectManager* om = objectManager.get();
    // Without an ObjectManager the field counts as empty; IsOneTeamAllDead answers the same way.
    return !om || om->IsAllDead();
}

bool DataManager::IsOneTeamAllDead() const {
    ObjectManager* om = objectManager.get();
    return !om || om->IsOneTeamAllDead();
}

// --- set-up per mode ---

void DataManager::SetBagicBattleCharactorCreate() {
    const Orvanta era = GetOrvanta();
    // One routine per kind runs at the same time, and the -1 makes each look up the owned number
    // of its kind itself.
    const int kinds = GetOrvantaCharactorNum(era);
    for (int i = 0; i < kinds; ++i)
        StartRoutine(BattleObjectCol(i, AI_Type::Ally, era, -1));
    // With n = 25 three spawners start (25 / 10 + 1), with n = 9 just one. Each gets the whole n
    // as its limit, so it is the shared count and not a division of the work that holds the total
    // near n.
    const int n = GetCalSummonMonsterSummonNum(GetCurBagicStageNum(1));
    // Must be zero before the spawners start: each stops once this count reaches n, and a value
    // left from the last wave would end them early.
    summonMonsterCount = 0;
    // Several spawners side by side fill a big wave faster; they share the count.
    for (int s = 0; s < n / 10 + 1; ++s)
        StartRoutine(BattleObjectEnemyCol(AI_Type::Enemy, era, n));
}

void DataManager::SetBossBattleCharactorCreate() {
    SetBagicBattleCharactorCreate();
    // The boss comes on top of the usual wave; its routine runs beside the spawners and does not
    // touch their count.
    SetBoss();
}

void DataManager::SetPvpBattleCharactorCreate() {
    const Orvanta era = GetOrvanta();
    const int kindCount = GetOrvantaCharactorNum(era);
    for (int i = 0; i < kindCount; ++i)
        StartRoutine(BattleObjectCol(i, AI_Type::Ally, era, -1));
    const int rating = static_cast<int>(pvpRatingCurrent);
    // A higher rating means fewer enemy kinds but, through bound below, more soldiers of each.
    // With 12 kinds of our own, rating 2 gives 4 enemy kinds; rating 7 gives -1, which the next
    // line turns into 3.
    int k = std::min(kindCount - rating - 6, kindCount);
    if (k < 0) k = 3;
    SetLogText("PVP 적군유닛 종류: " + std::to_string(k) + "개");
    SpriteManager* sprites = spriteManager.get();
    int total = 0;
    for (int j = 0; j < k; ++j) {
        // The upper bound is exclusive, so rating 10 allows 0 to 11 soldiers of an ordinary kind.
        // For a special kind the rating is first scaled down to between 1 and 6, which makes the
        // bound 3 to 8 and the largest possible count 7.
        int bound = rating + 2;
        if (sprites && sprites->IsSpecialCharactorIconImg(j))
            bound = static_cast<int>(static_cast<float>(rating) * engine::Random::Range(0.1f, 0.65f)) + 2;
        const int count = engine::Random::Range(0, bound);
        total += count;
        StartRoutine(BattleObjectCol(j, AI_Type::Enemy, pvpEnemyOrvanta, count));
    }
    SetLogText("PVP 적군 총 유닛: " + std::to_string(total));
}

void DataManager::SetDPSBattleCharactorCreate() {
    const Orvanta era = GetOrvanta();
    // Should this count exceed GetOrvantaCharactorNum, the surplus routines end at their first
    // line without placing anything.
    const int entries = GetOrvantaCharactorListCount(era);
    for (int i = 0; i < entries; ++i)
        StartRoutine(BattleObjectCol(i, AI_Type::Ally, era, -1));
    // The kind follows the era's index. The empty position passed below selects the row layout,
    // and mapNum 2 asks for 3 * 2 - 2 = 4 dolls.
    const int doll = kTrainingDoll1 + OrvantaIndex(era);
    StartRoutine(BattleSpecialObjectEnemyCol(doll, AI_Type::Enemy, era, 3 * mapNum - 2, {}));
}

void DataManager::SetBoss() {
    // From stage 100 on the boss is drawn at random; before that it follows the selected map. In
    // the Middle Ages selectMapSprite 1 gives kind 14 + 1 = 15.
    const int c = GetCurBagicStageNum(1) >= 100 ? engine::Random::Range(0, 3) : selectMapSprite;
    const Orvanta era = GetOrvanta();
    int first = kStoneBossEnemy1;
    if (era == Orvanta::MiddleAges) first = kMiddleBossEnemy1;
    if (era == Orvanta::Modern) first = kModernBossEnemy1;
    const float h = static_cast<float>(engine::Screen::height) / 100.0f;
    // The height is above zero on a real screen, so BattleSpecialObjectEnemyCol takes this as a
    // chosen point and not as a request for a row.
    const engine::Vector2 at(BattleMapEnd() - 2.8f * screenselectScale, h * 0.535f);
    StartRoutine(BattleSpecialObjectEnemyCol(first + c, AI_Type::Enemy, era, 1, at));
}

void DataManager::SetTowerBattleCharactorCreate() {
    // Cleared before the era test, so an era without towers does not inherit the count of an
    // earlier wave, which would slow the spawners in BattleObjectEnemyCol.
    summonTowerNum = 0;
    const Orvanta era = GetOrvanta();
    if (era != Orvanta::MiddleAges && era != Orvanta::Modern) return;
    const int first = era == Orvanta::MiddleAges ? kEnemyTowerMiddle1 : kEnemyTowerModern1;
    // The selection has to come before SetTowerInstall, which gives up on an empty
    // summmonWaveTowerList.
    CalSelectSummonTowerList(GetCurBagicStageNum(1), static_cast<ObjectEnemySpecialName>(first));
    SetTowerInstall(era);
}

void DataManager::SetTowerInstall(Orvanta _orvanta) {
    if (summmonWaveTowerList.empty()) return;
    const int w = GetCurBagicStageNum(1);
    // The upper bound is exclusive: a GetSummonTowerNum of 3 yields 0, 1 or 2 towers. Up to stage
    // 9 the draw is made and logged, but nothing is built.
    const int count = engine::Random::Range(0, GetSummonTowerNum(w));
    engine::Log::Info("타워 설치 가능 갯수: " + std::to_string(count) + "개");
    if (w <= 9 || count == 0) return;
    const float length = static_cast<float>(widthMap) * offsetMap;
    // A quarter, half and three quarters of the way along the map: for a length of 40 the towers
    // can stand at 10, 20 and 30.
    const std::array<float, 3> slots = {length * 0.25f, length * 0.5f, length * 0.75f};
    std::vector<int> chosen;
    if (count < 3) {
        // Draws until enough different slots are found. This ends because count is at most 2 here
        // while 3 slots exist; larger counts take the other branch, where 5 still gives three
        // towers, one per slot.
        while (static_cast<int>(chosen.size()) < count) {
            const int s = engine::Random::Range(0, 3);
            if (std::find(chosen.begin(), chosen.end(), s) == chosen.end()) chosen.push_back(s);
        }
    } else {
        chosen = {0, 1, 2};
    }
    ObjectManager* om = objectManager.get();
    const float y = static_cast<float>(engine::Screen::height) / 100.0f * 0.54f;
    for (size_t j = 0; j < chosen.size(); ++j) {
        if (stageCurrent != StageCurrent::PlayBattle) break;
        const int kind = GetCalSelectSummonTowerNum();
        // -1 means no kind is left to build, so the remaining slots stay empty.
        if (kind == -1) break;
        // Raised for each tower chosen; from 1 on, the enemy spawners wait longer between units.
        ++summonTowerNum;
        const auto name = static_cast<ObjectEnemySpecialName>(kind);
        const bool bothSides = kind == kEnemyTowerMiddle1 || kind == kEnemyTowerModern1 || kind == kEnemyTowerModern2;
        if (om)
            om->AddInitSpecialEnemyObject(_orvanta, name, {slots[chosen[j]], y}, AI_Type::Enemy, bothSides,
                                          CharacterState::Idle, true, ObjectDir::Right, -static_cast<int>(j));
    }
}

void DataManager::SummonHeroNextWave() {
    if (!gamePlaying || !playBattleStateManager) return;
    StartRoutine(SummonHeroNextWaveCol());
}

void DataManager::SummonMonster(int _idx, Orvanta _orvanta, int _num) {
    StartRoutine(BattleObjectEnemyCol(_idx, AI_Type::Enemy, _orvanta, _num));
}

// Here the caller fixes the place and the pauses. An _xPos outside the map makes every turn pass,
// and 0 for both times brings one unit per frame; the shorter overload uses the enemy's edge and
// pauses of 0.5 to 1.5 seconds.
void DataManager::SummonMonster(int _idx, Orvanta _orvanta, int _num, float _xPos, float _minTime, float _maxtime) {
    StartRoutine(BattleObjectEnemyCol(_idx, AI_Type::Enemy, _orvanta, _num, _xPos, _minTime, _maxtime));
}

void DataManager::SetGameSpeed(float _speed) {
    gameSpeed = _speed;
    engine::Time::timeScale = _speed;
    SetLogText("게임속도: " + std::to_string(engine::Time::timeScale) + "배");
}

void DataManager::SetBattleGameSpeed() {
    // A PVP battle runs at normal speed whatever the player has saved.
    if (gameMode == GameMode::Pvp) {
        SetGameSpeed(1);
        return;
    }
    // The saved value counts from 0, so 0 plays at speed 1 and 2 at speed 3. Without a record the
    // speed is 1.
    const int step = savePlayerData ? savePlayerData->gameSpeed : 0;
    SetGameSpeed(static_cast<float>(step + 1));
}

// --- the routines ---

engine::Routine DataManager::BattleObjectCol(int i, AI_Type _aiType, Orvanta _orvanta, int _num) {
    if (i < 0 || i >= GetOrvantaCharactorNum(_orvanta)) co_return;
    // -1 stands for the owned number of this kind. It is looked up once here, so soldiers gained
    // while the routine runs do not join it.
    if (_num == -1) _num = GetHaveCharactor(i, _orvanta);
    const int round = battleRound;
    bool skipped = false;
    // x is also the soldier's index in the HP record and is handed on with the unit. Skipped
    // soldiers therefore keep their numbers, and the ones behind them must not move up.
    for (int x = 0; x < _num; ++x) {
        // After a fallen soldier the next one is tried a frame later, so the dead do not hold up
        // the living. If soldiers 0 to 4 have fallen, soldier 5 comes after the first pause plus
        // five frames.
        if (skipped)
            co_await engine::NextFrame();
        else
            co_await engine::Seconds(engine::Random::Range(0.5f, 2.0f));
        skipped = false;
        const Turn t = RunCheck(*this, round);
        if (t == Turn::End) co_return;
        if (t == Turn::Pass) continue;
        // Soldiers that fell earlier in this battle stay out of the later waves.
        if (IsBagicOrBoss(gameMode) && _aiType != AI_Type::Enemy && IsBattleHpRecordEmpty(i, x)) {
            skipped = true;
            continue;
        }
        if (ObjectManager* om = objectManager.get())
            om->AddInitBattleObject(_orvanta, static_cast<ObjectName>(i), {EdgeX(_aiType), BattleBandY()}, _aiType, x,
                                    CharacterState::Run, true, SoldierFacing(_aiType), true);
    }
}

engine::Routine DataManager::BattleObjectCol(int i, AI_Type _aiType, Orvanta _orvanta, float _xPos, float _yPos,
                                             float _minTime, float _maxtime, int _num, bool _Link) {
    if (i < 0 || i >= GetOrvantaCharactorNum(_orvanta)) co_return;
    if (_num == -1) _num = GetHaveCharactor(i, _orvanta);
    const int round = battleRound;
    // Drawn once, so the units of one call share a height, unlike those of the wave routine above.
    // A _yPos of -1 asks for a random height in the band.
    const float y = _yPos == -1 ? BattleBandY() : _yPos;
    for (int x = 0; x < _num; ++x) {
        co_await SpawnPause(_minTime, _maxtime);
        const Turn t = RunCheckAt(*this, round, _xPos);
        if (t == Turn::End) co_return;
        if (t == Turn::Pass) continue;
        if (ObjectManager* om = objectManager.get())
            om->AddInitBattleObject(_orvanta, static_cast<ObjectName>(i), {_xPos, y}, _aiType, x, CharacterState::Run,
                                    true, SoldierFacing(_aiType), _Link);
    }
}

engine::Routine DataManager::BattleObjectCol(int i, AI_Type _aiType, Orvanta _orvanta, float _xPos, float _yPos,
                                             int _arrayXNum) {
    // Places at most one unit and tests before any wait. battleRound is compared with itself here,
    // so only the stage, the end of the battle and the x can stop it.
    if (i >= 0 && i < GetOrvantaCharactorNum(_orvanta) && RunCheckAt(*this, battleRound, _xPos) == Turn::Place) {
        const float y = _yPos == -1 ? BattleBandY() : _yPos;
        if (ObjectManager* om = objectManager.get())
            om->AddInitBattleObject(_orvanta, static_cast<ObjectName>(i), {_xPos, y}, _aiType, _arrayXNum,
                                    CharacterState::Run, true, SoldierFacing(_aiType), true);
    }
    // The only co_await in the body; it is what makes this function a coroutine, since there is no
    // other co_ keyword in it.
    co_await engine::NextFrame();
}

engine::Routine DataManager::BattleObjectEnemyCol(AI_Type _aiType, Orvanta _orvanta, int _num) {
    const int round = battleRound;
    // The count is tested and the kind drawn before the wait, and the count raised after it: spawners side by
    // side may together place a few more than _num.
    for (int placed = 0; placed < _num; ++placed) {
        // With _num 25 and three spawners, all three can pass this test at a count of 24 and then
        // each place a unit, which ends at 27.
        if (summonMonsterCount >= _num) co_return;
        const int k = GetCalSelectSummonMonsterNum();
        // A kind outside the era's range ends this spawner for good, not just this turn.
        if (k < 0 || k >= GetOrvantaCharactorEnemyNum(_orvanta)) co_return;
        float wait = engine::Random::Range(0.1f, 1.0f);
        // A standing tower stretches the pause from 0.1 to 1.0 seconds to 0.16 to 1.6 seconds.
        if (summonTowerNum >= 1) wait *= 1.6f;
        co_await engine::Seconds(wait);
        const Turn t = RunCheck(*this, round);
        if (t == Turn::End) co_return;
        // A passed turn uses up one of this spawner's own tries but leaves the shared count alone,
        // so another spawner can still fill the gap.
        if (t == Turn::Pass) continue;
        if (ObjectManager* om = objectManager.get())
            om->AddInitBattleEnemyObject(_orvanta, static_cast<ObjectEnemyName>(k), {EdgeX(_aiType), BattleBandY()},
                                         _aiType, CharacterState::Run, true, SoldierFacing(_aiType));
        ++summonMonsterCount;
    }
}

// Brings one given kind and does not touch summonMonsterCount, so monsters summoned this way take
// nothing from the number of the regular wave.
engine::Routine DataManager::BattleObjectEnemyCol(int i, AI_Type _aiType, Orvanta _orvanta, int _num) {
    if (i < 0 || i >= GetOrvantaCharactorEnemyNum(_orvanta)) co_return;
    const int round = battleRound;
    for (int x = 0; x < _num; ++x) {
        co_await engine::Seconds(engine::Random::Range(0.5f, 1.5f));
        const Turn t = RunCheck(*this, round);
        if (t == Turn::End) co_return;
        if (t == Turn::Pass) continue;
        if (ObjectManager* om = objectManager.get())
            om->AddInitBattleEnemyObject(_orvanta, static_cast<ObjectEnemyName>(i), {EdgeX(_aiType), BattleBandY()},
                                         _aiType, CharacterState::Run, true, SoldierFacing(_aiType));
    }
}

engine::Routine DataManager::BattleObjectEnemyCol(int i, AI_Type _aiType, Orvanta _orvanta, int _num, float _xPos,
                                                  float _minTime, float _maxtime) {
    if (i < 0 || i >= GetOrvantaCharactorEnemyNum(_orvanta)) co_return;
    const int round = battleRound;
    for (int x = 0; x < _num; ++x) {
        co_await SpawnPause(_minTime, _maxtime);
        // The fixed x is tested again for each unit, since the end of the map can change during
        // the pauses.
        const Turn t = RunCheckAt(*this, round, _xPos);
        if (t == Turn::End) co_return;
        if (t == Turn::Pass) continue;
        if (ObjectManager* om = objectManager.get())
            om->AddInitBattleEnemyObject(_orvanta, static_cast<ObjectEnemyName>(i), {_xPos, BattleBandY()}, _aiType,
                                         CharacterState::Run, true, SoldierFacing(_aiType));
    }
}

engine::Routine DataManager::BattleSpecialObjectEnemyCol(int i, AI_Type _aiType, Orvanta _orvanta, int _num,
                                                         engine::Vector2 _selectPos) {
    const int round = battleRound;
    const float rowY = static_cast<float>(engine::Screen::height) / 100.0f * 0.6f;
    // A zero position means the objects line up in a row; otherwise all _num objects share the
    // given point.
    const bool inRow = _selectPos.x == 0 && _selectPos.y == 0;
    for (int x = 0; x < _num; ++x) {
        co_await engine::NextFrame();
        const Turn t = RunCheck(*this, round);
        if (t == Turn::End) co_return;
        if (t == Turn::Pass) continue;
        // Fetched anew after each wait rather than kept across it, as the object behind the
        // pointer may be gone by then.
        MapSelecter* map = mapSelecter.get();
        const float third = map ? map->GetMapBackWidthOneSize() / 3.0f : 0.0f;
        float px = 0;
        float y = 0;
        if (inRow) {
            // With a third of 2 the row stands at 6, 8, 10 and so on. Objects that would come
            // closer than 2 to the end of the map are left out, so fewer than _num may appear.
            px = third * static_cast<float>(x + 4) - 2.0f;
            if (px > BattleMapEnd() - 2.0f) continue;
            y = rowY;
        } else {
            px = _selectPos.x;
            if (px > BattleMapEnd()) continue;
            y = _selectPos.y;
        }
        // The map tests above use the enemy's position; an object of the other side is moved to
        // its own edge only after passing them.
        if (_aiType != AI_Type::Enemy) px = 0;
        // The special enemies' art faces the other way round from the soldiers'.
        if (ObjectManager* om = objectManager.get())
            om->AddInitSpecialEnemyObject(_orvanta, static_cast<ObjectEnemySpecialName>(i), {px, y}, _aiType, false,
                                          CharacterState::Idle, true,
                                          _aiType == AI_Type::Enemy ? ObjectDir::Right : ObjectDir::Left, 0);
    }
    co_await engine::NextFrame();
}

// Not a coroutine itself: the positions are computed at the call and captured by value, because
// the routine it returns outlives these locals. With a third of 4 and a scale of 1 the barricades
// stand 2.1, 6.1 and 10.1 before the end, each one lower in z order than the last.
engine::Routine DataManager::BattleBariObjectEnemyCol(int /*i*/, AI_Type _aiType, Orvanta _orvanta, int _num) {
    const float third = mapSelecter ? mapSelecter->GetMapBackWidthOneSize() / 3.0f : 0.0f;
    const float first = BattleMapEnd() - 2.1f * screenselectScale;
    const float y = static_cast<float>(engine::Screen::height) / 100.0f * 0.4f + 0.27f;
    return SpecialRowCol(
        *this, _aiType, _orvanta, _num, y, [] { return kBarricade; },
        [first, third](int _x) { return first - third * static_cast<float>(_x); }, true);
}

engine::Routine DataManager::BattleDpsObjectEnemyCol(int /*i*/, AI_Type _aiType, Orvanta _orvanta, int _num) {
    const float third = mapSelecter ? mapSelecter->GetMapBackWidthOneSize() / 3.0f : 0.0f;
    const float first = BattleMapEnd() - 2.0f;
    const float y = static_cast<float>(engine::Screen::height) / 100.0f * 0.63f;
    // The kind is drawn for each doll separately, from 11 to 13, and all of them share z order 0.
    return SpecialRowCol(
        *this, _aiType, _orvanta, _num, y, [] { return kTrainingDoll1 + engine::Random::Range(0, 3); },
        [first, third](int _x) { return first - third * static_cast<float>(_x); }, false);
}

engine::Vector2 DataManager::GetHeroNewPos() const {
    ObjectManager* om = objectManager.get();
    return om ? HeroPosNear(om->allyTranfrom, BattleMapEnd()) : engine::Vector2();
}

engine::Vector2 DataManager::GetEnemyHeroNewPos() const {
    ObjectManager* om = objectManager.get();
    return om ? HeroPosNear(om->enemyTranfrom, BattleMapEnd()) : engine::Vector2();
}

engine::Routine DataManager::AddHeroCol(ObjectAllyHeroName _heroName, int _heroNum) {
    // Asked again after the waits, because the battle can end while the entry effect is still
    // playing.
    auto playing = [this] { return gamePlaying && static_cast<bool>(playBattleStateManager); };
    if (!playing() || static_cast<int>(_heroName) == -1) co_return;
    const engine::Vector2 p = GetHeroNewPos();
    // Without a position the summons is dropped here, before the hero's times or summonHeroNum
    // have been touched.
    if (p.x == 0 && p.y == 0) {
        RefreshHud();
        co_return;
    }
    // The times are set before the effect, so they stand even if the battle ends within the
    // following second and the hero never gets placed.
    if (LegendHeroInfoData* r = LegendHero(_heroName)) {
        r->timeCount = HeroFieldTime(r->level);
        r->reCoolTimeCount = HeroReCoolTime(r->level);
    }
    ++summonHeroNum;
    CreateEffect(kHeroEnterEffect, 0, p, true, 1);
    co_await engine::Seconds(0.75f);
    // The camera shakes 0.75 seconds into the effect, and the hero appears at the full second.
    if (playing()) SetCameraShakePosXY(0.25f, engine::Vector3());
    co_await engine::Seconds(0.25f);
    if (playing())
        if (ObjectManager* om = objectManager.get())
            om->AddInitSpecialAllyObject(GetOrvanta(), _heroName, _heroNum, p, AI_Type::Ally, false,
                                         CharacterState::Run, true, ObjectDir::Right);
    co_await engine::NextFrame();
    RefreshHud();
}

// The enemy's counterpart keeps the same one-second entry but leaves the hero records,
// summonHeroNum and the camera alone.
engine::Routine DataManager::AddEnemyHeroCol(ObjectAllyHeroName _heroName, int _heroNum) {
    auto playing = [this] { return gamePlaying && static_cast<bool>(playBattleStateManager); };
    if (!playing()) co_return;
    const engine::Vector2 p = GetEnemyHeroNewPos();
    if (p.x == 0 && p.y == 0) {
        RefreshHud();
        co_return;
    }
    CreateEffect(kHeroEnterEffect, 0, p, true, 1);
    co_await engine::Seconds(0.75f);
    co_await engine::Seconds(0.25f);
    if (playing())
        if (ObjectManager* om = objectManager.get())
            om->AddInitSpecialAllyObject(GetOrvanta(), _heroName, _heroNum, p, AI_Type::Enemy, false,
                                         CharacterState::Run, true, ObjectDir::Left);
    co_await engine::NextFrame();
    RefreshHud();
}

engine::Routine DataManager::SummonHeroNextWaveCol() {
    if (!gamePlaying || !playBattleStateManager) co_return;
    const int round = battleRound;
    int h = -1;
    const size_t records = savePlayerData ? savePlayerData->legendHeroList.size() : 0;
    for (size_t idx = 0; idx < records; ++idx) {
        std::shared_ptr<LegendHeroInfoData> r = savePlayerData->legendHeroList[idx];
        // Only heroes in use with field time left are carried into the next wave; each of the
        // others costs one frame.
        if (!r || !r->isUse || r->timeCount <= 0) {
            co_await engine::NextFrame();
            continue;
        }
        co_await engine::Seconds(engine::Random::Range(0.2f, 2.0f));
        ObjectManager* om = objectManager.get();
        // Leaving by break still refreshes the HUD and may set BattleGameStart below. The round
        // test after it returns outright, so a routine of an older battle does neither.
        if (stageCurrent != StageCurrent::PlayBattle || !om || idx >= om->listHeroAlly.size()) break;
        if (battleRound != round) co_return;
        // Numbers the placed heroes without gaps, while the name comes from the record's index:
        // records 1 and 4 enter as numbers 0 and 1.
        ++h;
        ++summonHeroNum;
        om->AddInitSpecialAllyObject(GetOrvanta(), static_cast<ObjectAllyHeroName>(idx), h,
                                     {0.0f, BattleBandY() + 0.85f}, AI_Type::Ally, false, CharacterState::Run, true,
                                     ObjectDir::Right);
    }
    RefreshHud();
    co_await engine::Seconds(2.0f);
    // The round is compared once more after the two seconds, so a late routine cannot set the
    // start flag of a newer battle.
    if (gamePlaying && !BattleGameStart && battleRound == round) BattleGameStart = true;
}
