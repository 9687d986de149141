#pragma once
#include <optional>
#include <vector>
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/DrawList.h"
#include "engine/time/Routine.h"
#include "engine/util/Vector.h"

// Backdrop and map metrics, on the object tagged "WD": builds the scene's backdrop tiles, derives the column
// metrics every range test rests on, moves the front layer for parallax and drags the camera in battle.
class MapSelecter : public engine::Behaviour {
public:
    ~MapSelecter() override;

    // --- scene settings: sprites per era (index = Orvanta) or per variant (0..2), and the two tile models ---
    std::vector<engine::SpritePtr> listPlayMain;
    std::vector<engine::SpritePtr> listPlayIncome;
    std::vector<engine::SpritePtr> listPlayBattleStoneBackGround, listPlayBattleStoneForward;
    std::vector<engine::SpritePtr> listPlayBattleMiddleAgesBackGround, listPlayBattleMiddleAgesForward;
    std::vector<engine::SpritePtr> listPlayBattleModernBackGround, listPlayBattleModernForward;
    std::vector<engine::SpritePtr> listPlayBattlePvpBackGround;
    engine::Ref<engine::GameObject> selectNewMap;
    engine::Ref<engine::GameObject> forwardMap;

    // --- metrics and state ---
    int selectBackGroundMapIdx = 0;
    int selectForwardMapIdx = 0;
    engine::Vector2 mapSize;
    engine::Vector2 bagicScreenAndCurrentScreenRatio;
    float camMapMinX = 0;
    float camMapMaxX = 0;
    float mMapBackWidthOneSize = 0;
    float mMapForwardWidthOneSize = 0;
    float mBackAndForwardRatio = 0;
    float map1CellLength = 0;
    // The lists chosen for this scene (members of this object); the front one is absent outside battle.
    const std::vector<engine::SpritePtr>* selectMapBackground = nullptr;
    const std::vector<engine::SpritePtr>* selectMapForward = nullptr;
    // The tiles made by Init; absent where the scene makes none.
    std::optional<std::vector<engine::Ref<engine::GameObject>>> createFowardList;
    std::optional<std::vector<engine::Ref<engine::GameObject>>> createBackGroundList;
    bool touchScreen = false;

    void Init();
    void SetBattleMapList(const std::vector<engine::SpritePtr>* _backGround,
                          const std::vector<engine::SpritePtr>* _forward, int _createMapNum, int _backMapIdx,
                          int _forwardMapIdx);
    void MoveForawrdBackGround();
    void SetBackGroundSpriteChange(int _mapNum, int _spriteIdx);
    void SetForwardSpriteChange(int _mapNum, int _spriteIdx);
    void SetBackGroundSpriteChangeAll(int _spriteIdx, int _transparency);
    void SetForwardSpriteChangeAll(int _spriteIdx, int _transparency);
    void TouchDownScreen();
    void TouchUpScreen();
    [[nodiscard]] bool GetTouchDownScreen() const { return touchScreen; }
    [[nodiscard]] float GetMapOneCellLength() const { return map1CellLength; }
    [[nodiscard]] float GetMapBackWidthOneSize() const { return mMapBackWidthOneSize; }
    void SetMapBackWidthOneSize(float _size) { mMapBackWidthOneSize = _size; }

    // The drag: the camera scrolls opposite to the finger, at 4 units/s per unit of finger travel.
    engine::Routine MoveScreen(float _startX);

private:
    void ChooseBackdrop();
    void BuildBackTiles(const engine::SpritePtr& _sprite);
    void BuildFrontTiles(const engine::SpritePtr& _back);
    static void ChangeLayerAll(std::vector<engine::Ref<engine::GameObject>>& _tiles, const engine::SpritePtr& _sprite,
                               int _transparency);
    engine::RoutineHandle mMoveScreenCol;
};
