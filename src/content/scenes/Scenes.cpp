#include "content/scenes/Scenes.h"
#include <algorithm>
#include "content/art/Art.h"
#include "content/factory/FactoryContent.h"
#include "content/scenes/BattleHud.h"
#include "content/scenes/BattleSockets.h"
#include "content/scenes/DevScenes.h"
#include "content/scenes/IncomeScene.h"
#include "content/scenes/BattleResultPopups.h"
#include "content/scenes/MainScreenHud.h"
#include "content/scenes/PvpScenes.h"
#include "content/scenes/SceneAudio.h"
#include "content/scenes/TutorialScenes.h"
#include "content/units/IncomeUnits.h"
#include "content/units/UnitTemplates.h"
#include "content/sound/SoundBank.h"
#include "battle/PlayBattleStateManager.h"
#include "shell/DebugWindow.h"
#include "devtools/PlayBattleTestStateManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Painter.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "hub/DataManager.h"
#include "hub/WorldSetting.h"
#include "mainscreen/PlayBattleIncomeStateManager.h"
#include "mainscreen/PlayStateManager.h"
#include "mainscreen/CharactorBookPopupWindow.h"
#include "mainscreen/RelicsCharactorPopupWindow.h"
#include "mainscreen/UIManager.h"
#include "mainscreen/DailyBonus.h"
#include "content/scenes/MainScreenExtras.h"
#include "mainscreen/MainStoreOpener.h"
#include "store/StoreControllerManager.h"
#include "store/StoreIllustratedBookContentController.h"
#include "store/StoreLegendItemContentController.h"
#include "store/StoreMapContentController.h"
#include "store/StoreTabController.h"
#include "objects/BillBoardManager.h"
#include "objects/MapSelecter.h"
#include "objects/ObjectManager.h"
#include "objects/PickingObject.h"
#include "save/OrvantaInfoData.h"
#include "shell/CamOrthoCameraSetting.h"
#include "shell/ExceptionWindow.h"
#include "shell/ExitPopup.h"
#include "shell/LoadingManager.h"
#include "shell/LoadingNotice.h"
#include "shell/LocalText.h"
#include "shell/MainStateManager.h"
#include "shell/NoticeWindow.h"
#include "shell/OptionWindow.h"
#include "shell/QuorvelLogo.h"
#include "shell/RandJumpDestroyFever.h"
#include "shell/ShellUi.h"
#include "shell/TipPopup.h"
#include "shell/SoundPlay.h"
#include "shell/PlayLoading.h"
#include "shell/SoundManager.h"
#include "shell/SpriteManager.h"

namespace content {
namespace {

using engine::GameObject;

void AddCamera() {
    auto* cam = new GameObject("Main Camera");
    cam->tag = "MainCamera";
    cam->transform()->SetPosition(engine::Vector3(6.4f, 3.6f, -10));
    // 100 pixels per world unit: half the 720-pixel reference height is 3.6 units.
    cam->AddComponent<engine::Camera>()->orthographicSize = 3.6f;
    cam->AddComponent<CamOrthoCameraSetting>();
}

// The boot object and the "WD" object with the scene components; the boot object comes first so that the
// hub's start-up runs before any controller of the scene starts.
LoadingManager* AddBootAndWD(bool _playScene) {
    auto* boot = new GameObject("WorldSetting");
    boot->AddComponent<WorldSetting>();
    auto* wd = new GameObject("WD");
    wd->tag = "WD";
    auto* loading = wd->AddComponent<LoadingManager>();
    wd->AddComponent<SoundManager>();
    wd->AddComponent<SpriteManager>();
    SetUpSceneAudio(wd);
    if (_playScene) {
        BillBoardManager* factory = wd->AddComponent<BillBoardManager>();
        SetUpBillBoardManager(*factory);
        UseIncomeRewardBox(*factory);
        SetUpMapSelecter(*wd->AddComponent<MapSelecter>());
        ObjectManager* registry = wd->AddComponent<ObjectManager>();
        FillUnitTemplateLists(*registry);
        // The two sides' containers: battle ends and counts read their children.
        registry->allyTranfrom = new GameObject("AllyObjects");
        registry->enemyTranfrom = new GameObject("EnemyObjects");
        wd->AddComponent<UIManager>();
        wd->AddComponent<PickingObject>();
    }
    return loading;
}

void BuildTitle() {
    AddCamera();
    LoadingManager* loading = AddBootAndWD(false);
    // On the title the back key leaves the game.
    loading->exitGame = true;
    loading->backBtnState = "";
    // The widgets come before the controller, so their labels are in place when the controller starts.
    engine::Canvas* canvas = shellui::MakeCanvas("TitleCanvas", 0);
    GameObject* root = canvas->gameObject();
    auto* sky = new GameObject("Background", root);
    sky->AddComponent<engine::RectTransform>()->Stretch();
    sky->AddComponent<engine::Image>()->sprite = content::UiPanel(1280, 720, content::PanelStyle::Dark);
    auto* logoObject = shellui::MakeRect(root, "TitleLogo", {0, 120}, {640, 240});
    logoObject->AddComponent<engine::Image>()->sprite = content::TitleLogo();
    engine::Text* titleText = shellui::MakeText(root, "TitleText", {0, -60}, {900, 60}, "", 40,
                                                engine::TextAnchor::MiddleCenter, engine::Color(1, 0.92f, 0.6f, 1));
    titleText->gameObject()->AddComponent<LocalText>()->index = 1;
    engine::Text* playLabel = nullptr;
    engine::Button* playBtn = shellui::MakeButton(root, "PlayBtn", {0, -190}, {560, 110}, content::UiColor::Green,
                                                  "", &playLabel);
    playLabel->gameObject()->AddComponent<LocalText>()->index = 3;
    // Two lines of the unstable-connection message must fit on the button.
    playLabel->resizeTextMinSize = 14;
    engine::Canvas* splashCanvas = shellui::MakeCanvas("SplashCanvas", 100);
    QuorvelLogo* splash = QuorvelLogo::Create(splashCanvas->gameObject());
    // Apart from the splash, which hides itself while the music goes on; set up once its clip is in place.
    auto* musicObject = new GameObject("TitleMusic");
    musicObject->SetActive(false);
    auto* music = musicObject->AddComponent<SoundPlay>();
    music->Sound = content::SoundBank::Music(content::MusicScene::Title, 0);
    music->IsBGM = true;
    musicObject->SetActive(true);

    auto* controllerObject = new GameObject("MainStateManager");
    controllerObject->tag = "mainStateManager";
    auto* title = controllerObject->AddComponent<MainStateManager>();
    title->playBtn = playBtn;
    title->playBtnText = playLabel;
    title->titelText = titleText;
    // A font with the glyphs of the other languages' scripts.
    title->globalFont = "jp";
    engine::Ref<MainStateManager> titleRef(title);
    playBtn->onClick.AddListener([titleRef] {
        if (titleRef) titleRef->OnPlayButton();
    });
    splash->sound = music;
    title->debugWindow = AddDevPanel();
}

void BuildLoading() {
    AddCamera();
    LoadingManager* loading = AddBootAndWD(false);
    // A change waits for the whole life of this scene: no back target.
    loading->backBtnState = "";
    auto* noticeObject = new GameObject("LoadingNotice");
    auto* notice = noticeObject->AddComponent<LoadingNotice>();
    notice->loadingText = noticeObject->AddComponent<engine::Text>();
    auto* bar = new GameObject("LoadingBar", noticeObject);
    notice->spriteBar = bar->AddComponent<engine::Image>();
    notice->spriteBar->type = engine::Image::Type::Filled;
    noticeObject->SetActive(false);
    loading->loadingNotice = noticeObject;
    (new GameObject("PlayLoading"))->AddComponent<PlayLoading>();
}

GameObject* AddPopup(GameObject* _parent, const char* _name) {
    auto* popup = new GameObject(_name, _parent);
    popup->SetActive(false);
    return popup;
}

// The canvas of a play scene's windows, above the field and its heads-up display.
GameObject* AddWindowCanvas() { return shellui::MakeCanvas("WindowCanvas", 50)->gameObject(); }

// Every window of the scene's window canvas closes on the back key, and so do the windows that open inside
// them (the language window in the options, the name entry and the search in the lobby): one press closes all
// that is open, and the exit popup opens only when none was.
void ListClosableWindows(SceneController* _controller, GameObject* _windowCanvas) {
    auto& list = _controller->ExceptionPopupExit;
    auto add = [&list](GameObject* _o) {
        for (const auto& listed : list)
            if (listed.get() == _o) return;
        list.emplace_back(_o);
    };
    for (engine::Transform* child : _windowCanvas->transform()->children()) {
        GameObject* window = child->gameObject();
        // the scrolling tip is no window
        if (window->GetComponent<TipPopup>()) continue;
        // windows are built hidden; what stands shown is a holder (the daily bonus) or a watcher
        if (window->activeSelf()) {
            if (window->GetComponent<DailyBonus>())
                if (engine::Transform* panel = child->Find("Root")) add(panel->gameObject());
            continue;
        }
        add(window);
        for (const char* inner : {"LocalPopupWindow", "PvpNameWritePopup", "FindUserPopupWindow", "PvpLevelUp"})
            if (engine::Transform* found = child->Find(inner)) add(found->gameObject());
    }
}

constexpr int kStoreOrder = 45, kStoreOverWindowsOrder = 52;

// The store's canvas goes back under the windows when the store closes.
class StoreLift : public engine::Behaviour {
public:
    engine::Ref<engine::Canvas> canvas;
    void OnDisable() override {
        if (canvas) canvas->sortingOrder = kStoreOrder;
    }
};

// A controller's object, hidden until its fields are set: it comes up only once it is fully wired.
template <class C> C* AddController(const char* _name, GameObject*& _object) {
    _object = new GameObject(_name);
    _object->tag = _name;
    _object->SetActive(false);
    return _object->AddComponent<C>();
}

// The message and notice windows that the hub opens in the controller's scene.
template <class C> void AddMessageWindows(C* _controller, GameObject* _canvas) {
    _controller->exceptionWindow = ExceptionWindow::Create(_canvas);
    _controller->noticeWindow = NoticeWindow::Create(_canvas);
}

// The dropped fever letters, one template per letter, registered the first time a main screen is built.
// The white letter a dropped fever piece carries on its tile (F, E, V, E, R), so the player sees which one fell.
engine::SpritePtr FeverGlyph(int _letter) {
    const std::string name = "FeverGlyph/" + std::to_string(_letter);
    return content::LazyPicture(name, 40, 40, [name, _letter] {
        engine::Painter p(40, 40);
        const char shape = "FEVER"[std::clamp(_letter, 0, 4)];
        auto strokes = [&](float _t, engine::Color _c) {
            auto bar = [&](engine::Vector2 _a, engine::Vector2 _b) { p.DrawLine(_a, _b, _t, _c); };
            if (shape == 'V') {
                bar({13, 10}, {20, 30});
                bar({27, 10}, {20, 30});
                return;
            }
            bar({14, 9}, {14, 31});
            bar({14, 10}, {shape == 'R' ? 23.0f : 26.0f, 10});
            bar({14, 20}, {shape == 'R' ? 23.0f : 24.0f, 20});
            if (shape == 'E') bar({14, 30}, {26, 30});
            if (shape == 'R') {
                bar({24, 11}, {24, 19});
                bar({20, 21}, {26, 31});
            }
        };
        strokes(7, engine::Color(0.35f, 0.18f, 0.05f, 1));
        strokes(4, engine::Color::white());
        return p.ToSprite(name);
    });
}

std::string FeverLetterTemplate(int _letter) {
    const std::string name = "FeverLetter_" + std::to_string(_letter + 1);
    if (!engine::Templates::Has(name))
        engine::Templates::Register(name, [_letter] {
            auto* o = new GameObject("FeverLetter");
            auto* look = o->AddComponent<engine::SpriteRenderer>(content::UiButton(40, 40, content::UiColor::Orange));
            // above every unit of the field
            look->sortingOrder = 20000;
            auto* glyph = new GameObject("FeverLetterGlyph");
            glyph->transform()->SetParent(o->transform(), false);
            glyph->AddComponent<engine::SpriteRenderer>(FeverGlyph(_letter))->sortingOrder = 20001;
            auto* letter = o->AddComponent<RandJumpDestroyFever>();
            letter->feverName = static_cast<FeverName>(_letter);
            letter->LastXPosRatio = MainScreenFeverLandingRatio(_letter);
            return o;
        });
    return name;
}

// The main screen's fever letters, the new-unit popup and the small templates of the big kinds.
void AddMainScreenFields(PlayStateManager* _play, GameObject* _canvas) {
    for (int i = 0; i < OrvantaInfoData::feverListNum; ++i)
        _play->ferverObjectList.push_back(FeverLetterTemplate(i));
    _play->relicsCharactorPopupWindow = RelicsCharactorPopupWindow::Create(_canvas);
    _play->ExceptionPopupExit.emplace_back(_play->relicsCharactorPopupWindow->gameObject());
    // No smaller looks are drawn for the big kinds yet: the era's own soldier templates stand in.
    for (int kind = 24; kind <= 27; ++kind)
        _play->middleMiniList.push_back(UnitTemplateName(Orvanta::MiddleAges, UnitSide::Ally, kind));
    for (int kind = 24; kind <= 31; ++kind)
        _play->modernMiniList.push_back(UnitTemplateName(Orvanta::Modern, UnitSide::Ally, kind));
}

// The store's relic draw and picture book open their popups on the main screen.
void WireStorePopups(PlayStateManager* _play, StoreControllerManager* _store, GameObject* _canvas) {
    engine::Ref<RelicsCharactorPopupWindow> relicPopup(_play->relicsCharactorPopupWindow.get());
    if (auto* relics = _store->TabOf<StoreLegendItemContentController>(StoreName::LegendItem))
        relics->viewNewRelic = [relicPopup](int _relic) {
            if (relicPopup) relicPopup->ViewNewRelic(_relic);
        };
    CharactorBookPopupWindow* book = CharactorBookPopupWindow::Create(_canvas);
    _play->ExceptionPopupExit.emplace_back(book->gameObject());
    engine::Ref<CharactorBookPopupWindow> bookRef(book);
    if (auto* tab = _store->TabOf<StoreIllustratedBookContentController>(StoreName::IllustratedBook))
        tab->viewNewChactor = [bookRef](int _idx) {
            if (bookRef) bookRef->ViewNewChactor(_idx);
        };
}

void BuildMainScreen() {
    AddCamera();
    LoadingManager* loading = AddBootAndWD(true);
    GameObject* canvas = AddWindowCanvas();
    GameObject* controllerObject = nullptr;
    auto* play = AddController<PlayStateManager>("PlayStateManager", controllerObject);
    play->debugWindow = AddDevPanel();
    engine::Ref<PlayStateManager> playRef(play);
    play->debugWindow->testBattleLauncher = [playRef] {
        if (playRef) playRef->GameModeTestBattle();
    };
    AddMessageWindows(play, canvas);
    OptionWindow* option = OptionWindow::Create(canvas);
    TipPopup::Create(canvas);
    ExitPopup* exitPopup = ExitPopup::Create(canvas);
    // One picture per promoted app; the popup draws one each time it opens.
    exitPopup->list = {content::UiPanel(560, 220, content::PanelStyle::Paper),
                       content::UiPanel(560, 220, content::PanelStyle::Inner)};
    loading->exitPopup = exitPopup->gameObject();
    // The back key opens the exit popup; with it or the options open, the next press closes them.
    play->ExceptionPopupExit.emplace_back(exitPopup->gameObject());
    play->ExceptionPopupExit.emplace_back(option->gameObject());
    play->backBtnState = "";
    AddMainScreenFields(play, canvas);
    UIManager* ui = GameObject::FindWithTag("WD")->GetComponent<UIManager>();
    AddMainScreenHud(play, ui, option->gameObject());
    AddMainScreenEconomy(play, ui, canvas);
    BuildPvpLobby(play, canvas);
    // The store between the heads-up display and the bottom bar; the back key closes it.
    engine::Canvas* storeCanvas = shellui::MakeCanvas("StoreCanvas", kStoreOrder);
    StoreControllerManager* store = StoreControllerManager::Create(storeCanvas->gameObject());
    play->ExceptionPopupExit.emplace_back(store->gameObject());
    engine::Ref<StoreControllerManager> storeRef(store);
    // "Go to store" under a message: the store opens above the window that asked, until it closes
    auto* lift = store->gameObject()->AddComponent<StoreLift>();
    lift->canvas = storeCanvas;
    play->iapStore = [storeRef, storeCanvas = engine::Ref<engine::Canvas>(storeCanvas)] {
        if (!storeRef) return;
        if (storeCanvas) storeCanvas->sortingOrder = kStoreOverWindowsOrder;
        storeRef->DownButton();
    };
    // a map quest bought in the store starts through the main screen's quest launcher
    if (auto* map = store->TabOf<StoreMapContentController>(StoreName::Map)) {
        engine::Ref<PlayStateManager> playRef(play);
        map->startQuestBattle = [playRef] {
            if (playRef) playRef->GameModeQuest();
        };
    }
    WireStorePopups(play, store, canvas);
    MainStoreOpener::Create([storeRef](StoreName _tab) {
        if (storeRef) storeRef->DownButton(_tab);
    });
    AddMainScreenExtras(play, ui, canvas, store, option);
    // "Go to store" under a message opens the packs above the window that asked for them
    store->mainStoreName = StoreName::InApp1;
    ListClosableWindows(play, canvas);
    controllerObject->SetActive(true);
    AddMainScreenTutorial();
}

void BuildBattle() {
    AddCamera();
    AddBootAndWD(true);
    GameObject* canvas = AddWindowCanvas();
    GameObject* controllerObject = nullptr;
    auto* battle = AddController<PlayBattleStateManager>("PlayBattleStateManager", controllerObject);
    battle->debugWindow = AddDevPanel();
    AddMessageWindows(battle, canvas);
    battle->ExceptionPopupExit.emplace_back(AddPopup(controllerObject, "OptionPopup"));
    battle->ExceptionPopupExit.emplace_back(AddPopup(controllerObject, "ExitBattlePopup"));
    BuildBattleHud(battle, controllerObject);
    BuildBattleSockets(battle);
    BuildBattleResultPopups(battle);
    AddRewardPig(canvas);
    BuildPvpBattle(battle, controllerObject);
    ListClosableWindows(battle, canvas);
    controllerObject->SetActive(true);
    AddBattleTutorial();
}

void BuildTestBattle() {
    AddCamera();
    AddBootAndWD(true);
    GameObject* controllerObject = nullptr;
    auto* test = AddController<PlayBattleTestStateManager>("PlayBattleTestStateManager", controllerObject);
    test->debugWindow = AddDevPanel();
    BuildTestBattleScene(test, controllerObject);
    controllerObject->SetActive(true);
}

void BuildIncome() {
    AddCamera();
    AddBootAndWD(true);
    GameObject* canvas = AddWindowCanvas();
    GameObject* controllerObject = nullptr;
    auto* income = AddController<PlayBattleIncomeStateManager>("PlayBattleIncomeStateManager", controllerObject);
    income->debugWindow = AddDevPanel();
    AddMessageWindows(income, canvas);
    // Back to the main screen.
    income->backBtnState = "";
    AddIncomeScene(income, GameObject::FindWithTag("WD")->GetComponent<UIManager>());
    AddRewardPig(canvas);
    ListClosableWindows(income, canvas);
    controllerObject->SetActive(true);
}

} // namespace

void RegisterScenes() {
    // Templates first: every scene builds its units, effects and attachments from them.
    RegisterUnitTemplates();
    RegisterIncomeUnitTemplates();
    engine::SceneManager::RegisterScene("MainState", BuildTitle);
    engine::SceneManager::RegisterScene("LoadingState", BuildLoading);
    engine::SceneManager::RegisterScene("PlayMainState", BuildMainScreen);
    engine::SceneManager::RegisterScene("PlayBattleState", BuildBattle);
    engine::SceneManager::RegisterScene("PlayBattleTestState", BuildTestBattle);
    engine::SceneManager::RegisterScene("PlayBattleIncome", BuildIncome);
}

} // namespace content
