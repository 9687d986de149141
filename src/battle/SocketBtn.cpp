/*
 * Runs one item socket from setup through press to cool-down. Init() picks one of three looks
 * (locked, empty or filled) and attaches the gauge; in PvP and quest battles a filled socket also
 * counts down before its first use. ButtonDown() passes the kind to UseItem(), which empties the
 * gauge for timed kinds and arms the magic on the battle controller. RealUpdate() polls the gauge
 * each frame and calls ResetItem() when it reports done. mSkillWait keeps the button off during
 * the opening wait, even if the gauge finishes.
 */
#include "battle/SocketBtn.h"
#include <string>
#include "battle/PlayBattleStateManager.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "hub/DataManager.h"
#include "objects/Guage.h"
#include "save/SKillItemInfoData.h"
#include "save/SavePlayerData.h"
#include "save/SocketSKillItemInfoData.h"

namespace {

DataManager* Hub() { return DataManager::IsAble() ? DataManager::Instance() : nullptr; }

// One sprite is enough for the set to count as passed; the ones left empty are then applied as
// empty.
bool IsSet(const SpriteImgList& _s) { return _s.bagic || _s.press || _s.disable || _s.wait; }

void Show(const engine::Ref<engine::Image>& _img, bool _shown) {
    if (engine::Image* i = _img.get()) i->gameObject()->SetActive(_shown);
}

} // namespace

// A kind not listed here starts no cool-down when used, so a new timed kind has to be added.
bool SocketBtn::IsWaitTimeItem(UseItemKind _kind) {
    switch (_kind) {
    case UseItemKind::Sheild:
    case UseItemKind::SheildPotion:
    case UseItemKind::PowerUp:
    case UseItemKind::Fire:
    case UseItemKind::Ice:
    case UseItemKind::Hypnosis:
        return true;
    default:
        return false;
    }
}

void SocketBtn::Start() { StartRoutine(RealUpdate(), "RealUpdate"); }

void SocketBtn::SetInteractable(bool _on) {
    if (engine::Button* b = button.get()) b->interactable = _on;
}

// A missing hub, save or item entry, like an index outside the list, counts as zero, which callers
// treat as nothing left to use.
int SocketBtn::ItemCount() const {
    DataManager* hub = Hub();
    if (!hub || !hub->savePlayerData || mSkillIdx < 0) return 0;
    const auto& items = hub->savePlayerData->itemUseList;
    if (mSkillIdx >= static_cast<int>(items.size()) || !items[mSkillIdx]) return 0;
    return items[mSkillIdx]->num;
}

void SocketBtn::ShowKindName() {
    DataManager* hub = Hub();
    if (engine::Text* t = titleText.get(); t && hub) t->text = hub->GetLocalSkillItemStringData(mSkillIdx).word1;
}

void SocketBtn::Init(int _idx, const SocketSKillItemInfoData& _socket, const SpriteImgList& _sprites) {
    DataManager* hub = Hub();
    mIdx = _idx;
    mInit = true;
    mSkillIdx = _socket.skillNum;
    // A locked socket shows a caption chosen by its position, so mIdx must be set before
    // ChangeTiteText() runs.
    if (!_socket.isUseAble) {
        ChangeTiteText();
        Show(numBackImg, false);
        Show(waitImg, false);
        if (IsSet(_sprites)) ChangeBtnImg(mainImg.get(), _sprites.bagic, _sprites.press, _sprites.disable);
        return;
    }
    // An empty socket uses the pressed picture for its disabled state too.
    if (mSkillIdx == -1) {
        if (engine::Text* t = titleText.get(); t && hub) t->text = hub->GetLocalStringData(65).word;
        Show(numBackImg, false);
        Show(waitImg, false);
        if (IsSet(_sprites)) ChangeBtnImg(mainImg.get(), _sprites.bagic, _sprites.press, _sprites.press);
        return;
    }
    if (engine::Text* n = numText.get()) n->text = std::to_string(ItemCount());
    ShowKindName();
    Show(numBackImg, true);
    // Without sprites the call refreshes just the count and name: the gauge, the wait image and
    // any running countdown stay as they are.
    if (!IsSet(_sprites)) return;
    ChangeBtnImg(mainImg.get(), _sprites.bagic, _sprites.press, _sprites.disable);
    if (_sprites.wait && waitImg) {
        // The gauge sits on the wait image's object. It starts full at 1, so the socket begins
        // without a cool-down.
        mGuage = waitImg->gameObject()->GetComponent<Guage>();
        if (Guage* g = mGuage.get()) g->Init(GuageDir::Top, 1, hub ? hub->bagicCoolTime : 15.0f, false);
        waitImg->sprite = _sprites.wait;
        Show(waitImg, true);
    } else {
        Show(waitImg, false);
    }
    if (hub && (hub->gameMode == GameMode::Pvp || hub->gameMode == GameMode::Quest)) {
        // A repeated Init() must end the earlier countdown, or two routines would write the title
        // and the button state in turn.
        StopRoutine(mWaitCol);
        mWaitCol = StartRoutine(WaitPvpQuestItem(), "WaitPvpQuestItem");
    }
}

void SocketBtn::CheckUseItemNum() {
    if (!mInit) return;
    const int count = ItemCount();
    if (engine::Text* n = numText.get()) n->text = std::to_string(count);
    // This switches the button off but never on; ResetItem() and the end of the opening wait do
    // that.
    if (count <= 0) SetInteractable(false);
}

void SocketBtn::ButtonDown() {
    DataManager* hub = Hub();
    // The first tutorial step is acknowledged before the usability check, so the press counts for
    // it even if no item is used.
    if (hub && hub->savePlayerData && !hub->savePlayerData->tutorialBattleItem && hub->tutorialNext &&
        hub->tutoriaCurIdx == 0)
        hub->tutorialNext = false;
    if (!mUseAble) return;
    // The range check keeps an empty socket's -1 from being cast to a kind.
    if (mSkillIdx >= 0 && mSkillIdx <= 11) {
        const auto kind = static_cast<UseItemKind>(mSkillIdx);
        UseItem(kind, IsWaitTimeItem(kind));
    }
}

void SocketBtn::UseItem(UseItemKind _itemName, bool _waitTimeItem) {
    DataManager* hub = Hub();
    PlayBattleStateManager* battle = hub ? hub->playBattleStateManager.get() : nullptr;
    // One magic at a time: while one is armed, further presses cost no item and start no
    // cool-down.
    if (!battle || battle->mMagicUse) return;
    if (_waitTimeItem) UseItem();
    if (!hub->UseItem(_itemName, 1)) return;
    battle->ItemButtonActiveCal();
    battle->mMagicUse = true;
    battle->mUseMagicName = _itemName;
}

void SocketBtn::UseItem() {
    Guage* g = mGuage.get();
    if (!g) return;
    SetInteractable(false);
    g->SetGuage(0);
}

void SocketBtn::ResetItem() {
    mUseAble = true;
    Guage* g = mGuage.get();
    if (!g) return;
    // The end of a cool-down does not bring back a button whose items ran out or whose opening
    // wait still holds.
    SetInteractable(ItemCount() > 0 && !mSkillWait);
    g->SetGuage(1);
}

void SocketBtn::ChangeBtnImg(engine::Image* _img, const engine::SpritePtr& _bagicSprite,
                             const engine::SpritePtr& _downSprite, const engine::SpritePtr& _disable) {
    if (!_img) return;
    _img->sprite = _bagicSprite;
    if (auto* b = _img->gameObject()->GetComponent<engine::Button>()) {
        b->transition = engine::Button::Transition::SpriteSwap;
        b->spriteState.pressedSprite = _downSprite;
        b->spriteState.disabledSprite = _disable;
    }
}

// Positions 4 and 5 share a caption, and positions outside 2 to 5 keep the text they have.
void SocketBtn::ChangeTiteText() {
    DataManager* hub = Hub();
    engine::Text* t = titleText.get();
    if (!hub || !t) return;
    switch (mIdx) {
    case 2:
        t->text = hub->GetLocalStringData(8).word;
        break;
    case 3:
        t->text = hub->GetLocalStringData(9).word;
        break;
    case 4:
    case 5:
        t->text = hub->GetLocalStringData(55).word;
        break;
    default:
        break;
    }
}

engine::Routine SocketBtn::RealUpdate() {
    co_await engine::NextFrame();
    DataManager* hub = Hub();
    if (!hub || !hub->gamePlaying) co_return;
    co_await engine::NextFrame();
    for (;;) {
        Guage* g = mGuage.get();
        // Polling ends for good if no gauge is attached by the second frame, so Init() has to run
        // before then.
        if (!g) co_return;
        if (g->GuageCal()) ResetItem();
        hub = Hub();
        if (!hub || !hub->gamePlaying) co_return;
        co_await engine::NextFrame();
    }
}

engine::Routine SocketBtn::WaitPvpQuestItem() {
    mSkillWait = true;
    SetInteractable(false);
    DataManager* hub = Hub();
    for (int n = 0; n <= 2; ++n) {
        // The hub is fetched again after each pause, since it may have gone in the meantime.
        hub = Hub();
        if (engine::Text* t = titleText.get(); t && hub)
            t->text = "<color=red>" + hub->GetLocalStringData(143).word + " " + std::to_string(3 - n) +
                      hub->GetLocalStringData(51).word + "</color>";
        co_await engine::Seconds(1.0f);
    }
    hub = Hub();
    // Hypnosis stays locked for a whole quest battle: mSkillWait remains true, so ResetItem()
    // cannot enable the button either.
    const bool questHypnosis =
        hub && hub->gameMode == GameMode::Quest && mSkillIdx == static_cast<int>(UseItemKind::Hypnosis);
    if (!questHypnosis) {
        mSkillWait = false;
        SetInteractable(ItemCount() > 0);
    }
    ShowKindName();
}
