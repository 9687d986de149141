/*
 * Boots the game and drives its title screen, then its language controls, against the state the
 * hub holds. The title tests load the scene, advance the game frame by frame and read the logo,
 * sound and start button. The language tests start on the main screen, add a canvas of their own
 * and build one control on it. State is written into the hub or its save record before a control
 * is activated, because activation is when the control picks it up.
 */
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "hub/flow/FlowFixture.h"
#include "save/SavePlayerData.h"
#include "shell/LocalLanguageOption.h"
#include "shell/LocalLanguageSelect.h"
#include "shell/LocalPopupWindow.h"
#include "shell/MainStateManager.h"
#include "shell/QuorvelLogo.h"
#include "shell/ShellUi.h"
#include "shell/SoundPlay.h"

using engine::GameObject;
using flowtest::FlowTest;

namespace {

class TitleTest : public FlowTest {
protected:
    DataManager* BootTitle() {
        EXPECT_TRUE(engine::SceneManager::LoadScene("MainState"));
        engine::Application::RunFrame();
        return Hub();
    }
    static QuorvelLogo* Splash() { return GameObject::FindObjectOfType<QuorvelLogo>(true); }
};

// Frame counts stand for seconds at 60 a frame-second: 2 + 120 frames is just past 2 s, and 160
// more make 282 frames, or 4.7 s, just beyond the 4.5 s the splash blocks input.
TEST_F(TitleTest, SplashBlocksForItsLengthThenStartsTheMusicOncePerRun) {
    DataManager* hub = BootTitle();
    // Unmuted before the splash ends, since the test later expects the music to be playing.
    hub->savePlayerData->muteSound = false;
    QuorvelLogo* splash = Splash();
    ASSERT_NE(splash, nullptr);
    engine::Application::RunFrames(2);
    EXPECT_TRUE(hub->showLogo);
    EXPECT_TRUE(splash->parent->enabled());
    EXPECT_TRUE(splash->parent->raycastTarget);
    engine::Application::RunFrames(60 * 2);
    EXPECT_FLOAT_EQ(splash->logo->color.a, 1);
    EXPECT_TRUE(splash->parent->enabled()) << "still blocking at 2 s";
    engine::Application::RunFrames(60 * 2 + 40);
    EXPECT_FALSE(splash->parent->enabled()) << "unblocked after 4.5 s";
    // The blocker goes first and the splash's root object is hidden a little later, so a few more
    // frames are run before looking at it.
    engine::Application::RunFrames(3);
    EXPECT_FALSE(splash->rootObject->activeSelf());
    ASSERT_TRUE(splash->sound);
    EXPECT_TRUE(splash->sound->audioPlayer && splash->sound->audioPlayer->isPlaying());

    // Back on the title later in the run: no splash, no music, nothing blocks the start button.
    ASSERT_TRUE(engine::SceneManager::LoadScene("MainState"));
    // The hub pointer from the first boot is used again after this second load, so the hub has to
    // outlive the title scene.
    engine::Application::RunFrames(10);
    QuorvelLogo* again = Splash();
    ASSERT_NE(again, nullptr);
    EXPECT_FALSE(again->parent->enabled());
    EXPECT_FALSE(again->sound->audioPlayer && again->sound->audioPlayer->isPlaying());
    EXPECT_TRUE(hub->mainStateManager->playBtn->IsInteractable());
}

TEST_F(TitleTest, NetworkFailureDisablesTheStartButtonWithTheMessage) {
    DataManager* hub = BootTitle();
    MainStateManager* title = hub->mainStateManager.get();
    ASSERT_NE(title, nullptr);
    engine::Application::RunFrames(2);
    // The failure routine is started by hand, so the result doesn't depend on the machine's real
    // connection.
    title->StartRoutine(title->NetWorckNo());
    engine::Application::RunFrames(2);
    EXPECT_FALSE(title->playBtn->interactable);
    EXPECT_EQ(title->playBtnText->text, "인터넷 상태가 불안정합니다.\r\n확인 후 게임을 다시 실행해주세요.(테스트)");
}

struct FontCase {
    PhoneLanguage language;
    bool changes;
};

TEST_F(TitleTest, GlobalFontOnlyForLanguagesOtherThanKoreanAndEnglish) {
    DataManager* hub = BootTitle();
    MainStateManager* title = hub->mainStateManager.get();
    for (FontCase c : {FontCase{PhoneLanguage::Japanese, true}, FontCase{PhoneLanguage::Korea, false},
                       FontCase{PhoneLanguage::English, false}, FontCase{PhoneLanguage::Thai, true}}) {
        // The key is reset on every pass. Otherwise the global font set for Japanese would still
        // be there for Korea, and an unchanged key could not be told from a changed one.
        title->titelText->fontKey = "scene";
        hub->phoneLanguage = c.language;
        title->ChangeFont();
        EXPECT_EQ(title->titelText->fontKey == title->globalFont, c.changes) << static_cast<int>(c.language);
    }
}

class LanguageTest : public FlowTest {
protected:
    void SetUp() override {
        FlowTest::SetUp();
        hub = Enter("PlayMainState", StageCurrent::PlayMain);
        canvas = shellui::MakeCanvas("TestCanvas", 10)->gameObject();
    }
    DataManager* hub = nullptr;
    GameObject* canvas = nullptr;
};

TEST_F(LanguageTest, SelectorSwitchesAtOnceButTheSameLanguageDoesNothing) {
    LocalLanguageSelect* select = LocalLanguageSelect::Create(canvas);
    hub->phoneLanguage = PhoneLanguage::Korea;
    select->gameObject()->SetActive(true);
    EXPECT_EQ(select->KoreaBtn->sprite, select->OnSprite);
    EXPECT_EQ(select->ThaiBtn->sprite, select->OffSprite);

    // Korea is already current, so choosing index 0 must not start a reload. Index 2 differs, so
    // it is stored in the hub and the record and the main screen is queued at once.
    select->ButtonDown(0);
    EXPECT_FALSE(hub->isLoadingWait);
    select->ButtonDown(2);
    EXPECT_EQ(hub->phoneLanguage, PhoneLanguage::Japanese);
    EXPECT_EQ(hub->savePlayerData->initPhoneLanguageType, 2);
    EXPECT_TRUE(hub->isLoadingWait);
    EXPECT_EQ(hub->nextStage, "PlayMainState");
}

// The highlight is the button image's alpha, 1 for the chosen language and 0 for the others
// checked. A choice lives in the popup until Apply: picking 5 and closing leaves the record at 1,
// and reopening reads 1 back into the selection.
TEST_F(LanguageTest, PopupStoresOnlyOnApplyAndApplyReloadsEvenUnchanged) {
    LocalPopupWindow* popup = LocalPopupWindow::Create(canvas);
    hub->savePlayerData->initPhoneLanguageType = 1;
    popup->gameObject()->SetActive(true);
    ASSERT_TRUE(popup->btnImgList);
    ASSERT_EQ(popup->btnImgList->size(), 7u);
    EXPECT_EQ((*popup->btnImgList)[1]->color.a, 1);
    EXPECT_EQ((*popup->btnImgList)[0]->color.a, 0);

    popup->ButtonDown(5);
    EXPECT_EQ((*popup->btnImgList)[5]->color.a, 1);
    EXPECT_EQ((*popup->btnImgList)[1]->color.a, 0);
    popup->gameObject()->SetActive(false);
    EXPECT_EQ(hub->savePlayerData->initPhoneLanguageType, 1) << "closing without Apply stores nothing";
    popup->gameObject()->SetActive(true);
    EXPECT_EQ(popup->_selectNum, 1);

    popup->ButtonDownApply();
    EXPECT_EQ(hub->savePlayerData->initPhoneLanguageType, 1);
    EXPECT_TRUE(hub->isLoadingWait) << "Apply reloads the main screen even for the same language";
    EXPECT_EQ(hub->gameMode, GameMode::Null);
    EXPECT_EQ(LocalPopupWindow::FirstTextOf(popup->btnList[5].get())->text, "ไทย");
}

TEST_F(LanguageTest, OptionButtonNamesTheLanguageAndOutOfRangeReadsEnglish) {
    auto* o = shellui::MakeRect(canvas, "Opt", {0, 0}, {200, 80});
    // Kept inactive until the button and label are assigned, so the option's first activation
    // finds both.
    o->SetActive(false);
    auto* option = o->AddComponent<LocalLanguageOption>();
    option->Btn = o->AddComponent<engine::Button>();
    option->BtnText = o->AddComponent<engine::Text>();
    hub->phoneLanguage = PhoneLanguage::Thai;
    o->SetActive(true);
    EXPECT_EQ(option->BtnText->text, "ไทย");
    EXPECT_TRUE(option->Btn->interactable);
    o->SetActive(false);
    // 9 lies outside the known languages and takes the English fallback. The battle stage set next
    // is what turns the button off, so one reopening checks both rules.
    hub->phoneLanguage = static_cast<PhoneLanguage>(9);
    hub->SetStageType(StageCurrent::PlayBattle);
    o->SetActive(true);
    EXPECT_EQ(option->BtnText->text, "English");
    EXPECT_FALSE(option->Btn->interactable);
}

} // namespace
