/*
 * Builds the game service's popup windows and runs them. CreateFrame makes a hidden root, adds the
 * window behaviour and wires the shared frame; each Create then adds its own rows or slots and
 * activates the root last. The board polls its rows' value functions and copies the results into
 * its texts. The picker redraws its places from storage through Fill and hands the choice to a
 * callback that is taken out before it is called, so one opening gives one answer.
 */
#include "services/GameServiceWindow.h"
#include <algorithm>
#include "engine/core/GameObject.h"
#include "engine/platform/GameServices.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "hub/DataManager.h"
#include "shell/ShellUi.h"

namespace {

// Without the hub there is no string table, so the caller's English word is used.
std::string Word(int _key, const char* _fallback) {
    return DataManager::IsAble() ? DataManager::Instance()->GetLocalStringData(_key).word : std::string(_fallback);
}

constexpr float kPanelW = 900;
constexpr float kPanelH = 560;

// "\n저장 진행시간 : 2026-01-02 03:04:05" shows as its date and time; a description of another form as it is.
std::string SavedAt(const std::string& _description) {
    // The search is for the last colon with a space on both sides, so the colons inside 03:04:05
    // do not match; the 3 skips the separator itself.
    const auto at = _description.rfind(" : ");
    std::string s = at == std::string::npos ? _description : _description.substr(at + 3);
    while (!s.empty() && (s.front() == '\n' || s.front() == ' '))
        s.erase(s.begin());
    return s;
}

} // namespace

// --- frame ---------------------------------------------------------------------------------------------------

GameServiceWindow::~GameServiceWindow() = default;

void GameServiceWindow::Close() {
    // A repeated call while the object is already being destroyed does nothing.
    if (gameObject() && !gameObject()->IsDestroying()) engine::GameObject::Destroy(gameObject());
}

bool GameServiceWindow::isOpen() const {
    return gameObject() && !gameObject()->IsDestroying() && gameObject()->activeInHierarchy();
}

engine::GameObject* GameServiceWindow::BuildFrame(engine::GameObject* _parent, const std::string& _name) {
    auto* root = shellui::MakeRect(_parent, _name, {0, 0}, {0, 0});
    // Built hidden, so the behaviour comes up only once its fields are set.
    root->SetActive(false);
    root->GetComponent<engine::RectTransform>()->Stretch();
    shellui::MakeBlocker(root, "Dim");
    return root;
}

void GameServiceWindow::WireFrame(const std::string& _title) {
    panel = shellui::MakePanel(gameObject(), "Panel", {0, 0}, {kPanelW, kPanelH})->gameObject();
    titleText = shellui::MakeText(panel.get(), "Title", {0, 235}, {600, 60}, _title, 40);
    shellui::MakePanel(panel.get(), "Inner", {0, -20}, {820, 440}, shellui::PanelStyle::Inner);
    closeBtn = shellui::MakeCloseButton(panel.get(), "CloseBtn", {420, 250});
    // The listener holds a checked reference instead of a bare pointer, so a click that arrives
    // after the window is gone does nothing. Close is virtual, so the picker's button also
    // delivers its answer.
    engine::Ref<GameServiceWindow> ref(this);
    closeBtn->onClick.AddListener([ref] {
        if (ref) ref->Close();
    });
}

template <class T>
T* GameServiceWindow::CreateFrame(engine::GameObject* _parent, const std::string& _name, const std::string& _title) {
    engine::GameObject* root = BuildFrame(_parent, _name);
    T* window = root->AddComponent<T>();
    window->WireFrame(_title);
    return window;
}

// --- leaderboards and achievements ---------------------------------------------------------------------------

GameServiceBoardWindow* GameServiceBoardWindow::Create(engine::GameObject* _parent, const std::string& _name,
                                                       const std::string& _title, std::vector<Row> _rows) {
    auto* w = CreateFrame<GameServiceBoardWindow>(_parent, _name, _title);
    w->mRows = std::move(_rows);
    const int n = static_cast<int>(w->mRows.size());
    // Rows share the inner panel's height (400 units), at most 48 apart.
    const float step = n > 0 ? std::min(48.0f, 400.0f / static_cast<float>(n)) : 48.0f;
    // Centres the rows on y = -20, the middle of the inner panel. Five rows at step 48 run from 76
    // down to -116; ten rows shrink the step to 40 and start at 160.
    const float top = -20 + step * static_cast<float>(n - 1) / 2;
    // Up to nine rows (400 / 9 = 44.4) keep the larger font; from ten on the smaller one is used.
    const int fontSize = step >= 44 ? 26 : 24;
    for (int i = 0; i < n; ++i) {
        const float y = top - step * static_cast<float>(i);
        auto* row = shellui::MakeRect(w->panel.get(), "Row" + std::to_string(i), {0, y}, {780, step - 4});
        if (i % 2 == 0) shellui::MakePanel(row, "Band", {0, 0}, {780, step - 4}, shellui::PanelStyle::Paper);
        shellui::MakeText(row, "Name", {-110, 0}, {520, step - 6}, w->mRows[static_cast<size_t>(i)].name, fontSize,
                          engine::TextAnchor::MiddleLeft);
        w->valueTexts.emplace_back(
            shellui::MakeText(row, "Value", {270, 0}, {200, step - 6}, "", fontSize, engine::TextAnchor::MiddleRight));
    }
    // The texts were created empty, so they are filled once before the window becomes visible.
    w->Refresh();
    w->gameObject()->SetActive(true);
    return w;
}

// A row without a value function, or whose text object is gone, is skipped and keeps what it
// shows.
void GameServiceBoardWindow::Refresh() {
    for (size_t i = 0; i < mRows.size() && i < valueTexts.size(); ++i)
        if (valueTexts[i] && mRows[i].value) valueTexts[i]->text = mRows[i].value();
}

void GameServiceBoardWindow::Update() {
    // The service answers a few frames after the screen opened; a few refreshes a second are plenty.
    if (++mFrames % 15 == 0) Refresh();
}

// --- saved-game picker ---------------------------------------------------------------------------------------

SavedGamePicker* SavedGamePicker::Create(engine::GameObject* _parent, const std::string& _title, bool _allowCreate,
                                         bool _allowDelete, Callback _callback) {
    auto* w = CreateFrame<SavedGamePicker>(_parent, "SavedGamePicker", _title);
    // The permissions must be in place before Fill runs, because it derives each place's label and
    // buttons from them.
    w->mAllowCreate = _allowCreate;
    w->mAllowDelete = _allowDelete;
    w->mCallback = std::move(_callback);
    engine::Ref<SavedGamePicker> ref(w);
    for (int i = 0; i < maxSlots; ++i) {
        // The four places sit at 150, 50, -50 and -150.
        const float y = 150 - 100 * static_cast<float>(i);
        engine::Text* label = nullptr;
        auto* slot = shellui::MakeButton(w->panel.get(), "SlotBtn" + std::to_string(i), {-80, y}, {600, 88},
                                         shellui::UiColor::Blue, "", &label);
        label->fontSize = 26;
        label->resizeTextMaxSize = 26;
        // The button knows only its row number; Choose looks the slot up at click time. Rows that
        // move up after a delete therefore need no new listeners.
        slot->onClick.AddListener([ref, i] {
            if (ref) ref->Choose(i);
        });
        w->slotBtns.emplace_back(slot);
        w->slotTexts.emplace_back(label);
        auto* del = shellui::MakeButton(w->panel.get(), "DeleteBtn" + std::to_string(i), {310, y}, {150, 72},
                                        shellui::UiColor::Red, Word(61, "Remove"));
        del->onClick.AddListener([ref, i] {
            if (ref) ref->Delete(i);
        });
        w->deleteBtns.emplace_back(del);
    }
    w->Fill();
    w->gameObject()->SetActive(true);
    return w;
}

// Reads the slot list again and redraws every place from it, both at creation and after a delete,
// so that mSlots and the visible rows stay in step.
void SavedGamePicker::Fill() {
    mSlots = engine::GameServices::ListSlots();
    // Only the first four entries are kept, so the order ListSlots returns decides which saves can
    // be picked.
    if (mSlots.size() > static_cast<size_t>(maxSlots)) mSlots.resize(maxSlots);
    for (int i = 0; i < maxSlots; ++i) {
        engine::Button* slot = slotBtns[static_cast<size_t>(i)].get();
        engine::Button* del = deleteBtns[static_cast<size_t>(i)].get();
        if (!slot || !del) continue;
        engine::Text* label = slotTexts[static_cast<size_t>(i)].get();
        // Saves fill the places from the top: with two saves, rows 0 and 1 are used and rows 2 and
        // 3 are empty.
        const bool used = i < static_cast<int>(mSlots.size());
        std::string text;
        if (used) {
            // A slot whose metadata cannot be read is listed under its raw name, so it can still
            // be chosen or deleted.
            const auto meta = engine::GameServices::ReadSlotMeta(mSlots[static_cast<size_t>(i)]);
            text = std::to_string(i + 1) + ".  " + (meta ? SavedAt(meta->description) : mSlots[static_cast<size_t>(i)]);
        } else {
            // An empty place is where a new slot goes.
            text = mAllowCreate ? Word(521, "New") : Word(65, "Empty");
        }
        if (label) label->text = text;
        // An empty place can be pressed only when creating is allowed; a used one can be pressed
        // either way.
        slot->interactable = used || mAllowCreate;
        del->gameObject()->SetActive(used && mAllowDelete);
    }
}

// An empty place with creating disallowed gives no answer, and the window stays open.
void SavedGamePicker::Choose(int _row) {
    if (_row < 0 || _row >= maxSlots) return;
    if (_row < static_cast<int>(mSlots.size()))
        Answer(mSlots[static_cast<size_t>(_row)]);
    else if (mAllowCreate)
        Answer(std::string());
}

// Deleting is not an answer: the window stays open and the callback keeps waiting.
void SavedGamePicker::Delete(int _row) {
    if (!mAllowDelete || _row < 0 || _row >= static_cast<int>(mSlots.size())) return;
    engine::GameServices::DeleteSlot(mSlots[static_cast<size_t>(_row)]);
    Fill();
}

// Closing counts as an answer, and Answer then destroys the window through the base class.
void SavedGamePicker::Close() { Answer(std::nullopt); }

void SavedGamePicker::OnDestroy() {
    // Gone with its scene before a choice: the caller still hears that nothing was chosen.
    if (mCallback) {
        // Cleared before the call, so whatever the callback triggers finds nothing left to answer.
        Callback cb = std::move(mCallback);
        mCallback = nullptr;
        cb(std::nullopt);
    }
}

void SavedGamePicker::Answer(std::optional<std::string> _choice) {
    if (!mCallback) return;
    // Taken out before the window is destroyed, so OnDestroy finds no callback and cannot add a
    // second answer of nullopt. The local copy also no longer depends on the window's lifetime.
    Callback cb = std::move(mCallback);
    mCallback = nullptr;
    // The base version is named on purpose: the virtual Close would come back into Answer, find no
    // callback and return without destroying anything.
    GameServiceWindow::Close();
    cb(std::move(_choice));
}
