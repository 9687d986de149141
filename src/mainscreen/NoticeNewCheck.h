#pragma once
#include <functional>
#include <optional>
#include <vector>
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/time/Routine.h"
#include "hub/Enums.h"

namespace engine {
class Image;
}
class OrvantaUpgradePopUp;
class MoveIncomScene;

// What a red dot stands for.
enum class NoticeEnumCheck {
    TopIllustratedBook = 0,
    TopQuestAndGiftBox = 1,
    BottomWarrior = 2,
    BottomOrvanta = 3,
    BottomItem = 4,
    BottomLegend = 5,
    BottomStore = 6,
    BottomMoveOrvanta = 7,
    BottomIncome = 8,
    InWarriorUpgrade = 9,
    InWarriorHero = 10,
    InWarriorLegendHero = 11,
    InWarriorRunstone = 12,
    InOrvanta = 13,
    InLegendItem = 14,
    InIapHit = 15,
    InIapItem1 = 16,
    InItemSlot = 17,
    InItemSlotUpgrade = 18,
    InItemPet = 19,
    InOrvantaMove = 20,
    InIllustratedBook = 21,
    InQuestAchievements = 22,
    InGiftBox = 23,
    MapQuest = 24,
};
inline constexpr int kNoticeEnumCheckCount = 25;

// The red dot on a menu button: once a second, on the main screen, it shows whether something behind the
// button can be bought or collected. The dot is the image on the same object; elsewhere it keeps its state.
class NoticeNewCheck : public engine::Behaviour {
public:
    ~NoticeNewCheck() override;

    NoticeEnumCheck noticeType = NoticeEnumCheck::BottomStore;
    engine::Ref<engine::Image> mNoticeImg;
    // The scene's store: whether its tab of that name reports something (a tab the scene lacks reads false).
    std::function<bool(StoreName)> storeTab;
    engine::Ref<OrvantaUpgradePopUp> orvantaUpgradePopUp;
    engine::Ref<MoveIncomScene> moveIncomScene;
    engine::RoutineHandle mMyCol;

    void Awake() override;
    void OnEnable() override;
    engine::Routine NoticeCheckCol();
    // One check: the dot shows exactly when the kind's condition holds; without what it needs it stays.
    void Cal();
    // The condition of the dot now; nothing when the kind never changes its dot or a reference is missing.
    [[nodiscard]] std::optional<bool> Condition() const;

    // The store tabs whose reports light a kind (any one of them is enough).
    [[nodiscard]] static std::vector<StoreName> TabsOf(NoticeEnumCheck _kind);
};
