/*
 * Spawns the units of both sides, keeps them findable by map column, answers range queries and
 * merges soldiers into higher kinds. A spawn goes from a template through Adopt, placing and
 * InitValue to Register, which enters the unit in its side's grid; UpdateObjectPos later moves it
 * from cell to cell. The range queries share Scan, which walks a window of columns in the grid
 * opposite the asking side. Merging changes the counts in the hub's soldier records and spawns the
 * results through AddMagentObject. mModelNum must be set before InitValue, and SyncGridsToMap runs
 * before a unit is entered or moved.
 */
#include "objects/ObjectManager.h"
#include "objects/FieldEvents.h"
#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include "objects/ViewAttackAndDefRadAndDist.h"
#include "engine/render/Fonts.h"
#include "engine/util/Random.h"
#include "hub/DataManager.h"
#include "objects/MargeLock.h"
#include "objects/BillBoardManager.h"
#include "objects/FactoryNames.h"
#include "objects/ObjectControllor.h"
#include "objects/PickingObject.h"
#include "save/CharactorInfoData.h"
#include "save/OrvantaInfoData.h"
#include "save/SavePlayerData.h"
#include "shell/LoadingManager.h"
#include "shell/SpriteManager.h"

// --- UnitList ---

UnitList::UnitList(std::shared_ptr<Pool> _pool) : mPool(std::move(_pool)) {
    // Takes a used vector from the pool when one is free; clear drops its old entries but keeps
    // the capacity, so repeated queries seldom allocate. Without a pool the list owns a fresh
    // vector, which GiveBack later simply frees.
    if (mPool && !mPool->free.empty()) {
        mItems = std::move(mPool->free.back());
        mPool->free.pop_back();
        mItems->clear();
    } else {
        mItems = std::make_unique<std::vector<ObjectControllor*>>();
    }
}

UnitList& UnitList::operator=(UnitList&& _o) noexcept {
    // Self-assignment must be caught, because GiveBack would hand away the very vector about to be
    // taken. Otherwise the current vector returns to its own pool before the other list's pool and
    // vector take its place.
    if (this != &_o) {
        GiveBack();
        mPool = std::move(_o.mPool);
        mItems = std::move(_o.mItems);
    }
    return *this;
}

UnitList::~UnitList() { GiveBack(); }

// A list that was moved from, or has already given its vector back, holds no vector and returns
// nothing. The list shares ownership of the pool, so a list that outlives the manager still has a
// pool to return to.
void UnitList::GiveBack() {
    if (mPool && mItems) mPool->free.push_back(std::move(mItems));
    mItems.reset();
}

namespace {

void ClearPicking(PickingObject* _p) {
    if (_p) _p->Clear();
}
// -1 stands for no picking; MagentCharactorOfKind turns that away as a negative kind.
int PickedKind(const PickingObject* _p) { return _p ? _p->numModel : -1; }
void SetPickedKind(PickingObject* _p, int _kind) {
    if (_p) _p->numModel = _kind;
}
// Puts down a unit held by the picking; an open double-tap window keeps the pick, only its tap flag goes.
void ReleaseHeld(PickingObject* _p) {
    if (_p) _p->ReleaseHeld();
}
int SpecialListCount(SpriteManager* _s, Orvanta _era) {
    if (_s) return _s->GetSpecialCharactorListCount();
    // Without the scene's sprites, the recipe kinds per era as the special-kind table of the hub lists them.
    switch (_era) {
    case Orvanta::MiddleAges: return 12;
    case Orvanta::Modern: return 16;
    default: return 8;
    }
}
const std::vector<std::string>* MiniList(FieldEvents* _f, Orvanta _era) {
    return _f ? _f->MiniTemplates(_era) : nullptr;
}
void ShowNewUnit(FieldEvents* _f, int _kind) {
    if (_f) _f->OnNewKind(_kind);
}
void DropFever(FieldEvents* _f, engine::Vector2 _pos) {
    if (_f) _f->OnFeverDrop(_pos);
}
void SetHero(FieldEvents* _f, int _heroNum, ObjectControllor* _hero) {
    if (_f) _f->OnHeroPlaced(_heroNum, _hero);
}
void LinkBattleState(FieldEvents* _f, ObjectControllor* _unit, int _kind, int _idxCol) {
    if (_f) _f->LinkAllyState(_unit, _kind, _idxCol);
}
engine::Transform* TransformOf(const engine::Ref<engine::GameObject>& _o) {
    engine::GameObject* g = _o.get();
    return g ? g->transform() : nullptr;
}

// A missing container counts as empty, so IsAllDead and IsOneTeamAllDead treat that side as dead.
int ChildCount(const engine::Ref<engine::GameObject>& _o) {
    engine::GameObject* g = _o.get();
    return g ? g->transform()->childCount() : 0;
}

// Float to int column, saturating, so an x far off the map cannot overflow.
int TruncColumn(float _v) {
    // NaN fails the comparison and joins minus infinity at the lowest int. The finite bounds of
    // 2.0e9 stay under 2147483647, which a float cannot hold exactly, so the cast below cannot
    // leave int's range.
    if (!std::isfinite(_v)) return _v > 0 ? std::numeric_limits<int>::max() : std::numeric_limits<int>::min();
    if (_v >= 2.0e9f) return std::numeric_limits<int>::max();
    if (_v <= -2.0e9f) return std::numeric_limits<int>::min();
    return static_cast<int>(_v);
}

// A grown recipe cost as a whole number of any size; none when it overflowed (it can never be paid), and a
// negative cost is free rather than a gift.
std::optional<engine::BigInt> WholeCost(float _v) {
    if (!std::isfinite(_v)) return std::nullopt;
    return _v <= 0 ? engine::BigInt(0) : engine::BigInt::FromDouble(std::trunc(static_cast<double>(_v)));
}

} // namespace

ObjectManager::ObjectManager() : mListPool(std::make_shared<UnitList::Pool>()) {}

ObjectManager::~ObjectManager() = default;

// --- registry upkeep ---

void ObjectManager::Init() {
    // The grids are cleared before the resize so the cells start empty; a resize alone would keep
    // the units of the previous map in the columns that remain. A negative map width gives no
    // columns.
    selectObjectList.clear();
    mapArrayEnemy.clear();
    mapArrayAlly.clear();
    waveEnemyStatus.clear();
    const int columns = std::max(DataManager::Instance()->widthMap, 0);
    mapArrayEnemy.resize(columns);
    mapArrayAlly.resize(columns);
}

// Only grows the grids: shrinking would drop units still registered in the outer columns. Code
// that searches the grids therefore caps the column count by widthMap itself, as Scan and
// GetManyEnemyObjectMap do.
void ObjectManager::SyncGridsToMap() {
    const size_t columns = static_cast<size_t>(std::max(DataManager::Instance()->widthMap, 0));
    if (mapArrayEnemy.size() < columns) mapArrayEnemy.resize(columns);
    if (mapArrayAlly.size() < columns) mapArrayAlly.resize(columns);
}

void ObjectManager::SetWaveEnemyStatus(int _idx, WaveMonsterStatus _obj) {
    if (!waveEnemyStatus.emplace(_idx, _obj).second)
        DataManager::Instance()->SetLogText("[Error] 웨이브 몬스터 정보가 이미 있습니다: " + std::to_string(_idx));
}

WaveMonsterStatus ObjectManager::GetWaveEnemyStatus(int _idx) const {
    auto it = waveEnemyStatus.find(_idx);
    if (it != waveEnemyStatus.end()) return it->second;
    DataManager::Instance()->SetLogText("[Error] 웨이브 몬스터 정보가 없습니다: " + std::to_string(_idx));
    return {};
}

const std::vector<std::string>& ObjectManager::GetEnemyTemplateList(Orvanta _orvanta) const {
    switch (_orvanta) {
    case Orvanta::MiddleAges: return listEnemyMiddle;
    case Orvanta::Modern: return listEnemyModern;
    default: return listEnemyStone;
    }
}

const std::vector<std::string>& ObjectManager::AllyTemplates(Orvanta _orvanta) const {
    switch (_orvanta) {
    case Orvanta::MiddleAges: return listMiddle;
    case Orvanta::Modern: return listModern;
    default: return listStone;
    }
}

engine::GameObject* ObjectManager::Create(const std::vector<std::string>& _list, int _kind, engine::Vector3 _at) {
    // Rejects a negative or too large kind and an empty template name before anything is
    // instantiated. The spawners pass the null straight to Adopt, which hands it on.
    if (_kind < 0 || _kind >= static_cast<int>(_list.size()) || _list[_kind].empty()) {
        DataManager::Instance()->SetLogText("[Error] 유닛 템플릿이 없습니다: " + std::to_string(_kind));
        return nullptr;
    }
    return engine::GameObject::Instantiate(_list[_kind], _at);
}

engine::GameObject* ObjectManager::GetMiddleObjectList(int _name) {
    DataManager* hub = DataManager::Instance();
    // On the main screen kinds 24 to 27 come from the field's mini templates, numbered from 0, so
    // kind 26 takes entry 2. If there is no field or no mini list, the number is looked up in the
    // ordinary list instead.
    if (hub->GetStageType() == StageCurrent::PlayMain && _name >= 24 && _name <= 27)
        if (const auto* mini = MiniList(hub->Field(), Orvanta::MiddleAges)) return Create(*mini, _name - 24, {});
    return Create(listMiddle, _name, {});
}

engine::GameObject* ObjectManager::GetModernObjectList(int _name) {
    DataManager* hub = DataManager::Instance();
    if (hub->GetStageType() == StageCurrent::PlayMain && _name >= 24 && _name <= 31)
        if (const auto* mini = MiniList(hub->Field(), Orvanta::Modern)) return Create(*mini, _name - 24, {});
    return Create(listModern, _name, {});
}

engine::GameObject* ObjectManager::CreateAlly(Orvanta _era, int _kind) {
    switch (_era) {
    case Orvanta::MiddleAges: return GetMiddleObjectList(_kind);
    case Orvanta::Modern: return GetModernObjectList(_kind);
    default: return Create(listStone, _kind, {});
    }
}

void ObjectManager::UpdateObjectPos(int _key, engine::Vector3 _pos, float _mapOffset, AI_Type _aI_Type) {
    const int n = ColumnOf(_pos.x);
    // _mapOffset must be the column the unit is entered in now: the lookup reads only that cell,
    // and a wrong column finds nothing and leaves the cells alone. A move within the column ends
    // here.
    const int old = TruncColumn(_mapOffset);
    if (n == old) return;
    SyncGridsToMap();
    std::vector<MapObject>& grid = GridOf(_aI_Type);
    if (grid.empty() || old < 0 || old >= static_cast<int>(grid.size())) return;
    engine::GameObject* obj = grid[old].GetMapObject(_key);
    if (!obj) return;
    // Checked before anything is changed, so a unit that would leave the map keeps its old cell
    // and its old offset.
    if (n < 0 || n >= static_cast<int>(grid.size())) {
        DataManager::Instance()->SetLogText("[Dangerous] 맵 범위 밖으로 이동할 수 없습니다: " + std::to_string(n));
        return;
    }
    if (ObjectControllor* u = obj->GetComponent<ObjectControllor>()) u->SetMapOffset(n);
    // Entered in the new cell before being taken from the old one, so the unit is not without a
    // cell in between. The unit's offset and its cell must change together, since the next move
    // looks it up by column.
    grid[n].SetMapObject(_key, obj);
    grid[old].EraseMapObject(_key);
}

// Moves a unit to the other side's grid. _aI_Type is the side it still belongs to, because the
// lookup runs in that side's grid before SetChangeAiType is called. Unlike in UpdateObjectPos, an
// unchanged column does not end the call: the grid changes even when the column stays.
void ObjectManager::ChangeMapSelectObjectPos(int _key, engine::Vector3 _pos, float _mapOffset, AI_Type _aI_Type) {
    SyncGridsToMap();
    std::vector<MapObject>& own = GridOf(_aI_Type);
    std::vector<MapObject>& other = _aI_Type == AI_Type::Enemy ? mapArrayAlly : mapArrayEnemy;
    const int old = TruncColumn(_mapOffset);
    const int n = ColumnOf(_pos.x);
    if (old < 0 || old >= static_cast<int>(own.size())) return;
    engine::GameObject* obj = own[old].GetMapObject(_key);
    if (!obj) return;
    if (n < 0 || n >= static_cast<int>(other.size())) {
        DataManager::Instance()->SetLogText("[Dangerous] 맵 범위 밖으로 이동할 수 없습니다: " + std::to_string(n));
        return;
    }
    if (ObjectControllor* u = obj->GetComponent<ObjectControllor>()) {
        u->SetMapOffset(n);
        u->SetChangeAiType();
    }
    other[n].SetMapObject(_key, obj);
    own[old].EraseMapObject(_key);
}

// Counts the children of the two containers, not the grids and not IsDead. Units adopted without a
// parent, such as heroes, do not count.
bool ObjectManager::IsAllDead() const { return ChildCount(allyTranfrom) == 0 && ChildCount(enemyTranfrom) == 0; }

bool ObjectManager::IsOneTeamAllDead() const {
    return ChildCount(allyTranfrom) == 0 || ChildCount(enemyTranfrom) == 0;
}

// --- map bounds ---

int ObjectManager::ColumnOf(float _x) { return ColumnOf(_x, DataManager::Instance()->offsetMap); }

int ObjectManager::ColumnOf(float _x, float _columnWidth) {
    const float w = _columnWidth;
    // Written as a negated comparison so a NaN width is refused as well as zero or a negative one.
    // The -1 lies below the first column, so the callers' range checks reject it. With a width of
    // 0.5, x = 3.7 falls in column 7.
    if (!(w > 0) || !std::isfinite(_x)) return -1;
    // trunc toward zero: a point just left of 0 still falls in column 0, as the column window expects.
    return TruncColumn(_x / w);
}

float ObjectManager::GetMapLengthX() const {
    DataManager* hub = DataManager::Instance();
    // Ends 0.1 short of the last column's edge: 40 columns of 0.5 give 19.9, which is still inside
    // column 39, where 20.0 would be column 40.
    return static_cast<float>(hub->widthMap) * hub->offsetMap - 0.1f;
}

bool ObjectManager::MapRangeInPosCheckX(engine::Vector3 _pos) const {
    DataManager* hub = DataManager::Instance();
    const int c = ColumnOf(_pos.x, hub->offsetMap);
    // The x test is needed beside the column test, because truncation puts a point just left of
    // the map in column 0: with a width of 0.5, x = -0.3 gives -0.6 and so 0.
    if (_pos.x >= 0 && c >= 0 && c < hub->widthMap) return true;
    hub->SetLogText("x좌표가 맵의 범위를 벗어납니다 : " + std::to_string(c));
    return false;
}

bool ObjectManager::MapRangeInPosCheck(engine::Vector3 _pos) const {
    DataManager* hub = DataManager::Instance();
    // Tests against the screen's width, not the map's: 100 pixels make one world unit, so a width
    // of 1280 gives 12.8. Points exactly on an edge are outside.
    const float w = static_cast<float>(engine::Screen::width) / 100.0f;
    return _pos.x > 0 && _pos.x < w && _pos.y > hub->leftBottomPos.y && _pos.y < hub->rightTopPos.y;
}

// --- spawn steps ---

ObjectControllor* ObjectManager::Adopt(engine::GameObject* _obj, AI_Type _side, bool _parent) {
    if (!_obj) return nullptr;
    // newMakeLastObject is set before the controller check and reset again if that fails, so it
    // does not point at the destroyed object. Callers only need to test the result for null.
    newMakeLastObject = _obj;
    ObjectControllor* unit = _obj->GetComponent<ObjectControllor>();
    if (!unit) {
        DataManager::Instance()->SetLogText("[Error] 유닛 템플릿에 ObjectControllor가 없습니다: " + _obj->name);
        engine::GameObject::Destroy(_obj);
        newMakeLastObject.reset();
        return nullptr;
    }
    unit->SetAI_Type(_side, TransformOf(_side == AI_Type::Enemy ? enemyTranfrom : allyTranfrom), _parent);
    return unit;
}

void ObjectManager::Attach(ObjectControllor* _unit, int _name, AI_Type _side) {
    BillBoardManager* b = DataManager::Instance()->billBoardManager.get();
    if (!b) return;
    engine::Transform* anchor = _name <= 1 ? TransformOf(_unit->hpGuagePoint) : nullptr;
    b->AttachObject(static_cast<AttachObjectName>(_name), _unit->transform(), _side, 0, anchor);
}

int ObjectManager::SetUpSpawned(ObjectControllor* _unit, engine::Vector3 _p, int _kind, AI_Type _side,
                                CharacterState _state, Orvanta _orvanta, std::optional<int> _sortCol) {
    const int c = ColumnOf(_p.x);
    // The order matters: BattleSteps gives a flying unit its height, which Place then keeps; the
    // sort column is stored before Place, because Place calls SetZSort; and mModelNum is set
    // before InitValue, which looks up its rows by it. The column is returned for Register.
    BattleSteps(_unit, _side, _state);
    if (_sortCol) _unit->mSortCol = *_sortCol;
    Place(_unit, _p);
    _unit->SetMapOffset(c);
    _unit->mModelNum = _kind;
    _unit->InitValue(_orvanta);
    return c;
}

void ObjectManager::BattleSteps(ObjectControllor* _unit, AI_Type _side, CharacterState _state) {
    if (_side == AI_Type::Enemy) {
        if (!_unit->isBoss) Attach(_unit, static_cast<int>(AttachObjectName::EnemyHpGuage), AI_Type::NULL_);
    } else {
        Attach(_unit, static_cast<int>(AttachObjectName::AllyHpGuage), AI_Type::NULL_);
    }
    if (_unit->isFly) {
        // The height band is 65 to 80 percent of the screen height in world units: for 720 pixels,
        // 4.68 to 5.76.
        const float h = static_cast<float>(engine::Screen::height) / 100.0f;
        engine::Vector3 p = _unit->transform()->position();
        p.y = engine::Random::Range(0.65f * h, 0.8f * h);
        _unit->transform()->SetPosition(p);
    }
    if (_state != CharacterState::Idle) _unit->SetState(_state);
}

void ObjectManager::Place(ObjectControllor* _unit, engine::Vector3 _p) {
    // A flying unit keeps the height it was given.
    const float y = _unit->isFly ? _unit->transform()->position().y : _p.y;
    _unit->SetPos(engine::Vector3(_p.x, y, 0));
    _unit->SetZSort();
}

void ObjectManager::Register(ObjectControllor* _unit, int _column, AI_Type _side, bool _bothSides) {
    SyncGridsToMap();
    std::vector<MapObject>& grid = GridOf(_side);
    std::vector<MapObject>& other = _side == AI_Type::Enemy ? mapArrayAlly : mapArrayEnemy;
    if (_column < 0 || _column >= static_cast<int>(grid.size())) {
        DataManager::Instance()->SetLogText("[Dangerous] 등록할 맵 칸이 없습니다: " + std::to_string(_column));
        return;
    }
    const int key = _unit->GetObjectIdx();
    grid[_column].SetMapObject(key, _unit->gameObject());
    // The same object under the same key in the other grid lets queries from both sides find the
    // unit.
    if (_bothSides && _column < static_cast<int>(other.size())) other[_column].SetMapObject(key, _unit->gameObject());
}

void ObjectManager::MainScreenAttachments(ObjectControllor* _unit, int _kind) {
    DataManager* hub = DataManager::Instance();
    if (!_unit->isNoShadow) Attach(_unit, static_cast<int>(AttachObjectName::ShadowCircle), AI_Type::Ally);
    if (hub->GetStageType() != StageCurrent::PlayMain) return;
    Attach(_unit, static_cast<int>(AttachObjectName::LockMarge), AI_Type::Ally);
    if (MargeLock* lock = _unit->margeLock.get()) lock->Enable(hub->GetOrvantaCharactorMargeLock(_kind, hub->GetOrvanta()));
}

void ObjectManager::BattleAttachments(ObjectControllor* _unit, AI_Type _side, ObjectDir _dir) {
    Attach(_unit, static_cast<int>(AttachObjectName::BufList), AI_Type::Ally);
    if (!_unit->isNoShadow) Attach(_unit, static_cast<int>(AttachObjectName::ShadowCircle), AI_Type::Ally);
    Attach(_unit, static_cast<int>(AttachObjectName::DamageFont), _side);
    if (DataManager::Instance()->GetStageType() == StageCurrent::PlayBattleTest) {
        Attach(_unit, static_cast<int>(AttachObjectName::ViewAtkDefDist), AI_Type::Ally);
        // Runs after InitValue, so the view gets the scaled distances, including the corrections
        // that CalCharactorBattlePerformance adds in the test battle.
        if (auto* view = _unit->viewAttackAndDefRadAndDist.get())
            view->Set(_dir, _unit->mAttackDist, _unit->mSplashDist, _unit->mDeffenceDist);
    }
}

// --- spawners ---

ObjectControllor* ObjectManager::AddObject(ObjectName _name, engine::Vector2 _pos, AI_Type _aI_Type) {
    DataManager* hub = DataManager::Instance();
    const int kind = static_cast<int>(_name);
    // _pos counts in map subdivisions, devideMap of them to a column. With offsetMap 2 and
    // devideMap 4 the factor is 0.5, so an x of 6 becomes 3.0 and lies in column 1. A devideMap of
    // 0 puts the unit at the origin rather than dividing by zero.
    const float scale = hub->devideMap != 0 ? hub->offsetMap / static_cast<float>(hub->devideMap) : 0.0f;
    const engine::Vector3 p(_pos.x * scale, _pos.y * scale, 0);
    // Tested before the object is created, so a refused position leaves no unit behind; the other
    // spawners follow the same order.
    if (!MapRangeInPosCheckX(p)) return nullptr;
    ObjectControllor* unit = Adopt(CreateAlly(hub->GetOrvanta(), kind), _aI_Type, true);
    if (!unit) return nullptr;
    const int c = ColumnOf(p.x);
    Place(unit, p);
    unit->SetMapOffset(c);
    unit->mModelNum = kind;
    unit->InitValue(hub->GetOrvanta());
    MainScreenAttachments(unit, kind);
    Register(unit, c, _aI_Type, false);
    if (auto rec = hub->GetOrvantaCharactorList(kind, hub->GetOrvanta())) {
        rec->num += 1;
        rec->isMade = true;
    }
    return unit;
}

ObjectControllor* ObjectManager::AddRandPosInitObject(int _summonNum) {
    DataManager* hub = DataManager::Instance();
    const Orvanta era = hub->GetOrvanta();
    // A pair draws its spot half a unit further from both edges, so the quarter-unit shift below
    // keeps it in the range.
    const float m = _summonNum == 2 ? 0.5f : 0.0f;
    engine::Vector3 spot(engine::Random::Range(hub->leftBottomPos.x + m, hub->rightTopPos.x - m),
                         engine::Random::Range(hub->leftBottomPos.y, hub->rightTopPos.y), 0);
    const float r = engine::Random::Range(0.0f, 100.0f);
    auto chance = [&](int _row) {
        return hub->GetOrvantaUpgradeCalData(static_cast<StoreOrvantaContentType>(_row), -1);
    };
    // Rows 3 to 6 of the era store hold the summon chances of kinds 1 to 4.
    const float p1 = chance(3), p2 = chance(4), p3 = chance(5), p4 = chance(6);
    // The chances are percentages stacked from kind 4 down, with one draw deciding. With p4 = 2,
    // p3 = 5, p2 = 10 and p1 = 30, a draw below 2 gives kind 4, below 7 kind 3, below 17 kind 2,
    // below 47 kind 1, and the remaining 53 percent give kind 0.
    int kind = 0;
    if (r < p4)
        kind = 4;
    else if (r < p4 + p3)
        kind = 3;
    else if (r < p4 + p3 + p2)
        kind = 2;
    else if (r < p4 + p3 + p2 + p1)
        kind = 1;
    static constexpr EffectName appear[] = {EffectName::StoneNewDoubleEffect, EffectName::MiddleNewDoubleEffect,
                                            EffectName::ModernNewDoubleEffect};
    hub->CreateEffect(static_cast<int>(appear[OrvantaIndex(era)]), 0, engine::Vector2(spot.x, spot.y), true);
    if (!MapRangeInPosCheckX(spot) || _summonNum < 1) return nullptr;
    const int c = ColumnOf(spot.x);
    ObjectControllor* last = nullptr;
    for (int i = 0; i < _summonNum; ++i) {
        if (_summonNum == 2) spot.x += i == 0 ? -0.25f : 0.25f;
        ObjectControllor* unit = Adopt(CreateAlly(era, kind), AI_Type::Ally, true);
        if (!unit) continue;
        // Receives the spot and the column, along with a delay, in place of the Place and
        // SetMapOffset calls that AddObject and AddRandPosObject make.
        unit->ObjectWaitView(0.38f, spot, c);
        unit->mModelNum = kind;
        unit->InitValue(era);
        MainScreenAttachments(unit, kind);
        Register(unit, c, AI_Type::Ally, false);
        last = unit;
        std::shared_ptr<OrvantaInfoData> eraRec = hub->GetOrvantaCurData();
        if (!hub->feverLetsPartyToNight && eraRec) {
            // The count stops short of overflow. A drop needs the count to exceed the limit, so
            // from 0 a limit of 5 drops on the sixth summon. The next limit grows by one for every
            // ten of the upgrade amount: 25 adds 2, anything under 10 adds 0.
            if (eraRec->feverBallCount < std::numeric_limits<int32_t>::max()) eraRec->feverBallCount += 1;
            if (eraRec->feverBallCount > eraRec->feverBallMaxCount) {
                eraRec->feverBallCount = 0;
                const int a = static_cast<int>(hub->GetOrvantaUpgradeAmount(static_cast<StoreOrvantaContentType>(0)));
                eraRec->feverBallMaxCount = engine::Random::Range(5, 9) + (a < 1 ? 0 : a / 10);
                DropFever(hub->Field(), engine::Vector2(spot.x, spot.y));
            }
        }
        // Must come before isMade is set below, because NewUnitRecord reports a kind only while
        // that flag is still false.
        NewUnitRecord(kind);
        if (auto rec = hub->GetOrvantaCharactorList(kind, era)) {
            rec->num += 1;
            rec->isMade = true;
        }
    }
    return last;
}

void ObjectManager::NewUnitRecord(int _kind) {
    DataManager* hub = DataManager::Instance();
    auto rec = hub->GetOrvantaCharactorList(_kind, hub->GetOrvanta());
    // Does its work for a kind's first unit only and leaves setting isMade to the caller; a second
    // call before that would count the kind twice.
    if (!rec || rec->isMade) return;
    ShowNewUnit(hub->Field(), _kind);
    if (auto eraRec = hub->GetOrvantaCurData()) eraRec->madeHeightChacrtor += 1;
    auto& ach = hub->savePlayerData->achievementsList;
    if (!ach.empty()) ach[0] += 1;
}

ObjectControllor* ObjectManager::AddRandPosObject(int _name, bool AddSaveData) {
    DataManager* hub = DataManager::Instance();
    const engine::Vector3 p(engine::Random::Range(hub->leftBottomPos.x + 0.1f, hub->rightTopPos.x - 0.1f),
                            engine::Random::Range(hub->leftBottomPos.y, hub->rightTopPos.y), 0);
    if (!MapRangeInPosCheckX(p)) return nullptr;
    const Orvanta era = hub->GetOrvanta();
    ObjectControllor* unit = Adopt(CreateAlly(era, _name), AI_Type::Ally, true);
    if (!unit) return nullptr;
    const int c = ColumnOf(p.x);
    Place(unit, p);
    unit->SetMapOffset(c);
    unit->mModelNum = _name;
    unit->InitValue(era);
    MainScreenAttachments(unit, _name);
    Register(unit, c, AI_Type::Ally, false);
    // With AddSaveData false only the field changes, which suits a unit the record already counts.
    if (AddSaveData) {
        if (auto rec = hub->GetOrvantaCharactorList(_name, era)) {
            rec->isMade = true;
            rec->num += 1;
        }
        if (auto eraRec = hub->GetOrvantaCurData())
            eraRec->madeHeightChacrtor = std::max(eraRec->madeHeightChacrtor, _name);
    }
    return unit;
}

// Puts a merge result in the centre of the field. The merges pass false for units that only return
// after the rest flew off, since their count is already set, and true for the new kind, which is
// then counted, reported if new and entered in the achievements.
ObjectControllor* ObjectManager::AddMagentObject(int _name, bool AddSaveData) {
    DataManager* hub = DataManager::Instance();
    const engine::Vector3 p(hub->centerPos.x, hub->centerPos.y, 0);
    if (!MapRangeInPosCheckX(p)) return nullptr;
    const Orvanta era = hub->GetOrvanta();
    ObjectControllor* unit = Adopt(CreateAlly(era, _name), AI_Type::Ally, true);
    if (!unit) return nullptr;
    const int c = ColumnOf(p.x);
    unit->ObjectWaitView(0.5f, p, c);
    unit->SetState(CharacterState::New);
    unit->mModelNum = _name;
    unit->InitValue(era);
    MainScreenAttachments(unit, _name);
    Register(unit, c, AI_Type::Ally, false);
    if (AddSaveData) {
        auto& ach = hub->savePlayerData->achievementsList;
        for (size_t i = 1; i <= 3 && i < ach.size(); ++i)
            ach[i] += 1;
        NewUnitRecord(_name);
        if (auto rec = hub->GetOrvantaCharactorList(_name, era)) {
            rec->isMade = true;
            rec->num += 1;
        }
    }
    return unit;
}

ObjectControllor* ObjectManager::AddInitBattleObject(Orvanta _orvanta, ObjectName _name, engine::Vector2 _pos,
                                                     AI_Type _aI_Type, int _idxCol, CharacterState _state,
                                                     bool _dirSet, ObjectDir _dir, bool _Link) {
    DataManager* hub = DataManager::Instance();
    const engine::Vector3 p(_pos.x, _pos.y, 0);
    if (!MapRangeInPosCheckX(p)) return nullptr;
    const int kind = static_cast<int>(_name);
    ObjectControllor* unit = Adopt(Create(AllyTemplates(_orvanta), kind, p), _aI_Type, true);
    if (!unit) return nullptr;
    const int c = SetUpSpawned(unit, p, kind, _aI_Type, _state, _orvanta);
    if (_Link && _aI_Type != AI_Type::Enemy &&
        (hub->gameMode == GameMode::Bagic || hub->gameMode == GameMode::Boss))
        LinkBattleState(hub->Field(), unit, kind, _idxCol);
    BattleAttachments(unit, _aI_Type, _dir);
    // Must follow InitValue, which picks a random look direction and would overwrite a requested
    // one.
    if (_dirSet) unit->SetLookDir(_dir, false);
    Register(unit, c, _aI_Type, false);
    return unit;
}

ObjectControllor* ObjectManager::AddInitBattleEnemyObject(Orvanta _orvanta, ObjectEnemyName _name,
                                                          engine::Vector2 _pos, AI_Type _aI_Type,
                                                          CharacterState _state, bool _dirSet, ObjectDir _dir) {
    const engine::Vector3 p(_pos.x, _pos.y, 0);
    if (!MapRangeInPosCheckX(p)) return nullptr;
    const int kind = static_cast<int>(_name);
    ObjectControllor* unit = Adopt(Create(GetEnemyTemplateList(_orvanta), kind, p), _aI_Type, true);
    if (!unit) return nullptr;
    const int c = SetUpSpawned(unit, p, kind, _aI_Type, _state, _orvanta);
    BattleAttachments(unit, _aI_Type, _dir);
    if (_dirSet) unit->SetLookDir(_dir, false);
    Register(unit, c, _aI_Type, false);
    return unit;
}

ObjectControllor* ObjectManager::AddInitSpecialAllyObject(Orvanta _orvanta, ObjectAllySpecialName _name,
                                                          engine::Vector2 _pos, AI_Type _aI_Type,
                                                          bool _isBothSideMapAdd, CharacterState _state, bool _dirSet,
                                                          ObjectDir _dir) {
    const engine::Vector3 p(_pos.x, _pos.y, 0);
    if (!MapRangeInPosCheckX(p)) return nullptr;
    const int kind = static_cast<int>(_name);
    // Only kinds 0 to 5 join the container and the grid. The others are neither found by range
    // queries nor counted when a side is checked for survivors.
    const bool registered = kind >= 0 && kind <= 5;
    ObjectControllor* unit = Adopt(Create(listAllySpecial, kind, p), _aI_Type, registered);
    if (!unit) return nullptr;
    const int c = SetUpSpawned(unit, p, kind, _aI_Type, _state, _orvanta);
    Attach(unit, static_cast<int>(AttachObjectName::DamageFont), _aI_Type);
    if (_dirSet) unit->SetLookDir(_dir, false);
    if (registered) Register(unit, c, _aI_Type, _isBothSideMapAdd);
    return unit;
}

ObjectControllor* ObjectManager::AddInitSpecialAllyObject(Orvanta _orvanta, ObjectAllyHeroName _name, int _heroNum,
                                                          engine::Vector2 _pos, AI_Type _aI_Type,
                                                          bool /*_isBothSideMapAdd*/, CharacterState _state,
                                                          bool _dirSet, ObjectDir _dir) {
    DataManager* hub = DataManager::Instance();
    const engine::Vector3 p(_pos.x, _pos.y, 0);
    if (!MapRangeInPosCheckX(p)) return nullptr;
    const int kind = static_cast<int>(_name);
    // Heroes stand outside the containers and the grids: the side counts never include them.
    ObjectControllor* unit = Adopt(Create(listHeroAlly, kind, p), _aI_Type, false);
    if (!unit) return nullptr;
    SetUpSpawned(unit, p, kind, _aI_Type, _state, _orvanta);
    Attach(unit, static_cast<int>(AttachObjectName::DamageFont), _aI_Type);
    if (_dirSet) unit->SetLookDir(_dir, false);
    if (_aI_Type != AI_Type::Enemy && kind >= 0 && kind <= 5) SetHero(hub->Field(), _heroNum, unit);
    return unit;
}

ObjectControllor* ObjectManager::AddInitSpecialEnemyObject(Orvanta _orvanta, ObjectEnemySpecialName _name,
                                                           engine::Vector2 _pos, AI_Type _aI_Type,
                                                           bool _isBothSideMapAdd, CharacterState _state,
                                                           bool _dirSet, ObjectDir _dir, int _zOrderCorNum) {
    engine::Vector3 p(_pos.x, _pos.y, 0);
    if (!MapRangeInPosCheckX(p)) return nullptr;
    const int kind = static_cast<int>(_name);
    engine::GameObject* obj = Create(listEnemySpecial, kind, {});
    ObjectControllor* unit = Adopt(obj, _aI_Type, true);
    if (!unit) return nullptr;
    // A boss stands on its template's own height.
    if (unit->isBoss) p.y += obj->transform()->position().y;
    // _zOrderCorNum goes in through SetUpSpawned so that it is in mSortCol before the unit is
    // sorted.
    const int c = SetUpSpawned(unit, p, kind, _aI_Type, _state, _orvanta, _zOrderCorNum);
    Attach(unit, static_cast<int>(AttachObjectName::DamageFont), _aI_Type);
    if (_dirSet) unit->SetLookDir(_dir, false);
    Register(unit, c, _aI_Type, _isBothSideMapAdd);
    return unit;
}

// --- range queries ---

// Calls _visit(unit, its transform) for each live unit of the searched columns until it returns false; a column
// for which _passBy(cell) is true is left out whole.
template <class Visit, class PassBy>
void ObjectManager::Scan(engine::Vector3 _pos, AI_Type _aI_Type, int _GetArrayNum, Visit&& _visit,
                         PassBy&& _passBy) const {
    const std::vector<MapObject>& grid = OpposingGrid(_aI_Type);
    const DataManager* hub = DataManager::Instance();
    const int cells = std::min(static_cast<int>(grid.size()), hub->widthMap);
    const float w = hub->offsetMap;
    if (cells <= 0 || !(w > 0) || !std::isfinite(_pos.x)) return;
    const int c = TruncColumn(_pos.x / w);
    const int n = std::max(_GetArrayNum, 0);
    // The window is cut at the map's ends: with 12 cells, column 10 and a reach of 2 search 8 to
    // 11. A centre outside the map may still reach in, column -1 with a reach of 2 searching 0 and
    // 1; from too far away first exceeds last and nothing is visited.
    const long first = std::max(static_cast<long>(c) - n, 0L);
    const long last = std::min(static_cast<long>(c) + n, static_cast<long>(cells - 1));
    for (long col = first; col <= last; ++col) {
        // A cell may change under a visitor that moves units: walk it by index, bounds checked every step.
        const MapObject& cell = grid[col];
        // Most cells a walker looks into hold no one: they need no reach test.
        if (cell.list().empty() || _passBy(cell)) continue;
        for (size_t i = 0; i < cell.list().size(); ++i) {
            const MapObject::Entry& e = cell.list()[i];
            const engine::GameObject* g = e.object.get();
            if (!g) continue;
            ObjectControllor* u = e.unit.get();
            if (!u || u->IsDead()) continue;
            // The entry's object is the unit's own: its transform is at hand without asking the unit.
            if (!_visit(u, *g->transform())) return;
        }
    }
}

namespace {
bool InReachX(const ObjectControllor* _u, const engine::Transform& _t, engine::Vector3 _pos, float _d) {
    // Reach is the unit's own defence distance plus the search distance, compared in squares to
    // save the root. With 0.5 and 2.0, a gap of 2.4 is in reach (5.76 against 6.25) and a gap of
    // exactly 2.5 is not.
    const float r = _u->mDeffenceDist + _d;
    const float dx = _t.position().x - _pos.x;
    return dx * dx < r * r;
}
bool InReach(const ObjectControllor* _u, const engine::Transform& _t, engine::Vector3 _pos, float _d) {
    const float r = _u->mDeffenceDist + _d;
    const engine::Vector3 p = _t.position();
    const float dx = p.x - _pos.x, dy = p.y - _pos.y;
    return dx * dx + dy * dy < r * r;
}
} // namespace

bool ObjectManager::GetColliderObjectCheckX(engine::Vector3 _pos, float _targetDist, AI_Type _aI_Type,
                                            int _GetArrayNum) const {
    auto searched = [&](const ObjectControllor* _u) {
        // For an enemy asker a tower counts only when it is also a wall; isTargetingNoObject takes
        // a unit out for both sides.
        return !_u->isTargetingNoObject && !(_aI_Type == AI_Type::Enemy && !_u->isWall && !_u->isNotTower);
    };
    bool found = false;
    Scan(
        _pos, _aI_Type, _GetArrayNum,
        [&](ObjectControllor* _u, const engine::Transform& _t) {
            if (!searched(_u)) return true;
            found = InReachX(_u, _t, _pos, _targetDist);
            return !found;
        },
        [&](const MapObject& _cell) {
            // Once a unit is found the answer stands: the rest of the window is passed by.
            if (found || _cell.OutOfReachX(_pos.x, _targetDist)) return true;
            // The summary's kept values are the members' own: the same reach test on them, in any order, gives
            // the answer the visit would, reading only the units that are in reach.
            const MapObject::Kept* kept = _cell.KeptReach();
            // Without kept values the cell is left to Scan's own walk, where the visitor makes the
            // same test unit by unit.
            if (!kept) return false;
            const auto& list = _cell.list();
            for (size_t i = 0; i < list.size() && !found; ++i) {
                const float r = kept->defence[i] + _targetDist;
                const float dx = kept->x[i] - _pos.x;
                if (!(dx * dx < r * r)) continue;
                const ObjectControllor* u = list[i].unit.get();
                found = list[i].object.get() && u && !u->IsDead() && searched(u);
            }
            // True whether or not a unit was found: the cell has been answered here, and Scan need
            // not walk it again.
            return true;
        });
    return found;
}

bool ObjectManager::GetColliderObjectCheck(engine::Vector3 _pos, float _targetDist, AI_Type _aI_Type,
                                           int _GetArrayNum) const {
    bool found = false;
    Scan(_pos, _aI_Type, _GetArrayNum, [&](ObjectControllor* _u, const engine::Transform& _t) {
        // An enemy asker skips units without isNotTower, even walls; isTargetingNoObject plays no
        // part here, unlike in GetColliderObjectCheckX.
        if (_aI_Type == AI_Type::Enemy && !_u->isNotTower) return true;
        found = InReach(_u, _t, _pos, _targetDist);
        return !found;
    });
    return found;
}

UnitList ObjectManager::ListQuery(engine::Vector3 _pos, float _targetDist, AI_Type _aI_Type, int _GetArrayNum,
                                  int _maxCount, Test _test) {
    // Borrows its storage from the manager's pool; the vector returns there when the caller's list
    // is destroyed. The pointers in it are not owned and hold only while the units live.
    UnitList out(mListPool);
    int hits = 0;
    Scan(_pos, _aI_Type, _GetArrayNum, [&](ObjectControllor* _u, const engine::Transform& _t) {
        if (_test == Test::AlongX && !InReachX(_u, _t, _pos, _targetDist)) return true;
        if (_test == Test::Plane && !InReach(_u, _t, _pos, _targetDist)) return true;
        out.push_back(_u);
        if (_maxCount != 0) {
            if (hits >= _maxCount) return false;
            ++hits;
        }
        return true;
    });
    return out;
}

UnitList ObjectManager::GetColliderObjectX(engine::Vector3 _pos, float _targetDist, AI_Type _aI_Type,
                                           int _GetArrayNum, int _maxCount) {
    return ListQuery(_pos, _targetDist, _aI_Type, _GetArrayNum, _maxCount, Test::AlongX);
}

UnitList ObjectManager::GetColliderObjectXNew(engine::Vector3 _pos, float _targetDist, AI_Type _aI_Type,
                                              int _GetArrayNum, int _maxCount) {
    return ListQuery(_pos, _targetDist, _aI_Type, _GetArrayNum, _maxCount, Test::AlongX);
}

UnitList ObjectManager::GetColliderObject(engine::Vector3 _pos, float _targetDist, AI_Type _aI_Type,
                                          int _GetArrayNum, int _maxCount) {
    return ListQuery(_pos, _targetDist, _aI_Type, _GetArrayNum, _maxCount, Test::Plane);
}

UnitList ObjectManager::GetColliderSplashObject(engine::Vector3 _pos, float _targetDist, AI_Type _aI_Type,
                                                int _GetArrayNum, int _maxCount, bool _distPass) {
    // _distPass drops the distance test, so the column window set by _GetArrayNum decides alone: a
    // live unit in it qualifies however far it is from _pos.
    return ListQuery(_pos, _targetDist, _aI_Type, _GetArrayNum, _maxCount, _distPass ? Test::None : Test::Plane);
}

UnitList ObjectManager::GetColliderSplashObjectNew(engine::Vector3 _pos, float _targetDist, AI_Type _aI_Type,
                                                   int _GetArrayNum, int _maxCount, bool _distPass) {
    return ListQuery(_pos, _targetDist, _aI_Type, _GetArrayNum, _maxCount, _distPass ? Test::None : Test::Plane);
}

const std::vector<engine::Vector3>& ObjectManager::GetMapMatchObjectList(engine::Vector3 _pos, AI_Type _aI_Type,
                                                                         int _GetArrayNum, int _maxCount) {
    // The result is a member that the next call clears and refills, so a caller must use or copy
    // it before asking again. The z of an entry is not a depth but the unit's mIdx.
    selectObjectList.clear();
    int hits = 0;
    Scan(_pos, _aI_Type, _GetArrayNum, [&](ObjectControllor* _u, const engine::Transform& _t) {
        const engine::Vector3 p = _t.position();
        tempPos = engine::Vector3(p.x, p.y, static_cast<float>(_u->mIdx));
        selectObjectList.push_back(tempPos);
        if (_maxCount != 0) {
            if (hits >= _maxCount) return false;
            ++hits;
        }
        return true;
    });
    return selectObjectList;
}

const MapObject* ObjectManager::GetManyEnemyObjectMap(AI_Type _aiType) const {
    const std::vector<MapObject>& grid = OpposingGrid(_aiType);
    const int cells = std::min(static_cast<int>(grid.size()), DataManager::Instance()->widthMap);
    if (cells <= 0) return nullptr;
    int best = 0;
    // The strict comparison keeps the leftmost of equally full cells. With cells present the
    // result is not null even when they are empty, which is why GetManyEnemyObjectMapRandPos tests
    // the count again.
    for (int i = 1; i < cells; ++i)
        if (grid[i].Count() > grid[best].Count()) best = i;
    return &grid[best];
}

engine::Vector3 ObjectManager::GetManyEnemyObjectMapRandPos(AI_Type _aiType) const {
    const MapObject* cell = GetManyEnemyObjectMap(_aiType);
    if (!cell || cell->Count() == 0) return {};
    for (const MapObject::Entry& e : cell->list()) {
        engine::GameObject* o = e.object.get();
        // Takes the first entry whose object still exists and shifts only its x: to the right by
        // up to 2 for an enemy asker, by up to 1 either way otherwise. A cell of expired entries
        // ends in the zero vector, like an empty one.
        if (!o) continue;
        engine::Vector3 p = o->transform()->position();
        DataManager::Instance()->SetLogText("선택된 마법 좌표: (" + std::to_string(p.x) + ", " + std::to_string(p.y) +
                                            ", " + std::to_string(p.z) + ")");
        if (_aiType == AI_Type::Enemy)
            p.x += engine::Random::Range(0.0f, 2.0f);
        else
            p.x -= engine::Random::Range(-1.0f, 1.0f);
        return p;
    }
    return {};
}

bool ObjectManager::DistPointToPointX(engine::Vector3 _pos1, engine::Vector3 _pos2, float _dist1, float _dist2) {
    const float dx = _pos1.x - _pos2.x, r = _dist1 + _dist2;
    return dx * dx < r * r;
}

bool ObjectManager::DistPointToPoint(engine::Vector3 _pos1, engine::Vector3 _pos2, float _dist1, float _dist2) {
    const float dx = _pos1.x - _pos2.x, dy = _pos1.y - _pos2.y, r = _dist1 + _dist2;
    return dx * dx + dy * dy < r * r;
}

// --- merging and roster ---

void ObjectManager::SetMagentAll(int _kind) {
    engine::GameObject* box = allyTranfrom.get();
    if (!box) return;
    // Snapshot first: the merge flight may re-parent or destroy units.
    std::vector<engine::Ref<ObjectControllor>> units;
    for (engine::Transform* t : box->transform()->children())
        if (ObjectControllor* u = t->gameObject()->GetComponent<ObjectControllor>())
            if (u->mModelNum == _kind) units.emplace_back(u);
    for (auto& u : units)
        if (u) u->SetState(CharacterState::Magent);
}

bool ObjectManager::RecipeFor(int _idx, Recipe& _out) const {
    DataManager* hub = DataManager::Instance();
    // The recipe row is one above the kind that is consumed: kind 11 reads row 12, the same number
    // as the kind it turns into.
    auto row = hub->GetCombineCharactorData(_idx + 1);
    if (!row) return false;
    auto rec = hub->GetOrvantaCharactorList(_idx, hub->GetOrvanta());
    if (!rec) return false;
    const float rate = static_cast<float>(row->incrementValue);
    _out.consume = row->charactorConsumNum;
    const auto dia = WholeCost(hub->GetmultipleNumFloat(static_cast<float>(row->diaConsumNum), rate, rec->upgrade, 0));
    const auto stone =
        WholeCost(hub->GetmultipleNumFloat(static_cast<float>(row->stoneConsumNum), rate, rec->upgrade, 0));
    // A cost that overflowed makes the recipe unavailable. _out may be half filled on a false
    // return, so it is only to be read after true.
    if (!dia || !stone) return false;
    _out.dia = *dia;
    _out.stone = *stone;
    return rec->num >= _out.consume && hub->HaveGoldDiaStone(ItemKind::Dia, _out.dia) &&
           hub->HaveGoldDiaStone(ItemKind::Stone, _out.stone);
}

bool ObjectManager::MagentSpeicalCharactorAbleCheck(int _idx) const {
    Recipe r;
    return RecipeFor(_idx, r);
}

bool ObjectManager::MagentSpeicalCharactor(int _idx) {
    DataManager* hub = DataManager::Instance();
    Recipe r;
    // Affordability is settled before a unit flies off or a count changes, so a refused merge
    // leaves field and records as they were.
    if (!RecipeFor(_idx, r)) return false;
    auto rec = hub->GetOrvantaCharactorList(_idx, hub->GetOrvanta());
    SetMagentAll(_idx);
    const int n = rec->num;
    rec->num = n - r.consume;
    hub->UseGoldDiaStone(ItemKind::Dia, r.dia);
    hub->UseGoldDiaStone(ItemKind::Stone, r.stone);
    // SetMagentAll sent off the units of this kind, so those not consumed are put back. With 7
    // owned and 5 consumed the record holds 2 and two units return uncounted, since that 2 already
    // includes them; the new kind is then added with counting.
    for (int i = 0; i < n - r.consume; ++i)
        AddMagentObject(_idx, false);
    AddMagentObject(_idx + 1, true);
    hub->walletChanged.Emit();
    ClearPicking(hub->pickingObject.get());
    return true;
}

bool ObjectManager::MagentCharactor() {
    return MagentCharactorOfKind(PickedKind(DataManager::Instance()->pickingObject.get()));
}

bool ObjectManager::MagentCharactorOfKind(int _kind) {
    DataManager* hub = DataManager::Instance();
    PickingObject* picking = hub->pickingObject.get();
    if (hub->tutorialMergeLock) {
        ClearPicking(picking);
        return false;
    }
    if (!hub->savePlayerData->tutorialMainStart && hub->tutorialNext &&
        (hub->tutoriaCurIdx == 1 || hub->tutoriaCurIdx == 2))
        hub->tutorialNext = false;
    const Orvanta era = hub->GetOrvanta();
    const int m = _kind;
    const int kinds = static_cast<int>(AllyTemplates(era).size());
    // The last kind of the era has no next one to merge into, and a picked kind of -1 ends here as
    // well.
    if (m < 0 || m + 1 >= kinds) {
        ClearPicking(picking);
        return false;
    }
    const int specials = SpecialListCount(hub->spriteManager.get(), era);
    for (int i = 0; i < specials; ++i) {
        // If the next kind is a special one, the recipe alone decides: when it cannot be paid the
        // merge ends here and does not fall back to joining pairs.
        if (hub->GetSpecialHeroCharactorDataInIdx(i) != m + 1) continue;
        if (MagentSpeicalCharactor(m)) {
            hub->PlaySound(SoundName::MargeSucces);
            return true;
        }
        ClearPicking(picking);
        return false;
    }
    auto rec = hub->GetOrvantaCharactorList(m, era);
    // A single soldier has nobody to merge with: nothing flies off and nothing is reported.
    if (!rec || rec->num < 2) {
        ClearPicking(picking);
        return false;
    }
    SetMagentAll(m);
    const int n = rec->num;
    // Pairs become the next kind and an odd one stays: 7 soldiers leave a count of 1 and give
    // three of kind m + 1. The one left over returns without counting, while the new ones add
    // themselves to the next record.
    rec->num = n % 2;
    const int k = n / 2;
    if (rec->num == 1) AddMagentObject(m, false);
    for (int i = 0; i < k; ++i)
        AddMagentObject(m + 1, true);
    hub->walletChanged.Emit();
    ClearPicking(picking);
    hub->PlaySound(SoundName::MargeSucces);
    return true;
}

bool ObjectManager::MagentCharactorAuto() {
    DataManager* hub = DataManager::Instance();
    PickingObject* picking = hub->pickingObject.get();
    if (!picking) return false;
    const Orvanta era = hub->GetOrvanta();
    const int kinds = hub->GetOrvantaCharactorNum(era);
    for (int idx = 0; idx < kinds; ++idx) {
        // Kinds are tried from the lowest, and only the first that has a pair and no merge lock is
        // attempted, one kind per call. The result is that merge's own, so it can be false.
        if (hub->GetHaveCharactor(idx, era) < 2 || hub->GetOrvantaCharactorMargeLock(idx, era)) continue;
        if (idx == PickedKind(picking)) ReleaseHeld(picking);
        SetPickedKind(picking, idx);
        return MagentCharactorOfKind(idx);
    }
    return false;
}

void ObjectManager::EndPvpDestoryObject(bool _isPlayer) {
    std::vector<engine::Ref<ObjectControllor>> units;
    // References are collected before a unit is told, as ending may change the very cells being
    // walked; the second test skips units that went away meanwhile.
    for (const MapObject& cell : _isPlayer ? mapArrayAlly : mapArrayEnemy)
        for (const MapObject::Entry& e : cell.list())
            if (e.object && e.unit) units.push_back(e.unit);
    for (auto& u : units)
        if (u) u->EndPvpDestoryObject();
}

void ObjectManager::AllSummonCharactor() {
    DataManager* hub = DataManager::Instance();
    const int kinds = hub->GetOrvantaCharactorNum(hub->GetOrvanta());
    for (int i = 0; i < kinds; ++i)
        AddRandPosObject(i, true);
}

void ObjectManager::AllDeleteCharactor() {
    DataManager* hub = DataManager::Instance();
    const Orvanta era = hub->GetOrvanta();
    const int kinds = hub->GetOrvantaCharactorNum(era);
    for (int i = 0; i < kinds; ++i) {
        // Only the records are reset; the units on the field are not touched here, and the scene
        // is loaded again after the reset.
        if (auto rec = hub->GetOrvantaCharactorList(i, era)) {
            rec->isMade = false;
            rec->num = 0;
        }
    }
    if (auto eraRec = hub->GetOrvantaCurData()) eraRec->madeHeightChacrtor = 0;
    if (LoadingManager* l = hub->loadingManager.get()) l->LoadScene("PlayMainState");
}

void ObjectManager::AllCharactorUpgradeAndRuneInit() {
    DataManager* hub = DataManager::Instance();
    hub->savePlayerData->DeleteUpgradeAndRuneStone(hub->GetOrvantaNum());
    if (LoadingManager* l = hub->loadingManager.get()) l->LoadScene("PlayMainState");
    hub->savePlayerData->DeleteAll();
}
