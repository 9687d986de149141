/*
 * Exercises the shell's windows on a running main screen: the message windows, the exit popup, the
 * options, the scrolling tip and the skin they are drawn with. A test creates a window on the
 * fixture's canvas, opens it, and acts through real taps or direct calls, then checks widgets, the
 * hub's record or the collected addresses. Taps advance frames themselves, so their effects can be
 * read straight after. Time scale and the installed skin are shared by the whole process, so a
 * test that changes the skin has to put it back.
 */
#include "ShellWindowFixture.h"
#include "content/art/Art.h"
#include "engine/platform/Settings.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "save/SavePlayerData.h"
#include "shell/ExceptionWindow.h"
#include "shell/ExitPopup.h"
#include "shell/LoadingManager.h"
#include "shell/LocalPopupWindow.h"
#include "shell/NoticeWindow.h"
#include "shell/OptionWindow.h"
#include "shell/TipPopup.h"
#include "shell/UiSkin.h"
#include "support/LogCapture.h"

using engine::GameObject;

namespace {

// Horizontal offset from the button's anchor. Two buttons placed evenly about the middle have
// opposite values, and a lone centred one has 0.
float AnchoredX(engine::Button* _b) { return _b->gameObject()->GetComponent<engine::RectTransform>()->anchoredPosition.x; }

// The callback's arguments are collected in a list, so both the number of calls and the value
// passed can be checked. Closing has to use up the confirmation: neither the tap on the hidden
// button nor the direct call may add a second entry.
TEST_F(ShellWindowTest, TwoButtonMessageReportsTrueExactlyOnceAndCloses) {
    ExceptionWindow* w = ExceptionWindow::Create(canvas);
    std::vector<bool> calls;
    w->OnExceptionWindow([&](bool _v) { calls.push_back(_v); }, "Really?", "OK", "Close");
    engine::Application::RunFrame();
    EXPECT_TRUE(w->gameObject()->activeSelf());
    EXPECT_EQ(AnchoredX(w->cancelBtn.get()), -AnchoredX(w->okBtn.get()));
    EXPECT_EQ(w->titleText->text, "Really?");

    Tap(w->okBtn.get());
    // A second tap where the button was, and a late call from code, confirm nothing more.
    Tap(w->okBtn.get());
    w->ButtonDown();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_TRUE(calls[0]);
    EXPECT_FALSE(w->gameObject()->activeSelf());
    // Hiding hides both buttons.
    EXPECT_FALSE(w->okBtn->gameObject()->activeSelf());
    EXPECT_FALSE(w->cancelBtn->gameObject()->activeSelf());
}

// The short form passes no callback and leaves the stored one in place. That is harmless here
// because the close button never reports, so the count stays 0 through both closings.
TEST_F(ShellWindowTest, OneButtonFormCentresCloseAndKeepsTheEarlierCallback) {
    ExceptionWindow* w = ExceptionWindow::Create(canvas);
    int confirmed = 0;
    w->OnExceptionWindow([&](bool) { ++confirmed; }, "a", "OK", "Close");
    Tap(w->cancelBtn.get());
    EXPECT_EQ(confirmed, 0) << "closing reports nothing";
    EXPECT_FALSE(w->gameObject()->activeSelf());

    w->OnExceptionWindow("Notice", "Close");
    engine::Application::RunFrame();
    EXPECT_FALSE(w->okBtn->gameObject()->activeSelf());
    EXPECT_TRUE(w->cancelBtn->gameObject()->activeSelf());
    EXPECT_EQ(AnchoredX(w->cancelBtn.get()), 0);
    EXPECT_EQ(w->cancelText->text, "Close");
    EXPECT_TRUE(w->hasCallback());
    Tap(w->cancelBtn.get());
    EXPECT_EQ(confirmed, 0);
}

// The callback opens the same window again while the confirming tap is still being handled. If the
// window hid itself after running the callback, it would close the message just opened, so hiding
// must not come last.
TEST_F(ShellWindowTest, CallbackThatReopensTheWindowKeepsItOpen) {
    ExceptionWindow* w = ExceptionWindow::Create(canvas);
    int n = 0;
    w->OnExceptionWindow(
        [&](bool) {
            ++n;
            w->OnExceptionWindow("Done", "Close");
        },
        "Step 1", "OK", "Close");
    Tap(w->okBtn.get());
    EXPECT_EQ(n, 1);
    EXPECT_TRUE(w->gameObject()->activeSelf());
    EXPECT_EQ(w->titleText->text, "Done");
}

TEST_F(ShellWindowTest, HubOpensTheMainScreenWindows) {
    // The hub routes through the controller's fields; a window placed there receives its calls.
    NoticeWindow* n = NoticeWindow::Create(canvas);
    int calls = 0;
    // True adds 1 and false adds 100, so a total of 1 proves a single call that carried true.
    n->OnNoticeWindow("first", "OK", [&](bool _v) { calls += _v ? 1 : 100; });
    n->OnNoticeWindow("second", "Fine");
    EXPECT_EQ(n->titleText->text, "second");
    EXPECT_EQ(n->okText->text, "Fine");
    Tap(n->okBtn.get());
    EXPECT_EQ(calls, 1) << "an absent callback keeps the earlier one";
    EXPECT_FALSE(n->gameObject()->activeSelf());
}

// One way of opening and closing the exit popup: the time scale in force beforehand, and whether
// the back key or the No button is used. The name becomes the suffix of the generated test.
struct ExitCase {
    const char* name;
    float before;
    bool byBackKey;
};

class ExitPopupTimeTest : public ShellWindowTest, public ::testing::WithParamInterface<ExitCase> {};

// Opening sets the time scale to 0 and closing must restore what was there, for example 2, then 0,
// then 2. Resetting to 1 would pass at normal speed but fail at double speed or when the game was
// already paused.
TEST_P(ExitPopupTimeTest, ClosingGivesBackTheTimeScaleInForceBefore) {
    const ExitCase c = GetParam();
    ExitPopup* popup = ExitPopup::Create(canvas);
    // Two pictures limit the draw to index 0 or 1, which is the range checked below.
    popup->list = {content::UiSprite("panel_inner"), content::UiSprite("panel_paper")};
    // The hub's back key handling finds the popup through the loading manager, so the popup under
    // test is placed there before the key is pressed.
    hub->loadingManager->exitPopup = popup->gameObject();
    // The main screen lists the exit popup among the popups the back key closes.
    hub->loadingManager->ExceptionPopupExit = std::vector<engine::Ref<GameObject>>{popup->gameObject()};
    engine::Time::timeScale = c.before;
    if (c.byBackKey) PressBack();
    else popup->gameObject()->SetActive(true);
    engine::Application::RunFrame();
    ASSERT_TRUE(popup->gameObject()->activeSelf());
    EXPECT_EQ(engine::Time::timeScale, 0);
    EXPECT_FALSE(popup->image->enabled()) << "the promotion picture is not drawn";
    const int drawn = static_cast<int>(popup->RandomLogo);
    EXPECT_TRUE(drawn == 0 || drawn == 1);

    if (c.byBackKey) PressBack();
    else Tap(popup->gameObject()->transform()->Find("Panel/NoBtn")->gameObject());
    EXPECT_FALSE(popup->gameObject()->activeSelf());
    EXPECT_EQ(engine::Time::timeScale, c.before);
    // Opening again freezes again, and closing gives the same scale back.
    popup->gameObject()->SetActive(true);
    EXPECT_EQ(engine::Time::timeScale, 0);
    // Closed by a direct call this time. The scale must be remembered afresh at the second
    // opening, not left over from the first.
    popup->No();
    EXPECT_EQ(engine::Time::timeScale, c.before);
}

INSTANTIATE_TEST_SUITE_P(Cases, ExitPopupTimeTest,
                         ::testing::Values(ExitCase{"NoButtonAtNormalSpeed", 1, false},
                                           ExitCase{"NoButtonAtDoubleSpeed", 2, false},
                                           ExitCase{"BackKeyAtDoubleSpeed", 2, true},
                                           ExitCase{"BackKeyWhilePaused", 0, true}),
                         [](const auto& _info) { return std::string(_info.param.name); });

// With one picture in the list the draw can only give the first promotion. The second is then set
// by hand, so both links are reached without depending on chance.
TEST_F(ShellWindowTest, ExitPopupYesQuitsAndLinkFollowsTheDrawnPromotion) {
    ExitPopup* popup = ExitPopup::Create(canvas);
    popup->list = {content::UiSprite("panel_inner")};
    popup->gameObject()->SetActive(true);
    engine::Application::RunFrame();
    EXPECT_EQ(popup->RandomLogo, LogoInfo::Pelmora);
    popup->LinkDown();
    popup->RandomLogo = LogoInfo::Night;
    popup->LinkDown();
    ASSERT_EQ(OpenedUrls().size(), 2u);
    EXPECT_EQ(OpenedUrls()[0], engine::Settings::Get(ExitPopup::kPelmoraLink));
    EXPECT_EQ(OpenedUrls()[1], engine::Settings::Get(ExitPopup::kNightLink));
    EXPECT_NE(OpenedUrls()[0], OpenedUrls()[1]);
    // The popup has frozen game time by now, so the tap also shows that input still works at time
    // scale 0.
    Tap(popup->gameObject()->transform()->Find("Panel/YesBtn")->gameObject());
    EXPECT_TRUE(engine::Application::isQuitting());
}

class OptionWindowTest : public ShellWindowTest {
protected:
    // Tests begin with the window built but hidden, so they can change the record first and then
    // call Open to see it taken up.
    void SetUp() override {
        ShellWindowTest::SetUp();
        window = OptionWindow::Create(canvas);
        engine::Application::RunFrame();
    }
    void Open() {
        window->gameObject()->SetActive(true);
        engine::Application::RunFrame();
    }
    // Read through the button's own image, so it is the picture now shown and not one of the two
    // the window keeps.
    engine::SpritePtr SoundSprite() const { return window->soundBtn->image()->sprite; }
    OptionWindow* window = nullptr;
};

TEST_F(OptionWindowTest, StartsHiddenAndShowsTheSavedLanguage) {
    EXPECT_FALSE(window->gameObject()->activeSelf());
    hub->savePlayerData->initPhoneLanguageType = 5;
    Open();
    EXPECT_EQ(window->languageText->text, "ไทย");
    // A saved index past the popup's buttons leaves the label as it was.
    window->gameObject()->SetActive(false);
    // Six buttons leave 0 to 5 as valid indexes, so the saved 6 is the first one past the end. The
    // label must keep the earlier text and the list must not be read there.
    window->localPopupClass->btnList.resize(6);
    hub->savePlayerData->initPhoneLanguageType = 6;
    Open();
    EXPECT_EQ(window->languageText->text, "ไทย");
}

// The pressed sprite is the opposite of the one shown, so pressing previews the state the tap
// leads to. Each toggle therefore has to swap both, and a second tap must bring the first pair
// back.
TEST_F(OptionWindowTest, SoundButtonTogglesMuteAndSwapsItsSpritesBack) {
    hub->savePlayerData->muteSound = false;
    Open();
    EXPECT_EQ(SoundSprite(), window->soundOn);
    EXPECT_EQ(window->soundBtn->spriteState.pressedSprite, window->soundOff);
    Tap(window->soundBtn.get());
    EXPECT_TRUE(hub->savePlayerData->muteSound);
    EXPECT_EQ(SoundSprite(), window->soundOff);
    EXPECT_EQ(window->soundBtn->spriteState.pressedSprite, window->soundOn);
    Tap(window->soundBtn.get());
    EXPECT_FALSE(hub->savePlayerData->muteSound);
    EXPECT_EQ(SoundSprite(), window->soundOn);
    // Reopened while muted: the look follows the record.
    hub->savePlayerData->muteSound = true;
    window->gameObject()->SetActive(false);
    Open();
    EXPECT_EQ(SoundSprite(), window->soundOff);
}

TEST_F(OptionWindowTest, CloudPanelWaitsForTheCallbackAndHidingClearsIt) {
    Open();
    // Without a service no answer can arrive, so the waiting panel stays up until LoadingTextOff
    // is called or the window is hidden.
    hub->gameServiceManager = nullptr;
    window->ButtonDown(static_cast<int>(OptionWindow::BtnType::CloudSave));
    EXPECT_TRUE(window->loadingWait->activeSelf());
    EXPECT_EQ(window->loadingText->text, hub->GetLocalStringData(206).word);
    engine::Application::RunFrames(30);
    EXPECT_TRUE(window->loadingWait->activeSelf()) << "no service: the panel stays until the window closes";
    // A second request while the panel is up replaces its text and doesn't need the panel closed
    // first.
    window->ButtonDown(static_cast<int>(OptionWindow::BtnType::CloudLoad));
    EXPECT_EQ(window->loadingText->text, hub->GetLocalStringData(207).word);
    window->LoadingTextOff();
    EXPECT_FALSE(window->loadingWait->activeSelf());
    window->ButtonDown(0);
    window->gameObject()->SetActive(false);
    EXPECT_FALSE(window->loadingWait->activeSelf());
}

TEST_F(OptionWindowTest, LinkButtonsOpenTheirSettingsAndOthersDoNothing) {
    Open();
    // Six presses must give exactly four addresses in this order. Comparing the whole list also
    // catches an extra one from -1 or 9, which have no link.
    for (int b : {3, 4, 5, 8, -1, 9}) window->ButtonDown(b);
    const std::vector<std::string> expected = {engine::Settings::Get(OptionWindow::kSocialLink1),
                                               engine::Settings::Get(OptionWindow::kSocialLink2),
                                               engine::Settings::Get(OptionWindow::kReviewLink),
                                               engine::Settings::Get(OptionWindow::kDeveloperLink)};
    EXPECT_EQ(OpenedUrls(), expected);
    for (auto& u : OpenedUrls()) EXPECT_TRUE(engine::PlatformInfo::IsOpenableURL(u)) << u;
    // The label's parent is the language button. Tapping it must open the language popup.
    Tap(window->languageText->transform()->parent()->gameObject());
    EXPECT_TRUE(window->LocalPopupWindow->activeSelf());
}

// At 60 frames a second the tip scrolls left by kSpeed in the first second and is checked again
// after 905 frames, about 15.1 s. The hide at 15 s starts the 360 s wait, so 359 s later the popup
// is still hidden, and 65 more frames carry it past the mark.
TEST_F(ShellWindowTest, TipCycleShowsScrollsReturnsAndSchedulesTheNext) {
    TipPopup* tip = TipPopup::Create(canvas);
    engine::Application::RunFrame();
    EXPECT_FALSE(tip->gameObject()->activeSelf());
    EXPECT_TRUE(tip->IsInvoking("StartTip"));
    // Taken before the tip starts. Scrolling moves the text itself, and without a return to this
    // position the next tip would begin where the last one stopped.
    const engine::Vector3 rest = tip->tipText->transform()->localPosition();

    // Started directly, so the test doesn't have to wait for the pending call.
    tip->StartTip();
    EXPECT_TRUE(tip->gameObject()->activeSelf());
    EXPECT_TRUE(tip->mRunning);
    EXPECT_NE(tip->tipText->text, "");
    engine::Application::RunFrames(60);
    const float moved = rest.x - tip->tipText->transform()->localPosition().x;
    // Five percent of slack covers the frame or so by which the scroll may start late.
    EXPECT_NEAR(moved, TipPopup::kSpeed, 0.05f * TipPopup::kSpeed);
    // 15 s after the start the text is back and the popup hidden with the next tip on its way.
    engine::Application::RunFrames(60 * 14 + 5);
    EXPECT_FALSE(tip->gameObject()->activeSelf());
    EXPECT_FALSE(tip->mRunning);
    EXPECT_EQ(tip->tipText->transform()->localPosition().x, rest.x);
    EXPECT_TRUE(tip->IsInvoking("StartTip"));
    engine::Application::RunFrames(60 * 359);
    EXPECT_FALSE(tip->gameObject()->activeSelf());
    engine::Application::RunFrames(65);
    EXPECT_TRUE(tip->gameObject()->activeSelf()) << "the next tip 360 s after the hide";
}

// The tip is hidden after 2 s, in the middle of its scroll. The following tip must be scheduled at
// once, and by 16 s, after the normal end at 15 s, the text must be back at rest with the popup
// still hidden.
TEST_F(ShellWindowTest, TipClosedEarlyStillPutsTheTextBack) {
    TipPopup* tip = TipPopup::Create(canvas);
    engine::Application::RunFrame();
    const engine::Vector3 rest = tip->tipText->transform()->localPosition();
    tip->StartTip();
    engine::Application::RunFrames(120);
    tip->gameObject()->SetActive(false);
    EXPECT_TRUE(tip->IsInvoking("StartTip"));
    engine::Application::RunFrames(60 * 14);
    EXPECT_EQ(tip->tipText->transform()->localPosition().x, rest.x);
    EXPECT_FALSE(tip->gameObject()->activeSelf());
}

// The booted game hands the shell the art's pieces; without a skin the windows still build, drawn plain, and
// the missing skin is reported once.
TEST_F(ShellWindowTest, WindowsTakeTheInstalledSkinAndFallBackToPlainPieces) {
    // The rest of the test needs a real skin: it is compared with the art's pieces here and is put
    // back later.
    ASSERT_NE(shellui::UiSkin::Installed(), nullptr);
    EXPECT_EQ(shellui::SkinPanel(520, 170, shellui::PanelStyle::Paper),
              content::UiPanel(520, 170, content::PanelStyle::Paper));
    EXPECT_EQ(shellui::SkinButton(260, 84, shellui::UiColor::Green, shellui::UiState::Pressed),
              content::UiButton(260, 84, content::UiColor::Green, content::UiState::Pressed));
    EXPECT_EQ(shellui::SkinSprite("close"), content::UiSprite("close"));

    shellui::UiSkin* skin = shellui::UiSkin::Installed();
    // Removed only while the two windows are built, and restored before the first assertion about
    // them. A failed ASSERT returns from the test at once, and the tests after it would then run
    // without a skin.
    shellui::UiSkin::Install(nullptr);
    // Capture starts before the first window is created, since the missing skin is reported during
    // building.
    testsupport::LogCapture log;
    NoticeWindow* notice = NoticeWindow::Create(canvas);
    OptionWindow* options = OptionWindow::Create(canvas);
    shellui::UiSkin::Install(skin);
    ASSERT_NE(notice, nullptr);
    ASSERT_NE(options, nullptr);
    auto* ok = notice->okBtn->gameObject()->GetComponent<engine::Image>();
    ASSERT_NE(ok->sprite, nullptr);
    EXPECT_EQ(ok->sprite->width, 260);
    EXPECT_EQ(ok->sprite->height, 84);
    // The plain piece has to be a full picture of the requested size: 260 x 84 pixels at four
    // values each is 87360.
    EXPECT_EQ(ok->sprite->Pixels().size(), 260u * 84u * 4u);
    EXPECT_NE(ok->sprite, content::UiButton(260, 84, content::UiColor::Green));
    int dangerous = 0;
    // rfind with position 0 matches at the start of the line only, so the tag is not counted when
    // it appears further in. Two windows were built without a skin, yet one report is expected.
    for (const auto& l : log.lines)
        dangerous += l.rfind("[Dangerous] ", 0) == 0;
    EXPECT_EQ(dangerous, 1);
    // Runs a frame with the plainly drawn windows in the scene and the skin installed again.
    engine::Application::RunFrame();
}

} // namespace
