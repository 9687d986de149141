// The banner strip keeps its own slot: no widget of a screen or of a popup stands under it, on tall screens
// (strip 320 x 50 at the top left) and on short ones (strip along the whole top, the top band moved down).
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "hub/flow/FlowFixture.h"
#include "mainscreen/OrvantaUpgradePopUp.h"
#include "mainscreen/PvpLobby.h"
#include "shell/LocalPopupWindow.h"
#include "shell/OptionWindow.h"
#include "shell/BannerSlot.h"

using engine::GameObject;

namespace {

struct ScreenSize {
    int width, height;
};

class BannerSlot : public flowtest::FlowTest, public ::testing::WithParamInterface<ScreenSize> {
protected:
    void SetUp() override {
        FlowTest::SetUp();
        engine::Screen::width = GetParam().width;
        engine::Screen::height = GetParam().height;
        engine::Input::Uninstall();
        engine::EventSystem::Install();
    }
    void TearDown() override {
        engine::EventSystem::Reset();
        FlowTest::TearDown();
    }

    // The strip's rect in screen pixels (origin bottom-left), from the canvas scale the widgets get.
    static engine::ui::RectF Strip() {
        const float w = static_cast<float>(engine::Screen::width), h = static_cast<float>(engine::Screen::height);
        // width matched up to aspect 1.9, height matched above
        const float unit = w / h <= 1.9f ? w / 1280 : h / 720;
        const bool fullWidth = bannerslot::TopBandDown(engine::Screen::height) > 0;
        const float sw = fullWidth ? w : bannerslot::kWidth * unit, sh = bannerslot::kHeight * unit;
        return {0, h - sh, sw, sh};
    }

    // Every drawn widget of the game's canvases that overlaps the strip, by its path.
    static std::string UnderTheStrip() {
        engine::RectTransform::ForceUpdateAll();
        const engine::ui::RectF strip = Strip();
        const float w = static_cast<float>(engine::Screen::width), h = static_cast<float>(engine::Screen::height);
        std::string found;
        auto check = [&](engine::Graphic* _g, bool _drawn) {
            engine::RectTransform* rt = _g->rectTransform();
            engine::Canvas* canvas = _g->canvas();
            if (!_drawn || !rt || !rt->isLaidOut() || !canvas || canvas->sortingOrder >= 90) return;
            const engine::ui::RectF r = rt->screenRect();
            // dimmers, fades and backdrops span the whole screen by design
            if (r.w >= w - 1 && r.h >= h - 1) return;
            const bool overlaps = r.x < strip.x + strip.w - 0.5f && r.x + r.w > strip.x + 0.5f &&
                                  r.y < strip.y + strip.h - 0.5f && r.y + r.h > strip.y + 0.5f;
            if (!overlaps) return;
            std::string path = _g->gameObject()->name;
            for (engine::Transform* t = _g->transform()->parent(); t; t = t->parent())
                path = t->gameObject()->name + "/" + path;
            found += path + "\n";
        };
        for (engine::Image* img : GameObject::FindObjectsOfType<engine::Image>())
            check(img, img->enabled() && img->color.a > 0.02f);
        for (engine::Text* t : GameObject::FindObjectsOfType<engine::Text>())
            check(t, t->enabled() && t->color.a > 0.02f && !t->text.empty());
        return found;
    }

    // A popup of the scene, found while hidden, shown or hidden as its opener or its close button would.
    // Each battle mode from a fresh start, as the scene changer leaves it.
    void SetUpFreshRun() {
        TearDown();
        SetUp();
    }

    template <class T> static void Show(bool _shown = true) {
        T* popup = GameObject::FindObjectOfType<T>(true);
        ASSERT_NE(popup, nullptr);
        popup->gameObject()->SetActive(_shown);
        engine::Application::RunFrames(3);
    }
};

TEST_P(BannerSlot, TheMainScreenAndItsPopupsLeaveTheStripFree) {
    Enter("PlayMainState", StageCurrent::PlayMain);
    Enter("PlayMainState", StageCurrent::PlayMain);
    engine::Application::RunFrames(5);
    EXPECT_EQ(UnderTheStrip(), "") << "main screen";
    Show<OrvantaUpgradePopUp>();
    EXPECT_EQ(UnderTheStrip(), "") << "era popup";
    Show<OrvantaUpgradePopUp>(false);
    Show<BattleRatingExplainPopUpWIndow>();
    EXPECT_EQ(UnderTheStrip(), "") << "PvP lobby";
    Show<BattleRatingExplainPopUpWIndow>(false);
    Show<OptionWindow>();
    EXPECT_EQ(UnderTheStrip(), "") << "options";
    Show<LocalPopupWindow>();
    EXPECT_EQ(UnderTheStrip(), "") << "language window";
}

TEST_P(BannerSlot, TheTestBattleLeavesTheStripFree) {
    Enter("PlayBattleTestState", StageCurrent::PlayBattleTest, GameMode::Test);
    engine::Application::RunFrames(30);
    ASSERT_NE(GameObject::Find("TestExitBtn"), nullptr) << "the test battle's display is up in " << ActiveScene();
    EXPECT_EQ(UnderTheStrip(), "");
}

TEST_P(BannerSlot, EveryBattleModesHudLeavesTheStripFree) {
    for (GameMode mode : {GameMode::Bagic, GameMode::Boss, GameMode::Pvp, GameMode::Dps, GameMode::Quest}) {
        SetUpFreshRun();
        Enter("PlayMainState", StageCurrent::PlayMain);
        Enter("PlayBattleState", StageCurrent::PlayBattle, mode);
        engine::Application::RunFrames(30);
        ASSERT_EQ(ActiveScene(), "PlayBattleState") << "mode " << static_cast<int>(mode);
        EXPECT_EQ(UnderTheStrip(), "") << "mode " << static_cast<int>(mode);
    }
}

TEST_P(BannerSlot, TheIncomeSceneLeavesTheStripFree) {
    Enter("PlayMainState", StageCurrent::PlayMain);
    Enter("PlayBattleIncome", StageCurrent::PlayIncome, GameMode::InCome);
    engine::Application::RunFrames(10);
    EXPECT_EQ(UnderTheStrip(), "");
}

INSTANTIATE_TEST_SUITE_P(Screens, BannerSlot,
                         ::testing::Values(ScreenSize{1280, 720}, ScreenSize{1136, 640}, ScreenSize{960, 640}),
                         [](const ::testing::TestParamInfo<ScreenSize>& _i) {
                             return std::to_string(_i.param.width) + "x" + std::to_string(_i.param.height);
                         });

TEST(BannerSlotRule, TheTopBandMovesDownOnlyWhereTheStripSpansTheTop) {
    EXPECT_EQ(bannerslot::TopBandDown(720), 0);
    EXPECT_EQ(bannerslot::TopBandDown(641), 0);
    EXPECT_EQ(bannerslot::TopBandDown(640), bannerslot::kHeight);
}

} // namespace
