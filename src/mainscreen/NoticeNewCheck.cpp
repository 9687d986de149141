/*
 * Switches a notice image on or off from what the store tabs, the era popup or the income scene
 * report. Enabling starts one polling routine; each pass on the main screen runs Cal, which asks
 * Condition and applies its answer. Condition maps the dot's kind either to a direct question to
 * another component or, through TabsOf, to store tabs.
 */
#include "mainscreen/NoticeNewCheck.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "hub/DataManager.h"
#include "mainscreen/IncomeSceneButtons.h"
#include "mainscreen/OrvantaUpgradePopUp.h"

NoticeNewCheck::~NoticeNewCheck() = default;

void NoticeNewCheck::Awake() {
    if (!mNoticeImg) mNoticeImg = gameObject()->GetComponent<engine::Image>();
}

void NoticeNewCheck::OnEnable() {
    if (!mNoticeImg) return;
    // Stopped first, so that showing the button repeatedly never leaves two loops polling.
    StopRoutine(mMyCol);
    mMyCol = StartRoutine(NoticeCheckCol());
}

engine::Routine NoticeNewCheck::NoticeCheckCol() {
    co_await engine::NextFrame();
    co_await engine::NextFrame();
    // Once this ends the loop, polling resumes only with the next OnEnable.
    while (DataManager::IsAble() && DataManager::Instance()->gamePlaying) {
        if (DataManager::Instance()->GetStageType() == StageCurrent::PlayMain) Cal();
        co_await engine::Seconds(1);
    }
}

void NoticeNewCheck::Cal() {
    if (!mNoticeImg) return;
    // An empty answer differs from false: false hides the dot, empty leaves the image untouched.
    if (const std::optional<bool> lit = Condition()) mNoticeImg->SetEnabled(*lit);
}

std::vector<StoreName> NoticeNewCheck::TabsOf(NoticeEnumCheck _kind) {
    using N = NoticeEnumCheck;
    using S = StoreName;
    switch (_kind) {
    case N::TopIllustratedBook:
    case N::InIllustratedBook:
        return {S::IllustratedBook};
    case N::TopQuestAndGiftBox:
        return {S::Questitem, S::GiftBox};
    case N::BottomWarrior:
        return {S::Upgrade, S::RuneStone, S::Hero, S::LegendHero};
    case N::BottomOrvanta:
    case N::InOrvanta:
        return {S::Orvanta};
    case N::BottomItem:
        return {S::SkillItem, S::Item};
    case N::BottomLegend:
    case N::InLegendItem:
        return {S::LegendItem};
    case N::InWarriorUpgrade:
        return {S::Upgrade};
    case N::InWarriorHero:
        return {S::Hero};
    case N::InWarriorLegendHero:
        return {S::LegendHero};
    case N::InWarriorRunstone:
        return {S::RuneStone};
    case N::InItemSlot:
        return {S::SkillItem};
    case N::InItemSlotUpgrade:
        return {S::Item};
    case N::InQuestAchievements:
        return {S::Questitem};
    case N::InGiftBox:
        return {S::GiftBox};
    case N::MapQuest:
        return {S::Map};
    default:
        // An empty list makes Condition answer with nothing, as for BottomStore or InItemPet.
        return {};
    }
}

std::optional<bool> NoticeNewCheck::Condition() const {
    switch (noticeType) {
    // These kinds ask their component directly and must be handled before the tab lookup, which
    // has no tabs for them.
    case NoticeEnumCheck::BottomMoveOrvanta:
    case NoticeEnumCheck::InOrvantaMove:
        if (!orvantaUpgradePopUp) return std::nullopt;
        return orvantaUpgradePopUp->BuyAbleList();
    case NoticeEnumCheck::BottomIncome:
        if (!moveIncomScene) return std::nullopt;
        return moveIncomScene->BuyAbleList();
    default:
        break;
    }
    const std::vector<StoreName> tabs = TabsOf(noticeType);
    if (tabs.empty() || !storeTab) return std::nullopt;
    for (StoreName t : tabs)
        if (storeTab(t)) return true;
    return false;
}
