/*
 * Turns the era records of the save into what the popup shows and charges. Load picks the era and
 * piece (mCurOrvanta, mCurLocalIdx), decides whether the bottom button can be pressed and leaves
 * texts and looks to SetButton; the text and price helpers read that pair, so it must be up to
 * date before they are called. OrvantaUpgrade starts a piece or finishes the one in making, then
 * loads again. While the popup is shown, UpdateCol refreshes the countdown and loads again when
 * making ends. BuyAbleList answers from the same state and loads it once if the popup was never
 * opened.
 */
#include "mainscreen/OrvantaUpgradePopUp.h"
#include <cstdio>
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "hub/CurrencyConverter.h"
#include "hub/DataManager.h"
#include "hub/TutorialHandshake.h"
#include "mainscreen/PlayStateManager.h"
#include "save/OrvantaInfoData.h"
#include "save/SavePlayerData.h"

namespace {

DataManager* Hub() { return DataManager::Instance(); }
std::string Word(int _key) { return Hub()->GetLocalStringData(_key).word; }

std::shared_ptr<OrvantaInfoData> EraRecord(int _era) {
    const auto& eras = Hub()->savePlayerData->orvantaList;
    // An index outside the list gives null instead of reading past it, so Load may ask for
    // orvantaNum - 1 without checking the count.
    return _era >= 0 && _era < static_cast<int>(eras.size()) ? eras[_era] : nullptr;
}

bool Making() {
    // The making flag is read from the record GetOrvantaMaxData returns, not from the era selected
    // in mCurOrvanta; without a record nothing counts as in making.
    std::shared_ptr<OrvantaInfoData> max = Hub()->GetOrvantaMaxData();
    return max && max->orvntaPieceMaking;
}

int MaxRecordPieces() {
    std::shared_ptr<OrvantaInfoData> max = Hub()->GetOrvantaMaxData();
    return max ? max->num : 0;
}

int CurrentEra() { return Hub()->savePlayerData->orvanta; }

std::string EraName(int _era) {
    switch (_era) {
    case 0:
        return Word(7);
    case 1:
        return Word(8);
    case 2:
        return Word(9);
    default:
        return "NULL";
    }
}

// Japanese and Chinese run words together; a space around an era name reads as a stray gap there.
std::string Gap() {
    const PhoneLanguage l = Hub()->phoneLanguage;
    return l == PhoneLanguage::Japanese || l == PhoneLanguage::Chinese ? "" : " ";
}

void Show(const engine::Ref<engine::GameObject>& _o, bool _on) {
    // Unset references are skipped, here and in SetText, so the popup works with some of its
    // objects missing.
    if (auto* o = _o.get()) o->SetActive(_on);
}

void SetText(const engine::Ref<engine::Text>& _t, const std::string& _s) {
    if (auto* t = _t.get()) t->text = _s;
}

std::string Num(int64_t _v) { return CurrencyConverter::GetCurrencyIntoString(std::to_string(_v)); }

} // namespace

OrvantaUpgradePopUp::~OrvantaUpgradePopUp() = default;

// --- tables ---------------------------------------------------------------------------------------------

int OrvantaUpgradePopUp::GetQuestStageLvNum() const {
    // Indexed by the zero-based piece; -1 means the piece asks for no stage. The number must be
    // exceeded, not just reached: for the third stone piece (index 2, value 100) Load refuses
    // stage number 100 and accepts 101.
    static const int kStone[10] = {-1, -1, 100, 200, 300, 500, 600, 700, 800, 1000};
    static const int kMiddle[10] = {-1, 50, 100, 300, 400, 600, 800, 900, 950, 1000};
    static const int kModern[10] = {-1, 100, 200, 400, 500, 600, 900, 1000, 1100, 1200};
    // An era with all its pieces made has index 10, one past the tables.
    if (mCurLocalIdx < 0 || mCurLocalIdx > 9) return -1;
    switch (mCurOrvanta) {
    case 0:
        return kStone[mCurLocalIdx];
    case 1:
        return kMiddle[mCurLocalIdx];
    case 2:
        return kModern[mCurLocalIdx];
    default:
        return -1;
    }
}

int OrvantaUpgradePopUp::QuestCalIdx(int _idx) const {
    // 0 is the real quest index of the third stone piece and also the answer for pieces without a
    // quest. The result therefore means something only when GetQuestStageLvNum is not -1, which
    // Load tests first.
    static const int kStone[10] = {0, 0, 0, 1, 2, 4, 5, 6, 7, 9};
    static const int kMiddle[10] = {0, 10, 11, 13, 14, 16, 18, 19, 20, 21};
    static const int kModern[10] = {0, 22, 23, 25, 26, 27, 30, 31, 32, 33};
    if (_idx < 1 || _idx > 9) return 0;
    // This goes by the era being played while GetQuestStageLvNum goes by mCurOrvanta; Load
    // compares the two eras before it uses both tables together.
    switch (CurrentEra()) {
    case 0:
        return kStone[_idx];
    case 1:
        return kMiddle[_idx];
    case 2:
        return kModern[_idx];
    default:
        return 0;
    }
}

bool OrvantaUpgradePopUp::IsShareIcon() const {
    // The second stone piece and the first piece of the other two eras. Their stage entry is -1,
    // so they never wait for a stage or a quest.
    return (mCurOrvanta == 0 && mCurLocalIdx == 1) || (mCurOrvanta == 1 && mCurLocalIdx == 0) ||
           (mCurOrvanta == 2 && mCurLocalIdx == 0);
}

std::string OrvantaUpgradePopUp::GetMainTextString() const {
    if (mCurLocalIdx > 10 || mCurLocalIdx < 0) return "NULL";
    if (mCurOrvanta < 0 || mCurOrvanta > 2) return "NULL";
    // Index 10 stands for a completed era and must be answered before the stage lookup, which has
    // no entry for it.
    if (mCurLocalIdx == 10) return EraName(mCurOrvanta) + Gap() + Word(123);
    if (mCurOrvanta == 0 && mCurLocalIdx == 0) return Word(167);
    // Pieces count from 0 in the record and from 1 on the screen. Stone index 2 has the stage
    // value 100, so the text names stage 100 / 10 = 10 and piece 3.
    const std::string piece = std::to_string(mCurLocalIdx + 1);
    if (IsShareIcon()) return Word(168) + Gap() + EraName(mCurOrvanta) + "\r\n" + Word(169) + " " + piece + Word(170);
    // the quest's stage number, then the stage word with its own space
    return Word(156) + " " + std::to_string(GetQuestStageLvNum() / 10) + " " + Word(35) + Word(157) + "\r\n" + piece +
           Word(158);
}

std::string OrvantaUpgradePopUp::GetExplainTextString() const {
    switch (mCurOrvanta) {
    case 0:
    case 1:
        return Word(159) + Gap() + EraName(mCurOrvanta) + Gap() + Word(160) + Gap() + EraName(mCurOrvanta + 1) +
               Word(161);
    // The modern era has no successor to name, so it gets a sentence of its own instead of
    // EraName(3), which would read "NULL".
    case 2:
        return Word(159) + Gap() + Word(9) + Gap() + Word(174);
    default:
        return "NULL";
    }
}

std::string OrvantaUpgradePopUp::TimeText(int _seconds) {
    if (_seconds < 0) _seconds = 0;
    char buf[32];
    // Minutes do not roll over into hours: 75 gives "01:15" and 3725 gives "62:05".
    std::snprintf(buf, sizeof buf, "%02d:%02d", _seconds / 60, _seconds % 60);
    return buf;
}

std::string OrvantaUpgradePopUp::FinishPriceText(int _freeText) const {
    const int price = Hub()->GetOrvanltaPieceComsumeDia(mCurLocalIdx);
    // no price (-1: nothing left to wait) and the free pieces show the free text, never a number
    if (Hub()->GetOrvanltaPieceConsumeStone(mCurLocalIdx) == 0 || price < 0) return Word(_freeText);
    return Num(price);
}

void OrvantaUpgradePopUp::ChangeBtnImg(engine::Image* _img, const engine::SpritePtr& _basic,
                                       const engine::SpritePtr& _down) {
    if (!_img) return;
    _img->sprite = _basic;
    // The button is looked up on the image's own object. Pressed and disabled share one picture,
    // so a locked button looks held down.
    if (auto* b = _img->gameObject()->GetComponent<engine::Button>()) {
        b->spriteState.pressedSprite = _down;
        b->spriteState.disabledSprite = _down;
    }
}

// --- load -----------------------------------------------------------------------------------------------

void OrvantaUpgradePopUp::Load() {
    // Set even when there is no record; BuyAbleList tests the record before it looks at this flag,
    // so it does not take an empty load for a finished one.
    mLoaded = true;
    DataManager* hub = Hub();
    SavePlayerData* record = hub->savePlayerData.get();
    if (!record) return;
    engine::Button* bottom = BottomBtn.get();
    engine::Image* bottomImg = bottom ? bottom->gameObject()->GetComponent<engine::Image>() : nullptr;
    // Off by default: only the test for an available piece below turns it on, so the branch with
    // all eras done leaves it off.
    if (bottom) bottom->interactable = false;
    // The last era being upgraded means that nothing is left to make.
    std::shared_ptr<OrvantaInfoData> last = EraRecord(record->orvantaNum - 1);
    if (last && last->isUpgrade) {
        if (btnSpriteList.size() > 6) ChangeBtnImg(bottomImg, btnSpriteList[6], btnSpriteList[6]);
        SetText(bottomBtnText, Word(155));
        mCurOrvanta = record->orvantaMax;
        std::shared_ptr<OrvantaInfoData> max = hub->GetOrvantaMaxData();
        // Without a record 10 is used, the index GetMainTextString reads as a completed era.
        mCurLocalIdx = max ? max->num : 10;
        // Must come before the four calls below, because SetButton hides the lock object and may
        // show the others. With all ten pieces made it returns early and keeps the picture and
        // caption set above.
        SetButton();
        Show(makingBtnObject, false);
        Show(buyBtnObject, false);
        Show(friendBtnObject, false);
        Show(lockBtnObject, true);
    } else {
        mCurOrvanta = 0;
        // Stops at the first era not yet upgraded and never passes the last one: with three eras
        // and only era 0 upgraded it ends at 1.
        while (mCurOrvanta < record->orvantaNum - 1) {
            std::shared_ptr<OrvantaInfoData> r = EraRecord(mCurOrvanta);
            if (!r || !r->isUpgrade) break;
            ++mCurOrvanta;
        }
        std::shared_ptr<OrvantaInfoData> cur = EraRecord(mCurOrvanta);
        mCurLocalIdx = cur ? cur->num : 0;
        const int threshold = GetQuestStageLvNum();
        // A piece can be made only while its own era is being played. Stone index 3, for example,
        // needs a stage number above 200 and quest 1 cleared; a threshold of -1 skips both
        // conditions.
        const bool able = CurrentEra() == mCurOrvanta &&
                          (threshold == -1 || (threshold < hub->GetCurBagicStageNum(1) &&
                                               DataManagerEconomy::QuestClear(*record, QuestCalIdx(mCurLocalIdx))));
        // a free piece in making cannot be finished early
        if (able && bottom) bottom->interactable = !(Making() && hub->GetOrvanltaPieceConsumeStone(mCurLocalIdx) == 0);
        SetButton();
    }
    auto open = [](int _era) {
        std::shared_ptr<OrvantaInfoData> r = EraRecord(_era);
        return r && r->isUpgrade;
    };
    // Stone is open from the start; each later era opens when the one before it is upgraded.
    SetEraButton(stone, stoneSpriteList, 0, true, 7);
    SetEraButton(middle, middleSpriteList, 1, open(0), 8);
    SetEraButton(modern, modernSpriteList, 2, open(1), 9);
}

void OrvantaUpgradePopUp::SetEraButton(EraButton& _b, const std::vector<engine::SpritePtr>& _sprites, int _era,
                                       bool _open, int _nameText) {
    // A button with a missing part is left as it is, so the code below can use its references
    // without further tests.
    if (_sprites.empty() || !_b.on || !_b.off || !_b.img || !_b.btn || !_b.lockImg || !_b.moveImg || !_b.btnText)
        return;
    // The locked look leaves the on and off halves alone; only the open path switches them.
    if (!_open) {
        _b.btn->interactable = false;
        _b.btnText->text = Word(_nameText) + Gap() + Word(162);
        _b.lockImg->SetActive(true);
        _b.moveImg->SetActive(false);
        return;
    }
    _b.off->SetActive(false);
    _b.on->SetActive(true);
    _b.lockImg->SetActive(false);
    _b.moveImg->SetActive(true);
    std::shared_ptr<OrvantaInfoData> r = EraRecord(_era);
    const int done = r ? r->num : 0;
    // Three finished pieces show entry 2. With none finished, or more than there are pictures, the
    // present picture stays.
    if (done > 0 && done <= static_cast<int>(_sprites.size())) _b.img->sprite = _sprites[done - 1];
    _b.btn->interactable = true;
    // The era being played shows word 31 in place of its name.
    _b.btnText->text = CurrentEra() == _era ? Word(31) : Word(_nameText) + Gap() + Word(163) + Gap();
}

void OrvantaUpgradePopUp::SetButton() {
    DataManager* hub = Hub();
    engine::Image* bottomImg = BottomBtn ? BottomBtn->gameObject()->GetComponent<engine::Image>() : nullptr;
    Show(lockBtnObject, false);
    SetText(MainExplainText, GetMainTextString());
    SetText(HintExplainText, GetExplainTextString());
    // Making is tested first, since a piece in progress hides both the buy and the share look.
    if (Making()) {
        if (btnSpriteList.size() > 5) ChangeBtnImg(bottomImg, btnSpriteList[4], btnSpriteList[5]);
        Show(makingBtnObject, true);
        Show(friendBtnObject, false);
        Show(buyBtnObject, false);
        SetText(completePriceText, FinishPriceText(173));
        const int dia = hub->GetOrvanltaPieceComsumeDia(mCurLocalIdx);
        // Caption 153 marks a finish without payment: the piece cost no stone, or its dia price is
        // 0 or less. Any other piece in making keeps the normal caption 57.
        SetText(bottomBtnText, Word(hub->GetOrvanltaPieceConsumeStone(mCurLocalIdx) == 0 || dia <= 0 ? 153 : 57));
        return;
    }
    // With ten pieces made there is nothing to price, so the picture and caption stay as the
    // caller left them.
    if (MaxRecordPieces() > 9) return;
    const bool share = IsShareIcon();
    // Share pieces use pictures 2 and 3, the others 0 and 1; the size test covers the highest
    // index of both pairs.
    if (btnSpriteList.size() > 3) ChangeBtnImg(bottomImg, btnSpriteList[share ? 2 : 0], btnSpriteList[share ? 3 : 1]);
    const int price = hub->GetOrvanltaPieceConsumeStone(mCurLocalIdx);
    mPrice = engine::BigInt(price);
    SetText(buyPriceText, price == 0 ? Word(172) : Num(price));
    SetText(bottomBtnText, Word(57));
    Show(makingBtnObject, false);
    Show(friendBtnObject, share);
    Show(buyBtnObject, !share);
}

// --- actions --------------------------------------------------------------------------------------------

void OrvantaUpgradePopUp::OrvantaUpgrade() {
    TutorialStep(1);
    DataManager* hub = Hub();
    PlayStateManager* play = hub->playStateManager.get();
    // The same press means two things: finish for dia while a piece is in making, otherwise start
    // the next piece for stone. In both cases the payment must succeed before the record changes,
    // and a refused one opens the purchase window instead.
    if (Making()) {
        const int price = hub->GetOrvanltaPieceComsumeDia(mCurLocalIdx);
        mPrice = engine::BigInt(price);
        // -1: nothing is left to wait for; it is finished without a charge
        if (price < 0 || hub->UseGoldDiaStone(ItemKind::Dia, mPrice)) {
            hub->ComplateOrvanltaPiece(mCurLocalIdx);
            Load();
            if (play) play->SoundPoolPlayUpgradeBtn();
            return;
        }
        if (play) play->OpenIapExceptionWindow();
        return;
    }
    if (MaxRecordPieces() > 9) {
        // Nothing can be started, so the popup is only brought up to date with the record.
        Load();
        return;
    }
    // Read before Load, which sets anew the piece this test depends on.
    const bool share = IsShareIcon();
    mPrice = engine::BigInt(hub->GetOrvanltaPieceConsumeStone(mCurLocalIdx));
    if (!hub->UseGoldDiaStone(ItemKind::Stone, mPrice)) {
        if (play) play->OpenIapExceptionWindow();
        return;
    }
    // Stands in until the next pass of UpdateCol writes the remaining time, up to a second later.
    SetText(completeTimeText, "--:--");
    hub->SetOrvanltaPieceWaitTime(mCurLocalIdx);
    Load();
    if (play) play->SoundPoolPlayUpgradeBtn();
    if (share) hub->SetNoticeWindow(Word(214), Word(87));
}

void OrvantaUpgradePopUp::OrvantaChange(int _num) {
    // Choosing the era already being played only closes the popup.
    if (_num == CurrentEra()) {
        gameObject()->SetActive(false);
        return;
    }
    Hub()->OrvantaChange(_num, "PlayMainState");
}

bool OrvantaUpgradePopUp::BuyAbleList() {
    DataManager* hub = Hub();
    if (hub->stageCurrent != StageCurrent::PlayMain || !hub->savePlayerData) return false;
    // Needed because badges may ask before the popup was ever shown, when neither the piece nor
    // the button state is set. Later calls reuse the state of the last Load.
    if (!mLoaded) Load();
    const bool able = BottomBtn && BottomBtn->interactable;
    if (Making()) {
        const int price = hub->GetOrvanltaPieceComsumeDia(mCurLocalIdx);
        // A price of -1 counts as 0 here, so a finish without charge is tested as costing nothing.
        mPrice = engine::BigInt(price < 0 ? 0 : price);
        return hub->HaveGoldDiaStone(ItemKind::Dia, mPrice) && able;
    }
    if (MaxRecordPieces() > 9) return false;
    mPrice = engine::BigInt(hub->GetOrvanltaPieceConsumeStone(mCurLocalIdx));
    return hub->HaveGoldDiaStone(ItemKind::Stone, mPrice) && able;
}

// --- showing --------------------------------------------------------------------------------------------

void OrvantaUpgradePopUp::TutorialStep(int _idx) { tutorialhandshake::EraPopup(_idx); }

void OrvantaUpgradePopUp::OnEnable() {
    if (!DataManager::IsAble() || !Hub()->savePlayerData) return;
    TutorialStep(0);
    Hub()->ClearPickingObject();
    Load();
    StartRoutine(UpdateCol(), "UpdateCol");
}

void OrvantaUpgradePopUp::OnDisable() {
    // The hub may already be gone when the scene closes, so it is tested before it is used.
    if (!DataManager::IsAble() || !Hub()->savePlayerData) return;
    TutorialStep(2);
}

engine::Routine OrvantaUpgradePopUp::UpdateCol() {
    // Holds the state of the previous pass. When it is true and Making() has turned false, a piece
    // has just ended and the popup loads once.
    bool wasMaking = Making();
    while (Hub()->gamePlaying) {
        if (Making()) {
            SetText(completePriceText, FinishPriceText(153));
            std::shared_ptr<OrvantaInfoData> max = Hub()->GetOrvantaMaxData();
            SetText(completeTimeText, TimeText(max ? max->orvntaPieceWaitTime : 0));
        } else if (wasMaking) {
            // the piece was finished by the tick while the popup stood open
            Load();
        }
        // Updated after the comparison; doing so earlier would hide the change from making to
        // finished.
        wasMaking = Making();
        co_await engine::Seconds(1.0f);
    }
}
