/*
 * Builds and runs two developer tabs where the units picked for a test battle are counted and
 * removed and three range bonuses per kind are set with sliders. Create only makes the rows; the
 * base Init, called from ShowForDeveloper, numbers them by child order and fills them from the
 * hub's unit records. After that ReLoad drives them: Load redraws counts and stats, and UpdateText
 * carries slider values into the record and prints them, each finishing one frame later in a
 * routine. The tab stays up only if mShowRequested is set before it is switched on.
 */
#include "store/StoreTestContentController.h"
#include <algorithm>
#include <sstream>
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "hub/DataManager.h"
#include "save/CharactorInfoData.h"
#include "save/SavePlayerData.h"
#include "shell/DebugWindow.h"
#include "shell/SceneController.h"
#include "shell/ShellUi.h"
#include "shell/SpriteManager.h"
#include "store/StoreCommon.h"
#include "store/StoreControllerManager.h"
#include "store/StoreUi.h"

namespace {

// A number in its plain decimal text ("2", "0.5").
std::string Num(double _v) {
    // Streaming drops trailing zeros, where std::to_string would give "2.000000", and stops at six
    // significant digits, so a float 0.1 widened to double still reads "0.1".
    std::ostringstream s;
    s << _v;
    return s.str();
}

} // namespace

// --- one row ---

StoreTestContent::StoreTestContent() {
    // StartRoutine refers to these by name, so the strings here and in Load and UpdateText must
    // stay the same.
    RegisterRoutine("NewUpdate", &StoreTestContent::NewUpdate);
    RegisterRoutine("NextUpdateText", &StoreTestContent::NextUpdateText);
}

StoreTestContent::~StoreTestContent() = default;

// Gates the slider work: outside the test battle the sliders are neither filled from the record
// nor written back to it.
bool StoreTestContent::InTestBattle() {
    return DataManager::Instance()->GetStageType() == StageCurrent::PlayBattleTest;
}

// Used by enemy rows too: their upgrade level, price and count outside a test battle come from the
// ally kind of the same number.
std::shared_ptr<CharactorInfoData> StoreTestContent::AllyRecord() const {
    DataManager* hub = DataManager::Instance();
    return hub->GetOrvantaCharactorList(mIdx, hub->GetOrvanta());
}

std::shared_ptr<CharactorInfoData> StoreTestContent::RangeRecord() const {
    DataManager* hub = DataManager::Instance();
    return IsEnemyRow() ? hub->GetOrvantaCharactorEnemyList(mIdx, hub->GetOrvanta()) : AllyRecord();
}

void StoreTestContent::Init(StoreTestContentController* _ctrl, int _idx) {
    DataManager* hub = DataManager::Instance();
    mIdx = _idx;
    mCtrl = _ctrl;
    std::shared_ptr<CharactorInfoData> ally = AllyRecord();
    // Upgrade 0 gives 10 and upgrade 3 gives 10 * 3 + 10 = 40; a missing record counts as upgrade
    // 0.
    mUpgradePrice = 10 * (ally ? ally->upgrade : 0) + 10;
    if (engine::Image* icon = iconImg.get())
        if (SpriteManager* sprites = hub->spriteManager.get()) icon->sprite = sprites->GetUpgradeIconImg(_idx, false);
    // An enemy row takes its base stats from the monster table, except in Pvp, where it reads the
    // era's unit table just as an ally row does.
    if (!IsEnemyRow() || hub->gameMode == GameMode::Pvp)
        data = hub->GetCharactorData(_idx, hub->GetOrvanta());
    else
        data = hub->GetMonsterData(_idx);
    // Load and UpdateText also return early without stats, so a later ReLoad does not bring this
    // row back.
    if (!data) {
        Clear();
        return;
    }
    if (!InTestBattle()) return;
    // The record goes into the sliders before UpdateText, whose routine copies them back; in the
    // other order the saved bonuses would be overwritten by the sliders' starting values. Setting
    // them without notify keeps each assignment from starting that routine.
    if (std::shared_ptr<CharactorInfoData> rec = RangeRecord()) {
        CharactorBattleEdit& e = charactorBattleEdit;
        if (e.AtkDistSlider) e.AtkDistSlider->SetValueWithoutNotify(rec->calAtkLength);
        if (e.DefRadSlider) e.DefRadSlider->SetValueWithoutNotify(rec->calDefRad);
        if (e.AtkRadSlider) e.AtkRadSlider->SetValueWithoutNotify(rec->calAtkRad);
    }
    UpdateText();
}

// The argument is unused: the row keeps the number from Init, which equals its place in the list.
void StoreTestContent::Load(int) {
    if (!data) return;
    // shown at once, so the routine can run in a tab that was just opened
    Show();
    if (gameObject()->activeInHierarchy()) StartRoutine("NewUpdate");
}

engine::Routine StoreTestContent::NewUpdate() {
    co_await engine::NextFrame();
    Show();
    DataManager* hub = DataManager::Instance();
    const Orvanta era = hub->GetOrvanta();
    std::shared_ptr<CharactorInfoData> ally = AllyRecord();
    const int u = ally ? ally->upgrade : 0;
    mUpgradePrice = 10 * u + 10;
    // The saved number is the fallback; in a test battle the scene's pick count for this row's
    // side replaces it.
    int count = ally ? ally->num : 0;
    if (InTestBattle())
        if (SceneController* scene = hub->CurrentController())
            count = scene->TestPickCount(IsEnemyRow() ? AI_Type::Enemy : AI_Type::Ally, mIdx);
    // Level shows this count; the upgrade level appears in brackets in the stat lines below.
    if (Level) Level->text = std::to_string(count);
    if (Name)
        Name->text =
            IsEnemyRow() ? "적군 " + std::to_string(mIdx + 1) : hub->GetLocalCharactorStringData(era, mIdx).word;
    // the ally kind's own stats, for enemy rows as well, the same value on both sides of the arrow
    const std::optional<CharactorData::Attribute> stats = hub->GetCharactorData(mIdx, era);
    // With upgrade 3 and hp 120, the line is the caption of key 11 followed by " : 120(3) >
    // 120(4)".
    const std::string before = "(" + std::to_string(u) + ") > ", after = "(" + std::to_string(u + 1) + ")";
    auto line = [&](int _key, const std::string& _value) {
        return store::LocalText(_key) + " : " + _value + before + _value + after;
    };
    if (stats) {
        if (Hp) Hp->text = line(11, std::to_string(stats->hp));
        if (Power) Power->text = line(12, std::to_string(stats->power));
        if (time) time->text = line(13, Num(stats->reAttackTime));
    }
}

void StoreTestContent::UpdateText() {
    if (InTestBattle() && data && gameObject()->activeInHierarchy()) StartRoutine("NextUpdateText");
}

// The one place where slider values reach the record. It reads all three sliders, whichever of
// them moved.
engine::Routine StoreTestContent::NextUpdateText() {
    co_await engine::NextFrame();
    if (!data) co_return;
    CharactorBattleEdit& e = charactorBattleEdit;
    std::shared_ptr<CharactorInfoData> rec = RangeRecord();
    if (rec) {
        if (e.AtkDistSlider) rec->calAtkLength = e.AtkDistSlider->value();
        if (e.DefRadSlider) rec->calDefRad = e.DefRadSlider->value();
        if (e.AtkRadSlider) rec->calAtkRad = e.AtkRadSlider->value();
    }
    // Without a record the bonuses print as 0. A base distance of 1.5 with its slider at 0.5
    // prints "1.5 + 0.5"; the sum is not worked out here.
    const float len = rec ? rec->calAtkLength : 0, def = rec ? rec->calDefRad : 0, rad = rec ? rec->calAtkRad : 0;
    if (e.AtkDistText) e.AtkDistText->text = Num(data->attackDist) + " + " + Num(len);
    if (e.DefRadText) e.DefRadText->text = Num(data->defRadius) + " + " + Num(def);
    if (e.AtkRadText) e.AtkRadText->text = Num(data->splashRadius) + " + " + Num(rad);
}

// A pick is erased only in a test battle, on this row's side; the tab is reloaded either way,
// which reads the counts again.
void StoreTestContent::ButtonDownEraseCharactor() {
    DataManager* hub = DataManager::Instance();
    if (InTestBattle())
        if (SceneController* scene = hub->CurrentController())
            scene->TestPickErase(IsEnemyRow() ? AI_Type::Enemy : AI_Type::Ally, mIdx);
    if (mCtrl) mCtrl->ReLoad();
}

// --- one tab ---

StoreTestContentController::~StoreTestContentController() = default;

void StoreTestContentController::Awake() {
    // no sizes recorded and no rows set up here: only a developer's request brings the tab up
    if (!mShowRequested) gameObject()->SetActive(false);
}

// Catches the tab being switched on by anything other than a developer's request: it goes straight
// back off unless both conditions hold.
void StoreTestContentController::OnEnable() {
    if (!mShowRequested || !DebugWindow::DeveloperToolsOn()) {
        gameObject()->SetActive(false);
        return;
    }
    ReLoad();
}

// Each showing uses up its request, so bringing the tab back after it was disabled takes another
// ShowForDeveloper.
void StoreTestContentController::OnDisable() { mShowRequested = false; }

bool StoreTestContentController::ShowForDeveloper() {
    if (!DebugWindow::DeveloperToolsOn()) {
        DataManager::Instance()->SetLogText("[Dangerous] 개발자 도구가 꺼져 있어 테스트 탭을 열지 않습니다.");
        return false;
    }
    // Raised before SetActive, since OnEnable reads it and would hide the tab again.
    mShowRequested = true;
    gameObject()->SetActive(true);
    if (!gameObject()->activeInHierarchy()) return false;
    // the sizes are those the tab was built with; the rows take the kinds of the current era
    Init();
    return true;
}

// Taking the smaller number also keeps the result a valid bound for list: 8 rows with 5 kinds give
// 5, and so do 5 rows with 8 kinds.
int StoreTestContentController::ShownRows() const {
    DataManager* hub = DataManager::Instance();
    const int kinds = ai_Type == AI_Type::Enemy ? hub->GetOrvantaCharactorEnemyNum(hub->GetOrvanta())
                                                : hub->GetOrvantaCharactorNum(hub->GetOrvanta());
    return std::min(static_cast<int>(list.size()), kinds);
}

void StoreTestContentController::ReLoad() {
    const int n = ShownRows();
    for (int i = 0; i < static_cast<int>(list.size()); ++i) {
        StoreTestContent* row = list[static_cast<size_t>(i)].get();
        if (!row) continue;
        if (i < n) {
            row->Load(i);
            row->UpdateText();
        } else {
            row->Clear();
        }
    }
    // Inactive rows are skipped in the stacking, so this has to follow the loop that shows or
    // clears them.
    FitContent();
}

void StoreTestContentController::AllApply() {
    const int n = ShownRows();
    for (int i = 0; i < n; ++i)
        if (StoreTestContent* row = list[static_cast<size_t>(i)].get()) row->UpdateText();
}

// --- building ---

namespace {

constexpr float kRowHeight = 124;

engine::Slider* RangeSlider(engine::GameObject* _row, const std::string& _name, float _x, float _y) {
    const float w = 240, h = 28;
    engine::GameObject* bar =
        shellui::MakeRect(_row, _name, storeui::At({storeui::kRowWidth, kRowHeight}, _x, _y, w, h), {w, h});
    bar->AddComponent<engine::Image>()->sprite = content::UiSprite("gauge_back");
    auto* fill = new engine::GameObject("Fill", bar);
    auto* fillRt = fill->AddComponent<engine::RectTransform>();
    fillRt->Stretch();
    fill->AddComponent<engine::Image>()->sprite = content::UiSprite("gauge_fill");
    // the handle spans the bar's height and 4 px more above and below
    auto* handle = shellui::MakeRect(bar, "Handle", {0, 0}, {14, 8});
    handle->AddComponent<engine::Image>()->sprite = content::UiSprite("gauge_fill");
    auto* slider = bar->AddComponent<engine::Slider>();
    // These bounds limit the bonus: the slider can widen a base range by up to 5 but cannot reduce
    // it.
    slider->minValue = 0;
    slider->maxValue = 5;
    slider->fillRect = fillRt;
    slider->handleRect = handle->GetComponent<engine::RectTransform>();
    return slider;
}

} // namespace

StoreTestContentController* StoreTestContentController::Create(engine::GameObject* _tabArea, AI_Type _side, int _rows) {
    const bool enemy = _side == AI_Type::Enemy;
    const std::string name = enemy ? "TestEnemyUnit" : "TestAllyUnit";
    auto* tab = new engine::GameObject(name + "Tab", _tabArea);
    tab->AddComponent<engine::RectTransform>();
    auto* ctrl = tab->AddComponent<StoreTestContentController>();
    ctrl->ai_Type = _side;
    const storeui::TabParts parts = storeui::MakeTab(tab, name, *ctrl);
    const char* captions[3] = {"공격거리", "방어반경", "공격반경"};
    // Rows are made in kind order because CollectRows turns the child order into each row's
    // number.
    for (int i = 0; i < _rows; ++i) {
        const std::string n = name + "Row" + std::to_string(i);
        engine::GameObject* o = storeui::MakeRow(parts.content, n, kRowHeight);
        auto* row = o->AddComponent<StoreTestContent>();
        row->aI_Type = _side;
        row->iconImg = storeui::RowImage(o, "Icon", 10, 10, 104, 104, nullptr);
        row->Level = storeui::RowText(o, "Level", 126, 6, 70, 36, 26);
        row->Name = storeui::RowText(o, "Name", 200, 6, 370, 36, 26);
        row->Hp = storeui::RowText(o, "Hp", 126, 44, 450, 26, 20);
        row->Power = storeui::RowText(o, "Power", 126, 70, 450, 26, 20);
        row->time = storeui::RowText(o, "Time", 126, 96, 450, 26, 20);
        engine::Slider* sliders[3];
        engine::Text* values[3];
        engine::Ref<StoreTestContent> ref(row);
        for (int j = 0; j < 3; ++j) {
            // The lines start at 8, 46 and 84; the last slider, 28 high from 86, ends at 114,
            // inside the row's 124.
            const float y = 8 + j * 38.0f;
            engine::Text* caption = storeui::RowText(o, n + "Caption" + std::to_string(j), 584, y, 100, 32, 18);
            caption->text = captions[j];
            caption->fontKey = "kr";
            sliders[j] = RangeSlider(o, n + "Slider" + std::to_string(j), 690, y + 2);
            sliders[j]->onValueChanged.AddListener([ref](float) {
                if (ref) ref->UpdateText();
            });
            values[j] = storeui::RowText(o, n + "Value" + std::to_string(j), 940, y, 96, 32, 18);
        }
        // Filled by position: 0 is the attack distance, 1 the defence radius, 2 the attack radius,
        // the same order as the captions. Changing the order of the captions or of the struct's
        // fields alone would put a bonus under the wrong name.
        row->charactorBattleEdit = {sliders[0], sliders[1], sliders[2], values[0], values[1], values[2]};
        engine::Text* label = nullptr;
        engine::Button* erase =
            storeui::RowButton(o, n + "Erase", 1044, 30, 90, 64, content::UiColor::Red, "빼기", &label);
        label->fontKey = "kr";
        erase->onClick.AddListener([ref] {
            if (ref) ref->ButtonDownEraseCharactor();
        });
        row->mButton = erase;
        row->mButtonText = label;
        row->btnPriceImg = erase->image();
    }
    ctrl->buttonbackgroundBagicImg = content::UiButton(90, 64, content::UiColor::Red);
    return ctrl;
}

StoreControllerManager* StoreTestContentController::CreateTestWindow(engine::GameObject* _canvas, int _rows) {
    auto* root = new engine::GameObject("TestStoreControllerManager", _canvas);
    root->SetActive(false);
    root->AddComponent<engine::RectTransform>()->Stretch();
    auto* window = root->AddComponent<StoreControllerManager>();
    const engine::Vector2 screen(1280, 720);
    shellui::MakePanel(root, "TestStoreFrame", storeui::At(screen, 16, 182, 1248, 366), {1248, 366});
    // The area ends at 16 + 1160 = 1176, which leaves the close button its column from 1188 to
    // 1252, inside the frame's right edge at 1264.
    engine::GameObject* area =
        shellui::MakeRect(root, "TestStoreTabArea", storeui::At(screen, 16, 200, 1160, 340), {1160, 340});
    window->tabControllers[static_cast<int>(StoreName::TestCreateUnit)] = Create(area, AI_Type::Ally, _rows);
    window->tabControllers[static_cast<int>(StoreName::TestEnemyCreateUnit)] = Create(area, AI_Type::Enemy, _rows);
    for (const engine::Ref<StoreTabController>& tab : window->tabControllers)
        if (tab) tab->window = window;
    engine::Ref<StoreControllerManager> ref(window);
    engine::Button* close = shellui::MakeCloseButton(root, "TestStoreCloseBtn", storeui::At(screen, 1188, 200, 64, 64));
    close->onClick.AddListener([ref] {
        if (ref) ref->Hide();
    });
    return window;
}

void StoreTestContentController::OpenTestTab(StoreControllerManager* _window, StoreName _name) {
    if (!_window) return;
    auto* tab = _window->TabOf<StoreTestContentController>(_name);
    if (!tab) return;
    // The window goes on first, because ShowForDeveloper gives up on a tab whose parents are
    // inactive.
    _window->gameObject()->SetActive(true);
    if (!tab->ShowForDeveloper()) return;
    // the other test tab steps aside
    const StoreName other =
        _name == StoreName::TestCreateUnit ? StoreName::TestEnemyCreateUnit : StoreName::TestCreateUnit;
    if (StoreTabController* o = _window->Tab(other)) o->gameObject()->SetActive(false);
    // Comes last, once the chosen tab is active and its rows are collected.
    _window->OpenStore(_name);
}
