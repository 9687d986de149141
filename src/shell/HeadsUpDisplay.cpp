#include "shell/HeadsUpDisplay.h"
#include "engine/render/Camera.h"
#include "hub/DataManager.h"
#include "shell/ShellUi.h"

HeadsUpDisplay::~HeadsUpDisplay() = default;

void HeadsUpDisplay::Init() {
    ++mInitCount;
    // The faces the game ships are per script: the display face of Korean and English and the basic face of
    // the other languages are those of the scene's language (a language change reloads the scene).
    if (DataManager::IsAble()) {
        const PhoneLanguage language = DataManager::Instance()->phoneLanguage;
        const bool display = language == PhoneLanguage::Korea || language == PhoneLanguage::English;
        if (baminFont.empty()) baminFont = shellui::FontKeyOf(display ? language : PhoneLanguage::Korea);
        if (bagicFont.empty()) bagicFont = shellui::FontKeyOf(language);
    }
    if (DataManager::IsAble()) mWalletLink = DataManager::Instance()->walletChanged.Connect([this] { UpdateUI(); });
    UpdateUI();
}

namespace {
int Slot(ItemKind _kind) {
    const int i = static_cast<int>(_kind);
    return i >= 0 && i < 3 ? i : -1;
}
} // namespace

void HeadsUpDisplay::PublishCounter(ItemKind _kind, engine::Vector2 _screenPos) {
    if (const int i = Slot(_kind); i >= 0) mCounters[i] = _screenPos;
}

void HeadsUpDisplay::ClearCounters() { mCounters.fill(std::nullopt); }

std::optional<engine::Vector2> HeadsUpDisplay::CounterScreenPosition(ItemKind _kind) const {
    const int i = Slot(_kind);
    return i >= 0 ? mCounters[i] : std::nullopt;
}

std::optional<engine::Vector3> HeadsUpDisplay::CounterWorldPosition(ItemKind _kind, float _z) const {
    const std::optional<engine::Vector2> screen = CounterScreenPosition(_kind);
    if (!screen || !DataManager::IsAble()) return std::nullopt;
    engine::Camera* cam = DataManager::Instance()->mainCamera.get();
    if (!cam) return std::nullopt;
    engine::Vector3 w = cam->ScreenToWorldPoint(engine::Vector3(screen->x, screen->y, 0));
    w.z = _z;
    return w;
}
