#pragma once
#include <optional>
#include <map>
#include <memory>
#include <string>
#include <vector>
#include "engine/bignum/BigInt.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/util/Vector.h"
#include "hub/Enums.h"
#include "hub/WaveRecords.h"
#include "objects/MapObject.h"

class ObjectControllor;

// The result of a listing query. Each result owns its own buffer (taken from a pool and given back when the
// result goes away), so a query made while a caller walks an earlier result never rewrites it. The pointers
// are valid for the current frame only (destruction is deferred to the frame's end): do not keep a result
// across frames, keep engine::Ref<ObjectControllor> instead.
class UnitList {
public:
    struct Pool {
        std::vector<std::unique_ptr<std::vector<ObjectControllor*>>> free;
    };
    UnitList() = default;
    explicit UnitList(std::shared_ptr<Pool> _pool);
    UnitList(UnitList&& _o) noexcept = default;
    UnitList& operator=(UnitList&& _o) noexcept;
    UnitList(const UnitList&) = delete;
    UnitList& operator=(const UnitList&) = delete;
    ~UnitList();

    [[nodiscard]] auto begin() const { return mItems->begin(); }
    [[nodiscard]] auto end() const { return mItems->end(); }
    [[nodiscard]] size_t size() const { return mItems ? mItems->size() : 0; }
    [[nodiscard]] bool empty() const { return size() == 0; }
    [[nodiscard]] int Count() const { return static_cast<int>(size()); }
    ObjectControllor* operator[](size_t _i) const { return (*mItems)[_i]; }
    void push_back(ObjectControllor* _u) { mItems->push_back(_u); }

private:
    void GiveBack();
    std::shared_ptr<Pool> mPool;
    std::unique_ptr<std::vector<ObjectControllor*>> mItems;
};

// Unit registry and spawner, on the object tagged "WD": the unit templates per era and kind, the two side
// containers, one column grid per side, the current wave's monster stats, the range queries and the merges.
class ObjectManager : public engine::Behaviour {
public:
    ObjectManager();
    ~ObjectManager() override;

    // --- scene settings: unit template names, indexed by kind ---
    std::vector<std::string> listStone, listMiddle, listModern;
    std::vector<std::string> listEnemyStone, listEnemyMiddle, listEnemyModern;
    std::vector<std::string> listEnemySpecial;
    std::vector<std::string> listAllySpecial;
    std::vector<std::string> listHeroAlly;
    engine::Ref<engine::GameObject> newMakeLastObject;
    std::vector<MapObject> mapArrayEnemy, mapArrayAlly;
    std::map<int, WaveMonsterStatus> waveEnemyStatus;
    engine::Ref<engine::GameObject> allyTranfrom, enemyTranfrom;
    std::vector<engine::Vector3> selectObjectList;
    engine::Vector3 tempPos{};

    // --- registry upkeep ---
    void Init();
    // Appends empty cells so both grids hold at least widthMap columns; cells are never dropped, so units
    // registered in a column past a lowered count stay reachable. The spawners and re-filing call it too.
    void SyncGridsToMap();
    void SetWaveEnemyStatus(int _idx, WaveMonsterStatus _obj);
    [[nodiscard]] WaveMonsterStatus GetWaveEnemyStatus(int _idx) const;
    void ClearWaveEnemyStatus() { waveEnemyStatus.clear(); }
    [[nodiscard]] const std::vector<std::string>& GetEnemyTemplateList(Orvanta _orvanta) const;
    engine::GameObject* GetMiddleObjectList(int _name);
    engine::GameObject* GetModernObjectList(int _name);
    void UpdateObjectPos(int _key, engine::Vector3 _pos, float _mapOffset, AI_Type _aI_Type);
    void ChangeMapSelectObjectPos(int _key, engine::Vector3 _pos, float _mapOffset, AI_Type _aI_Type);
    [[nodiscard]] bool IsAllDead() const;
    [[nodiscard]] bool IsOneTeamAllDead() const;

    // --- map bounds ---
    [[nodiscard]] float GetMapLengthX() const;
    bool MapRangeInPosCheckX(engine::Vector3 _pos) const;
    [[nodiscard]] bool MapRangeInPosCheck(engine::Vector3 _pos) const;
    // The map column of an x; -1 left of the map, and -1 when the metrics give no column width.
    [[nodiscard]] static int ColumnOf(float _x);
    // The same for a column width already at hand.
    [[nodiscard]] static int ColumnOf(float _x, float _columnWidth);

    // --- spawners: the unit made is newMakeLastObject (and returned; nullptr when nothing was made) ---
    ObjectControllor* AddObject(ObjectName _name, engine::Vector2 _pos, AI_Type _aI_Type);
    ObjectControllor* AddRandPosInitObject(int _summonNum);
    ObjectControllor* AddRandPosObject(int _name, bool AddSaveData = false);
    ObjectControllor* AddMagentObject(int _name, bool AddSaveData);
    ObjectControllor* AddInitBattleObject(Orvanta _orvanta, ObjectName _name, engine::Vector2 _pos, AI_Type _aI_Type,
                                          int _idxCol, CharacterState _state, bool _dirSet, ObjectDir _dir,
                                          bool _Link);
    ObjectControllor* AddInitBattleEnemyObject(Orvanta _orvanta, ObjectEnemyName _name, engine::Vector2 _pos,
                                               AI_Type _aI_Type, CharacterState _state, bool _dirSet, ObjectDir _dir);
    ObjectControllor* AddInitSpecialAllyObject(Orvanta _orvanta, ObjectAllySpecialName _name, engine::Vector2 _pos,
                                               AI_Type _aI_Type, bool _isBothSideMapAdd, CharacterState _state,
                                               bool _dirSet, ObjectDir _dir);
    ObjectControllor* AddInitSpecialAllyObject(Orvanta _orvanta, ObjectAllyHeroName _name, int _heroNum,
                                               engine::Vector2 _pos, AI_Type _aI_Type, bool _isBothSideMapAdd,
                                               CharacterState _state, bool _dirSet, ObjectDir _dir);
    ObjectControllor* AddInitSpecialEnemyObject(Orvanta _orvanta, ObjectEnemySpecialName _name, engine::Vector2 _pos,
                                                AI_Type _aI_Type, bool _isBothSideMapAdd, CharacterState _state,
                                                bool _dirSet, ObjectDir _dir, int _zOrderCorNum);

    // --- range queries: a searcher of side Enemy scans the ally grid, any other side the enemy grid ---
    bool GetColliderObjectCheckX(engine::Vector3 _pos, float _targetDist, AI_Type _aI_Type, int _GetArrayNum) const;
    bool GetColliderObjectCheck(engine::Vector3 _pos, float _targetDist, AI_Type _aI_Type, int _GetArrayNum) const;
    UnitList GetColliderObjectX(engine::Vector3 _pos, float _targetDist, AI_Type _aI_Type, int _GetArrayNum,
                                int _maxCount);
    UnitList GetColliderObjectXNew(engine::Vector3 _pos, float _targetDist, AI_Type _aI_Type, int _GetArrayNum,
                                   int _maxCount);
    UnitList GetColliderObject(engine::Vector3 _pos, float _targetDist, AI_Type _aI_Type, int _GetArrayNum,
                               int _maxCount);
    UnitList GetColliderSplashObject(engine::Vector3 _pos, float _targetDist, AI_Type _aI_Type, int _GetArrayNum,
                                     int _maxCount, bool _distPass);
    UnitList GetColliderSplashObjectNew(engine::Vector3 _pos, float _targetDist, AI_Type _aI_Type, int _GetArrayNum,
                                        int _maxCount, bool _distPass);
    const std::vector<engine::Vector3>& GetMapMatchObjectList(engine::Vector3 _pos, AI_Type _aI_Type,
                                                              int _GetArrayNum, int _maxCount);
    [[nodiscard]] const MapObject* GetManyEnemyObjectMap(AI_Type _aiType) const;
    engine::Vector3 GetManyEnemyObjectMapRandPos(AI_Type _aiType) const;
    [[nodiscard]] static bool DistPointToPointX(engine::Vector3 _pos1, engine::Vector3 _pos2, float _dist1,
                                                float _dist2);
    [[nodiscard]] static bool DistPointToPoint(engine::Vector3 _pos1, engine::Vector3 _pos2, float _dist1,
                                               float _dist2);

    // --- merging and roster ---
    bool MagentCharactor();
    // The merge of one kind; MagentCharactor merges the picked kind through it.
    bool MagentCharactorOfKind(int _kind);
    bool MagentSpeicalCharactor(int _idx);
    [[nodiscard]] bool MagentSpeicalCharactorAbleCheck(int _idx) const;
    bool MagentCharactorAuto();
    void EndPvpDestoryObject(bool _isPlayer);
    void AllSummonCharactor();
    void AllDeleteCharactor();
    void AllCharactorUpgradeAndRuneInit();
    void NewSelectCharactor(int i) { AddRandPosObject(i, true); }

    // The grid a side's units are registered in (enemy grid for Enemy, else the ally grid).
    std::vector<MapObject>& GridOf(AI_Type _side) { return _side == AI_Type::Enemy ? mapArrayEnemy : mapArrayAlly; }
    // The grid a searcher of a side scans.
    [[nodiscard]] const std::vector<MapObject>& OpposingGrid(AI_Type _searcher) const {
        return _searcher == AI_Type::Enemy ? mapArrayAlly : mapArrayEnemy;
    }

private:
    struct Recipe {
        int consume = 0;
        engine::BigInt dia;
        engine::BigInt stone;
    };
    enum class Test { None, AlongX, Plane };
    template <class Visit, class PassBy = bool (*)(const MapObject&)>
    void Scan(
        engine::Vector3 _pos, AI_Type _aI_Type, int _GetArrayNum, Visit&& _visit,
        PassBy&& _passBy = [](const MapObject&) { return false; }) const;
    UnitList ListQuery(engine::Vector3 _pos, float _targetDist, AI_Type _aI_Type, int _GetArrayNum, int _maxCount,
                       Test _test);
    [[nodiscard]] bool RecipeFor(int _idx, Recipe& _out) const;
    const std::vector<std::string>& AllyTemplates(Orvanta _orvanta) const;
    engine::GameObject* CreateAlly(Orvanta _era, int _kind);
    engine::GameObject* Create(const std::vector<std::string>& _list, int _kind, engine::Vector3 _at);
    ObjectControllor* Adopt(engine::GameObject* _obj, AI_Type _side, bool _parent);
    void BattleSteps(ObjectControllor* _unit, AI_Type _side, CharacterState _state);
    // The steps every battle spawner shares once the unit exists: gauge, flight height and first state,
    // placement, column, model number and stats. Returns the unit's column.
    int SetUpSpawned(ObjectControllor* _unit, engine::Vector3 _p, int _kind, AI_Type _side, CharacterState _state,
                     Orvanta _orvanta, std::optional<int> _sortCol = std::nullopt);
    void Place(ObjectControllor* _unit, engine::Vector3 _p);
    void Register(ObjectControllor* _unit, int _column, AI_Type _side, bool _bothSides);
    void Attach(ObjectControllor* _unit, int _name, AI_Type _side);
    void MainScreenAttachments(ObjectControllor* _unit, int _kind);
    void BattleAttachments(ObjectControllor* _unit, AI_Type _side, ObjectDir _dir);
    void SetMagentAll(int _kind);
    void NewUnitRecord(int _kind);

    std::shared_ptr<UnitList::Pool> mListPool;
};
