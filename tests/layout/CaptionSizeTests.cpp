// The main screen's captions stay readable in every language: none is drawn below 14 px.
#include <gtest/gtest.h>
#include <string>
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "hub/DataManager.h"
#include "hub/flow/FlowFixture.h"
#include "mainscreen/CaptionFit.h"
#include "save/SavePlayerData.h"

using engine::GameObject;

namespace {

constexpr int kSmallestReadable = 14;
const char* const kLangs[] = {"kr", "eng", "jp", "chi", "rus", "tai", "ger"};

class CaptionSize : public flowtest::FlowTest, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override {
        FlowTest::SetUp();
        // the shipped text tables, in the language a fresh record takes from the device
        engine::DataAssets::SetRoot(GAME_DATA_DIR);
        engine::PlatformInfo::SetDeviceLanguage(GetParam());
        engine::Input::Uninstall();
        engine::EventSystem::Install();
    }
    void TearDown() override {
        engine::EventSystem::Reset();
        FlowTest::TearDown();
    }
};

// Every shown caption of a menu button (the ones that shrink to keep their words whole), with the size drawn.
TEST_P(CaptionSize, NoMenuCaptionOfTheMainScreenIsDrawnBelowFourteenPixels) {
    Enter("PlayMainState", StageCurrent::PlayMain);
    // a player past the chapters that open the menu buttons, so every caption is drawn
    SavePlayerData* r = DataManager::Instance()->savePlayerData.get();
    ASSERT_NE(r, nullptr);
    r->tutorialBattleStart = r->tutorialMainItem = r->tutorialMainUpgrade = r->tutorialMainOrvatna = true;
    r->tutorialBattleItem = r->tutorialBattleBossStart = true;
    Enter("PlayMainState", StageCurrent::PlayMain);
    // every gated button shown, so its caption is drawn too
    for (const char* name : {"BossMainBtn", "PvpMainBtn", "DpsMainBtn"})
        if (GameObject* o = GameObject::Find(name)) o->SetActive(true);
    engine::Application::RunFrames(4);
    int checked = 0;
    std::string small;
    for (CaptionFit* fit : GameObject::FindObjectsOfType<CaptionFit>()) {
        engine::Text* t = fit->caption.get();
        if (!t || !t->enabled() || t->text.empty() || !t->gameObject()->activeInHierarchy()) continue;
        ++checked;
        if (t->renderedFontSize() < kSmallestReadable)
            small += t->transform()->parent()->gameObject()->name + " \"" + t->text + "\" at " +
                     std::to_string(t->renderedFontSize()) + " px\n";
    }
    EXPECT_GE(checked, 7) << "the bottom bar, the options and the battle column";
    EXPECT_EQ(small, "") << kLangs[GetParam()];
}

INSTANTIATE_TEST_SUITE_P(Languages, CaptionSize, ::testing::Range(0, 7),
                         [](const ::testing::TestParamInfo<int>& _i) { return std::string(kLangs[_i.param]); });

} // namespace
