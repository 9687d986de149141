#pragma once
#include <string>
#include <vector>
#include "engine/bignum/BigInt.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/DrawList.h"
#include "engine/time/Routine.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
} // namespace engine

// The era-upgrade popup of the main screen: the ten pieces of the era being built, made one after another
// (started for stone, finished by the one-second tick or at once for dia), and the three era buttons.
class OrvantaUpgradePopUp : public engine::Behaviour {
public:
    // One era button: its shown and hidden halves, progress picture, button, lock and move icons, caption.
    struct EraButton {
        engine::Ref<engine::GameObject> on, off;
        engine::Ref<engine::Image> img;
        engine::Ref<engine::Button> btn;
        engine::Ref<engine::GameObject> lockImg, moveImg;
        engine::Ref<engine::Text> btnText;
    };

    ~OrvantaUpgradePopUp() override;

    // Progress pictures per era: entry n - 1 when n pieces are done.
    std::vector<engine::SpritePtr> stoneSpriteList, middleSpriteList, modernSpriteList;
    // 0, 1 buy; 2, 3 share piece; 4, 5 making; 6 all eras done.
    std::vector<engine::SpritePtr> btnSpriteList;
    EraButton stone, middle, modern;
    engine::Ref<engine::GameObject> makingBtnObject;
    engine::Ref<engine::Text> completeTimeText;
    engine::Ref<engine::Text> completePriceText;
    engine::Ref<engine::GameObject> buyBtnObject;
    engine::Ref<engine::Text> buyPriceText;
    engine::Ref<engine::GameObject> friendBtnObject;
    engine::Ref<engine::GameObject> lockBtnObject;
    engine::Ref<engine::Text> MainExplainText;
    engine::Ref<engine::Text> HintExplainText;
    engine::Ref<engine::Button> BottomBtn;
    // The bottom button's caption: what a press does now.
    engine::Ref<engine::Text> bottomBtnText;

    engine::BigInt mPrice = engine::BigInt(static_cast<int64_t>(999999999999));
    int mCurOrvanta = 0;
    int mCurLocalIdx = 0;

    void OnEnable() override;
    void OnDisable() override;
    void Load();
    void SetButton();
    void OrvantaUpgrade();
    void OrvantaChange(int _num);
    // Whether the bottom action can be afforded now (the badges).
    bool BuyAbleList();
    [[nodiscard]] int GetQuestStageLvNum() const;
    [[nodiscard]] int QuestCalIdx(int _idx) const;
    [[nodiscard]] bool IsShareIcon() const;
    [[nodiscard]] std::string GetMainTextString() const;
    [[nodiscard]] std::string GetExplainTextString() const;
    static void ChangeBtnImg(engine::Image* _img, const engine::SpritePtr& _basic, const engine::SpritePtr& _down);
    engine::Routine UpdateCol();
    // Remaining seconds as "mm:ss".
    [[nodiscard]] static std::string TimeText(int _seconds);

private:
    // The tutorial's era-popup steps: 0 shown, 1 bottom button, 2 hidden.
    static void TutorialStep(int _idx);
    void SetEraButton(EraButton& _b, const std::vector<engine::SpritePtr>& _sprites, int _era, bool _open,
                      int _nameText);
    // The dia price of finishing the piece in making now, as its text (the free text when it costs nothing).
    [[nodiscard]] std::string FinishPriceText(int _freeText) const;
    bool mLoaded = false;
};
