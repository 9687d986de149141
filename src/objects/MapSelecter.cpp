/*
 * Picks the backdrop sprites for the current stage, derives the map's size and column count from
 * them, lays out the tiles, and later scrolls the camera and the front layer. Init runs this chain
 * in a fixed order: ChooseBackdrop sets the sprite lists and hub->mapNum, the metrics are computed
 * from the back sprite and that count, and the tile builders place their copies by those metrics.
 * The results are split between this object and DataManager. A touch starts the MoveScreen
 * routine, which moves the camera each frame and then calls MoveForawrdBackGround so that the
 * front layer follows.
 */
#include "objects/MapSelecter.h"
#include <cmath>
#include <string>
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/time/Time.h"
#include "engine/util/Random.h"
#include "hub/DataManager.h"

namespace {

const char* const kBackChangeFailed = "후방 맵의 스프라이트를 변경하지 못하였습니다. \r\n맵 or 스프라이트 인덱스 범위 벗어남.";
const char* const kBackChangeAllFailed =
    "후방 맵의 스프라이트를 변경하지 못하였습니다. \r\n맵 or 스프라이트 인덱스 범위 벗어남.\r\n기본맵으로 초기화합니다.";
const char* const kFrontChangeFailed =
    "전방 맵의 스프라이트를 변경하지 못하였습니다. \r\n맵 or 스프라이트 인덱스 범위 벗어남.\r\n기본맵으로 초기화합니다.";

engine::SpritePtr SpriteAt(const std::vector<engine::SpritePtr>* _list, int _idx) {
    // The index -1, which stages without a front layer pass, ends here as nullptr, just as a null
    // list or an index past the end does.
    if (!_list || _idx < 0 || _idx >= static_cast<int>(_list->size())) return nullptr;
    return (*_list)[_idx];
}

// A tile's scale, a little wider than its spacing: quads are drawn with soft edges, so two tiles meeting
// exactly let the background through in a one-pixel seam; an overlap of about a pixel on each side closes it.
engine::Vector3 TileScale(const engine::Vector2& _screenScale, const engine::SpritePtr& _sprite) {
    // The width is a divisor below, so 1 stands in when there is no sprite. For a sprite 1280
    // pixels wide the factor is 1282/1280, which makes a 12.8 unit tile about 12.82 wide: 0.01
    // over on each side.
    const float w = _sprite && _sprite->width > 0 ? static_cast<float>(_sprite->width) : 1.0f;
    return engine::Vector3(_screenScale.x * (w + 2) / w, _screenScale.y, 1);
}

void ShowSprite(engine::GameObject* _tile, const engine::SpritePtr& _sprite) {
    if (!_tile) return;
    engine::SpriteRenderer* r = _tile->GetComponent<engine::SpriteRenderer>();
    // Adding the renderer on demand lets callers pass a bare object, and lets ChangeLayerAll use
    // the renderer right after this call without a null check.
    if (!r) r = _tile->AddComponent<engine::SpriteRenderer>();
    r->sprite = _sprite;
}

// The x of the finger now, in screen pixels (bottom-left origin).
engine::Vector2 CurrentTouch() {
    // With no finger down the mouse position is used, so the same drag works with a mouse.
    if (engine::Input::touchCount() > 0) return engine::Input::GetTouch(0).position;
    return engine::Input::mousePosition();
}

// The hub's camera goes first and the engine's main camera is the fallback. The result is nullptr
// when neither exists, so callers check it.
engine::Transform* CameraTransform(DataManager* _hub) {
    engine::Camera* cam = _hub->mainCamera.get();
    if (!cam) cam = engine::Camera::main();
    return cam ? cam->transform() : nullptr;
}

} // namespace

MapSelecter::~MapSelecter() = default;

void MapSelecter::SetBattleMapList(const std::vector<engine::SpritePtr>* _backGround,
                                   const std::vector<engine::SpritePtr>* _forward, int _createMapNum, int _backMapIdx,
                                   int _forwardMapIdx) {
    // The lists are kept by pointer, not copied: a sprite swapped inside a list afterwards is what
    // the next sprite change shows. The screen count goes to the hub instead, where Init reads it
    // for both the metrics and the tiling.
    selectMapBackground = _backGround;
    selectMapForward = _forward;
    DataManager::Instance()->mapNum = _createMapNum;
    selectBackGroundMapIdx = _backMapIdx;
    selectForwardMapIdx = _forwardMapIdx;
}

void MapSelecter::ChooseBackdrop() {
    DataManager* hub = DataManager::Instance();
    const int era = OrvantaIndex(hub->GetOrvanta());
    // Both layers start absent, so one that this stage does not create cannot be left over from an
    // earlier call. The sprite setters and MoveForawrdBackGround test for exactly that.
    createFowardList.reset();
    createBackGroundList.reset();
    switch (hub->GetStageType()) {
    case StageCurrent::PlayIncome:
        SetBattleMapList(&listPlayIncome, nullptr, 2, era, -1);
        createBackGroundList.emplace();
        return;
    case StageCurrent::PlayBattle:
    case StageCurrent::PlayBattleTest: {
        // A count of 1 is what the default case below stores, so here it means that no battle size
        // was chosen: PlayBattle then gets 4 screens and PlayBattleTest 2. Any other count set
        // beforehand is kept.
        if (hub->mapNum == 1) hub->mapNum = hub->GetStageType() == StageCurrent::PlayBattle ? 4 : 2;
        createBackGroundList.emplace();
        createFowardList.emplace();
        // Both arrays are indexed by era without a check, so OrvantaIndex has to return 0 to 2
        // here. A new era needs an entry in each of them.
        const std::vector<engine::SpritePtr>* backs[] = {&listPlayBattleStoneBackGround,
                                                         &listPlayBattleMiddleAgesBackGround,
                                                         &listPlayBattleModernBackGround};
        const std::vector<engine::SpritePtr>* fronts[] = {&listPlayBattleStoneForward, &listPlayBattleMiddleAgesForward,
                                                          &listPlayBattleModernForward};
        if (hub->gameMode == GameMode::Pvp) {
            // The draw gives 0 or 1, hence 3 or 5 screens with equal chance, and it overrides the
            // count settled above. No front list is passed, so createFowardList stays empty and
            // Init builds no front tiles.
            const int screens = engine::Random::Range(0, 2) == 0 ? 3 : 5;
            SetBattleMapList(&listPlayBattlePvpBackGround, nullptr, screens, 0, -1);
        } else if (hub->gameMode == GameMode::Bagic) {
            SetBattleMapList(backs[era], fronts[era], hub->mapNum, 0, 0);
        } else {
            // One draw serves both layers, so back sprite 2 comes with front sprite 2. The back
            // and front lists of an era must therefore be kept in matching order.
            const int variant = engine::Random::Range(0, 3);
            SetBattleMapList(backs[era], fronts[era], hub->mapNum, variant, variant);
        }
        return;
    }
    default: SetBattleMapList(&listPlayMain, nullptr, 1, era, -1); return;
    }
}

void MapSelecter::Init() {
    DataManager* hub = DataManager::Instance();
    // Has to come first: everything below reads the sprite lists, the indexes and hub->mapNum that
    // it sets.
    ChooseBackdrop();
    const engine::SpritePtr back = SpriteAt(selectMapBackground, selectBackGroundMapIdx);
    if (!back) hub->SetLogText("[Error] 배경 스프라이트가 없습니다: " + std::to_string(selectBackGroundMapIdx));

    // A missing sprite still gives one column of the whole screen, so the grids and queries have a field.
    const int pixelW = back ? back->width : 1280;
    const int pixelH = back ? back->height : 720;
    // mapNum is a divisor further down, so it is raised to at least 1 before any metric is taken
    // from it.
    if (hub->mapNum < 1) {
        hub->SetLogText("[Dangerous] 맵 갯수가 1보다 작습니다: " + std::to_string(hub->mapNum));
        hub->mapNum = 1;
    }
    hub->widthMapTex = pixelW;
    hub->heightMapTex = pixelH;
    hub->widthCenter = hub->widthMapTex / 2;
    hub->heightCenter = hub->heightMapTex / 2;
    // Sprites count 100 pixels to a world unit. At a screen scale of 1, a back sprite 1280 pixels
    // wide makes one screen 12.8 units wide, and 4 screens make mapSize.x 51.2.
    bagicScreenAndCurrentScreenRatio = hub->screenScale / 100.0f;
    mMapBackWidthOneSize = static_cast<float>(hub->widthMapTex) * bagicScreenAndCurrentScreenRatio.x;
    mapSize.x = mMapBackWidthOneSize * static_cast<float>(hub->mapNum);
    mapSize.y = static_cast<float>(hub->heightMapTex) * bagicScreenAndCurrentScreenRatio.y;
    // devideMap is the number of texture pixels per column. With mapDevide 40 and 4 screens it is
    // 10, so a 1280 pixel texture gives widthMap = 128 columns for the whole map, not for each
    // screen.
    hub->devideMap = hub->mapDevide / hub->mapNum;
    // More screens than pixels per division, or a sprite narrower than one column, would leave no column.
    if (hub->devideMap < 1) {
        hub->SetLogText("[Dangerous] 맵 분할 크기가 0입니다. 1로 고정합니다.");
        hub->devideMap = 1;
    }
    hub->widthMap = hub->widthMapTex / hub->devideMap;
    if (hub->widthMap < 1) {
        hub->SetLogText("[Dangerous] 맵 칸 수가 0입니다. 1로 고정합니다.");
        hub->widthMap = 1;
    }
    const float texW = hub->widthMapTex > 0 ? static_cast<float>(hub->widthMapTex) : 1.0f;
    // The width of one column in world units. texW cancels out, leaving mapSize.x / widthMap: 51.2
    // / 128 = 0.4. It is computed after both clamps, so the columns still span the whole map when
    // one of them applied.
    hub->offsetMap = mapSize.x * (texW / static_cast<float>(hub->widthMap)) / texW;

    // A single screen needs no copies: the scene's own object shows the sprite. It takes the plain
    // screen scale, since there is no neighbouring tile to overlap.
    if (hub->mapNum == 1) {
        if (engine::GameObject* tile = selectNewMap.get()) {
            ShowSprite(tile, back);
            tile->transform()->SetLocalScale(engine::Vector3(hub->screenScale.x, hub->screenScale.y, 1));
            const engine::Vector3 p = tile->transform()->position();
            tile->transform()->SetPosition(engine::Vector3(p.x, p.y, 5));
        }
    } else {
        BuildBackTiles(back);
        // Camera limits for MoveScreen. The upper one equals the local x of the last back tile,
        // for example 12.8 * 3 = 38.4 with 4 screens. They are set only when there is more than
        // one screen.
        camMapMinX = hub->centerPos.x;
        camMapMaxX = mMapBackWidthOneSize * static_cast<float>(hub->mapNum - 1);
        if (selectMapForward && createFowardList) BuildFrontTiles(back);
    }

    hub->SetLogText("생성된 맵 갯수: " + std::to_string(hub->mapNum));
    // Comes straight from mapDevide, 40 giving 0.4. Unlike offsetMap it takes no account of the
    // screen scale or of the clamps above, so the two can differ.
    map1CellLength = static_cast<float>(hub->mapDevide) / 100.0f;
    // Comes last because it needs the finished front tiles and mMapForwardWidthOneSize. It gives
    // those tiles their starting place for the current camera position.
    MoveForawrdBackGround();
}

void MapSelecter::BuildBackTiles(const engine::SpritePtr& _sprite) {
    DataManager* hub = DataManager::Instance();
    engine::GameObject* parent = selectNewMap.get();
    if (!createBackGroundList) createBackGroundList.emplace();
    if (!parent) return;
    // The parent is also the model for the tiles. Its own sprite is cleared, or it would be drawn
    // along with the copies placed under it.
    if (auto* r = parent->GetComponent<engine::SpriteRenderer>()) r->sprite = nullptr;
    const engine::Vector3 scale = TileScale(hub->screenScale, _sprite);
    engine::GameObject* first = engine::GameObject::Instantiate(parent, parent, true);
    ShowSprite(first, _sprite);
    first->transform()->SetLocalScale(scale);
    const engine::Vector3 fp = first->transform()->localPosition();
    first->transform()->SetLocalPosition(engine::Vector3(fp.x, fp.y, 5));
    createBackGroundList->push_back(first);
    for (int i = 1; i < hub->mapNum; ++i) {
        // Later tiles are copied from the first tile rather than from the parent, which by now has
        // tiles as children.
        engine::GameObject* tile = engine::GameObject::Instantiate(first, parent, false);
        ShowSprite(tile, _sprite);
        tile->transform()->SetLocalScale(scale);
        // Tiles are spaced by the unwidened screen width while their scale comes from TileScale,
        // and this difference produces the overlap at each seam.
        tile->transform()->SetLocalPosition(
            engine::Vector3(static_cast<float>(i) * mMapBackWidthOneSize, fp.y, 5));
        createBackGroundList->push_back(tile);
    }
}

void MapSelecter::BuildFrontTiles(const engine::SpritePtr& _back) {
    DataManager* hub = DataManager::Instance();
    engine::GameObject* parent = forwardMap.get();
    const engine::SpritePtr front = SpriteAt(selectMapForward, selectForwardMapIdx);
    // The front width divides below, so a sprite without a width is refused along with a missing
    // parent or sprite. The front list then stays empty and the parallax step skips it.
    if (!parent || !front || front->width <= 0) {
        hub->SetLogText("[Dangerous] 전방 맵을 만들 수 없습니다.");
        return;
    }
    const float backW = _back ? static_cast<float>(_back->width) : static_cast<float>(hub->widthMapTex);
    mBackAndForwardRatio = backW / static_cast<float>(front->width);
    mMapForwardWidthOneSize = static_cast<float>(front->width) * bagicScreenAndCurrentScreenRatio.x;
    // The fraction is cut off here, and the first tile comes on top of this count. With 4 screens,
    // a back width of 1280 and a front width of 1600 the ratio is 0.8 and 3.2 becomes 3. That
    // makes 4 tiles, or 64 units over a 51.2 unit map, where 3 tiles would cover only 48.
    const int count = static_cast<int>(static_cast<float>(hub->mapNum) * mBackAndForwardRatio);
    const engine::Vector3 scale = TileScale(hub->screenScale, front);
    engine::GameObject* first = engine::GameObject::Instantiate(parent, parent, true);
    ShowSprite(first, front);
    first->transform()->SetLocalScale(scale);
    const engine::Vector3 fp = first->transform()->localPosition();
    first->transform()->SetLocalPosition(engine::Vector3(fp.x, fp.y, -5));
    createFowardList->push_back(first);
    for (int k = 1; k <= count; ++k) {
        engine::GameObject* tile = engine::GameObject::Instantiate(first, parent, false);
        ShowSprite(tile, front);
        tile->transform()->SetLocalScale(scale);
        tile->transform()->SetLocalPosition(
            engine::Vector3(static_cast<float>(k) * mMapForwardWidthOneSize, fp.y, -5));
        createFowardList->push_back(tile);
    }
}

void MapSelecter::MoveForawrdBackGround() {
    DataManager* hub = DataManager::Instance();
    const StageCurrent stage = hub->GetStageType();
    if (stage != StageCurrent::PlayBattle && stage != StageCurrent::PlayBattleTest) return;
    if (!createFowardList || createFowardList->empty()) return;
    engine::Transform* cam = CameraTransform(hub);
    const float camX = cam ? cam->position().x : 0.0f;
    for (size_t i = 0; i < createFowardList->size(); ++i) {
        engine::GameObject* tile = (*createFowardList)[i].get();
        if (!tile) continue;
        // The front layer shifts 0.3 units for each unit the camera moves. Each position is worked
        // out afresh from the camera and the tile's index, so repeated calls build up no drift.
        // The whole local position is rewritten, y and z included.
        tile->transform()->SetLocalPosition(engine::Vector3(
            camX * 0.3f - hub->centerPos.x + static_cast<float>(i) * mMapForwardWidthOneSize, 0, 0));
    }
}

void MapSelecter::SetBackGroundSpriteChange(int _mapNum, int _spriteIdx) {
    // An absent tile list or sprite list counts as size 0, so the single range check below covers
    // those cases too and nothing is dereferenced.
    const int tiles = createBackGroundList ? static_cast<int>(createBackGroundList->size()) : 0;
    const int sprites = selectMapBackground ? static_cast<int>(selectMapBackground->size()) : 0;
    if (_mapNum < 0 || _spriteIdx < 0 || _mapNum >= tiles || _spriteIdx >= sprites) {
        DataManager::Instance()->SetLogText(kBackChangeFailed);
        return;
    }
    ShowSprite((*createBackGroundList)[_mapNum].get(), (*selectMapBackground)[_spriteIdx]);
}

void MapSelecter::SetForwardSpriteChange(int _mapNum, int _spriteIdx) {
    // A stage without a front layer is a normal case and returns silently; only a bad index is
    // logged.
    if (!createFowardList) return;
    const int tiles = static_cast<int>(createFowardList->size());
    const int sprites = selectMapForward ? static_cast<int>(selectMapForward->size()) : 0;
    if (_mapNum < 0 || _spriteIdx < 0 || _mapNum >= tiles || _spriteIdx >= sprites) {
        DataManager::Instance()->SetLogText(kFrontChangeFailed);
        return;
    }
    ShowSprite((*createFowardList)[_mapNum].get(), (*selectMapForward)[_spriteIdx]);
}

void MapSelecter::ChangeLayerAll(std::vector<engine::Ref<engine::GameObject>>& _tiles,
                                 const engine::SpritePtr& _sprite, int _transparency) {
    // _transparency is a percentage of opacity: 100 draws the layer solid, 30 gives alpha 0.3 and
    // 0 hides it.
    const float alpha = static_cast<float>(_transparency) / 100.0f;
    for (auto& ref : _tiles) {
        engine::GameObject* tile = ref.get();
        if (!tile) continue;
        ShowSprite(tile, _sprite);
        auto* r = tile->GetComponent<engine::SpriteRenderer>();
        if (r->color.a != alpha) r->color = r->color.WithAlpha(alpha);
    }
}

void MapSelecter::SetBackGroundSpriteChangeAll(int _spriteIdx, int _transparency) {
    if (!selectMapBackground || !createBackGroundList) return;
    if (_spriteIdx < 0 || _spriteIdx >= static_cast<int>(selectMapBackground->size())) {
        DataManager::Instance()->SetLogText(kBackChangeAllFailed);
        return;
    }
    ChangeLayerAll(*createBackGroundList, (*selectMapBackground)[_spriteIdx], _transparency);
}

void MapSelecter::SetForwardSpriteChangeAll(int _spriteIdx, int _transparency) {
    if (!selectMapForward || !createFowardList) return;
    if (_spriteIdx < 0 || _spriteIdx >= static_cast<int>(selectMapForward->size())) {
        DataManager::Instance()->SetLogText(kFrontChangeFailed);
        return;
    }
    ChangeLayerAll(*createFowardList, (*selectMapForward)[_spriteIdx], _transparency);
}

void MapSelecter::TouchDownScreen() {
    // Set before the routine starts, because MoveScreen ends at once when it finds the flag down.
    // It is also set for a touch below the field, so GetTouchDownScreen reports that touch as
    // well.
    touchScreen = true;
    const engine::Vector2 touch = CurrentTouch();
    // A touch below the field (the button rows) drags nothing.
    if (touch.y * 0.01f < DataManager::Instance()->leftBottomPos.y) return;
    // Stops the previous drag first; two running routines would both move the camera in the same
    // frame.
    if (mMoveScreenCol) StopRoutine(mMoveScreenCol);
    mMoveScreenCol = StartRoutine(MoveScreen(touch.x * 0.01f), "MoveScreen");
}

void MapSelecter::TouchUpScreen() { touchScreen = false; }

engine::Routine MapSelecter::MoveScreen(float _startX) {
    if (!touchScreen) co_return;
    co_await engine::NextFrame();
    while (true) {
        DataManager* hub = DataManager::Instance();
        engine::Transform* cam = CameraTransform(hub);
        if (cam) {
            const float x = CurrentTouch().x * 0.01f;
            // The finger's distance from its starting point sets a speed, not a position: held 2
            // units to the right with a frame time of 0.02 s, the camera moves -(4 * 2 * 0.02) =
            // -0.16 in each such frame. It goes on scrolling while the finger rests there.
            const float dx = -(4.0f * (x - _startX) * engine::Time::deltaTime);
            const engine::Vector3 candidate = cam->position() + engine::Vector3(dx, 0, 0);
            float newX;
            // Only the limit on the side of travel is applied, so a camera standing beyond the
            // other limit moves back gradually instead of jumping.
            if (dx < 0)
                newX = candidate.x > camMapMinX ? candidate.x : camMapMinX;
            else
                newX = candidate.x < camMapMaxX ? candidate.x : camMapMaxX;
            cam->SetPosition(engine::Vector3(newX, candidate.y, candidate.z));
            MoveForawrdBackGround();
        }
        // Checked after the move, so the drag makes one last step on the frame in which it notices
        // the release.
        if (!touchScreen) co_return;
        co_await engine::NextFrame();
    }
}
