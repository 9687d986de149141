#include <cstdlib>
#include <ctime>
#include <set>
#include <string>
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/util/Random.h"
#include "hub/flow/FlowFixture.h"
#include "mainscreen/PlayStateManager.h"
#include "mainscreen/PvpLobby.h"
#include "mainscreen/PvpNameEntry.h"
#include "mainscreen/PvpSearch.h"
#include "mainscreen/PvpSeasonRewardPopup.h"
#include "shell/PvpSymbolSelect.h"

using engine::GameObject;
using flowtest::FlowTest;

namespace {

TEST(PvpGauge, BandsAreTheGaugesOwnScale) {
    struct Case {
        int r;
        bool changes;
        const char* text;
        float fill;
    } cases[] = {
        {0, true, "0 / 1000", 0},
        {999, true, "999 / 1000", 0.999f},
        {1500, true, "500 / 1500", 1.0f / 3},
        {15000, true, "5200 / 7500", 5200.0f / 7500},
        {27299, true, "9999 / 10000", 0.9999f},
        {30000, true, "30000", 2700.0f / 15000},
        {42300, true, "- MAX -", 1},
        {-1, false, "", 0},
        {42301, false, "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.r);
        std::string text = "unchanged";
        float fill = -1;
        EXPECT_EQ(PvpRatingGuage::Band(c.r, text, fill), c.changes);
        if (!c.changes) {
            EXPECT_EQ(text, "unchanged");
            continue;
        }
        EXPECT_EQ(text, c.text);
        EXPECT_NEAR(fill, c.fill, 1e-5);
    }
}

TEST(PvpNames, TypedNamesAreCleanedAndMayBeEmpty) {
    struct Case {
        const char* typed;
        const char* stored;
    } cases[] = {
        {"", ""},
        {"    ", ""},
        {"  Fox  ", "Fox"},
        {"abcdefghijklmnopqrstuvwxyzabcdefghijklmn", "abcdefghijklmnop"},
        {"a\tb\nc\x01"
         "d\x7f",
         "abcd"},
        {"<color=red>", ""},
        {"<color=red>Fox</color>", "Fox"},
        {"a<b>c", "ac"},
        {"1 < 2", "1  2"},
        {"\xed\x95\x9c\xea\xb8\x80 \xe0\xb9\x84\xe0\xb8\x97\xe0\xb8\xa2",
         "\xed\x95\x9c\xea\xb8\x80 \xe0\xb9\x84\xe0\xb8\x97\xe0\xb8\xa2"},
        {"\xff\xfe"
         "Fox",
         "Fox"},
        {"fifteen letters x", "fifteen letters"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(BattleRatingName::CleanName(c.typed), c.stored);
    }
    // sixteen code points of a three-byte script, not sixteen bytes
    std::string korean;
    for (int i = 0; i < 20; ++i)
        korean += "\xea\xb0\x80";
    EXPECT_EQ(BattleRatingName::CleanName(korean).size(), 16u * 3);
}

TEST(PvpLobbyRules, TimersAndRewardRows) {
    EXPECT_EQ(BattleRatingExplainPopUpWIndow::TimerText(900), "15:00");
    EXPECT_EQ(BattleRatingExplainPopUpWIndow::TimerText(3600), "60:00");
    EXPECT_EQ(BattleRatingExplainPopUpWIndow::TimerText(61), "01:01");
    EXPECT_EQ(BattleRatingExplainPopUpWIndow::RowRating(PvpRatingType::Bronze), 1000);
    EXPECT_EQ(BattleRatingExplainPopUpWIndow::RowRating(PvpRatingType::Master), 10000);
    struct Case {
        PvpRatingType tier;
        float seasons;
        int64_t amount;
    } cases[] = {
        {PvpRatingType::Gold, 0, 10000},           {PvpRatingType::Gold, 1, 15000},
        {PvpRatingType::Platinum, 2, 50000},       {PvpRatingType::Bronze, 1, 4500000},
        {PvpRatingType::Challenger, 3, 13750},     {PvpRatingType::Silver, -5, 7500000},
        {PvpRatingType::Silver, 1e30f, INT64_MAX},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.tier));
        EXPECT_EQ(DataManager::SeasonRewardAmount(c.tier, c.seasons), c.amount);
    }
}

class PvpLobbyTest : public FlowTest {
protected:
    DataManager* EnterMain() {
        Enter("PlayMainState", StageCurrent::PlayMain);
        DataManager* hub = Enter("PlayMainState", StageCurrent::PlayMain);
        hub->gamePlaying = true;
        hub->serverTimeInit = true;
        // the day's check runs first, so the tickets a test sets are not refilled under it
        engine::Application::RunFrames(10);
        hub->savePlayerData->pvpIDPopupWindow = true;
        return hub;
    }
    static BattleRatingExplainPopUpWIndow* Lobby() {
        return GameObject::FindObjectsOfType<BattleRatingExplainPopUpWIndow>(true).front();
    }
    static void Open() {
        Lobby()->gameObject()->SetActive(true);
        engine::Application::RunFrames(2);
    }
    static FindUserPopupWindow* Search() { return Lobby()->matchingSystem.get(); }
    // The search's launch counts into _launches and starts the PvP mode, as the real launcher would.
    static void CountLaunches(int& _launches) {
        Search()->launch = [&_launches] {
            ++_launches;
            Hub()->gameMode = GameMode::Pvp;
        };
    }
};

TEST_F(PvpLobbyTest, EmptyCountsTakeNoPressAndNeverGoNegative) {
    DataManager* hub = EnterMain();
    hub->savePlayerData->pvpBagicNum = 0;
    hub->savePlayerData->pvpTimerCount = 900;
    hub->savePlayerData->pvpDoubleNum = 0;
    hub->savePlayerData->pvpTimerDoubleCount = 3600;
    Open();
    BattleRatingExplainPopUpWIndow* lobby = Lobby();
    EXPECT_FALSE(lobby->bottomLeftPvpBtn->interactable);
    EXPECT_FALSE(lobby->bottomRightPvpBtn->interactable);
    EXPECT_EQ(lobby->bottomLeftBtnLockText->text, "15:00");
    EXPECT_EQ(lobby->bottomRightBtnLockText->text, "60:00");
    EXPECT_TRUE(lobby->bottomLeftBtnLockImg->activeSelf());
    lobby->ButtonDown();
    lobby->ButtonDownDoubleMatch();
    EXPECT_EQ(hub->savePlayerData->pvpBagicNum, 0);
    EXPECT_EQ(hub->savePlayerData->pvpDoubleNum, 0);
    EXPECT_FALSE(Search()->gameObject()->activeSelf());
}

TEST_F(PvpLobbyTest, SearchLastsTwoRPlusOneHalfSecondsThenStarts) {
    DataManager* hub = EnterMain();
    std::set<int> seen;
    for (uint64_t seed = 1; seen.size() < 4 && seed < 200; ++seed) {
        engine::Random::InitState(seed);
        hub->savePlayerData->pvpBagicNum = 3;
        Open();
        int launches = 0;
        CountLaunches(launches);
        Lobby()->ButtonDown();
        EXPECT_EQ(hub->savePlayerData->pvpBagicNum, 2);
        EXPECT_EQ(hub->savePlayerData->pvpTimerCount, 900);
        EXPECT_FALSE(Lobby()->bottomLeftPvpBtn->interactable);
        const int r = Search()->drawnR();
        ASSERT_GE(r, 2);
        ASSERT_LE(r, 5);
        seen.insert(r);
        int frames = 0;
        while (launches == 0 && frames < 600) {
            engine::Application::RunFrame();
            ++frames;
        }
        EXPECT_EQ(launches, 1);
        EXPECT_NEAR(frames / 60.0f, FindUserPopupWindow::SearchSeconds(r), 0.1f) << "R " << r;
        // the battle took the match: hiding the search now gives nothing back
        Search()->gameObject()->SetActive(false);
        EXPECT_EQ(hub->savePlayerData->pvpBagicNum, 2);
        hub->gameMode = GameMode::Null;
        Lobby()->Close();
        engine::Application::RunFrame();
    }
    EXPECT_EQ(seen.size(), 4u);
    EXPECT_FLOAT_EQ(FindUserPopupWindow::SearchSeconds(2), 2.5f);
    EXPECT_FLOAT_EQ(FindUserPopupWindow::SearchSeconds(5), 5.5f);
}

TEST_F(PvpLobbyTest, HidingTheSearchEarlyKeepsTheMatchSpentAndOnlyARefusedLaunchGivesItBack) {
    DataManager* hub = EnterMain();
    hub->savePlayerData->pvpDoubleNum = 2;
    hub->savePlayerData->pvpTimerDoubleCount = 0;
    Open();
    int launches = 0;
    Search()->launch = [&launches] { ++launches; };
    Lobby()->ButtonDownDoubleMatch();
    EXPECT_EQ(hub->savePlayerData->pvpDoubleNum, 1);
    EXPECT_EQ(hub->savePlayerData->pvpTimerDoubleCount, 3600);
    engine::Application::RunFrames(30);
    // hidden before its time: no battle, and the match stays spent
    Lobby()->Close();
    Search()->gameObject()->SetActive(false);
    engine::Application::RunFrames(400);
    EXPECT_EQ(launches, 0);
    EXPECT_EQ(hub->savePlayerData->pvpDoubleNum, 1);
    EXPECT_EQ(hub->savePlayerData->pvpTimerDoubleCount, 3600);

    // the launcher refuses (it leaves the mode alone): the match comes back and the buttons take presses again
    Open();
    Lobby()->ButtonDownDoubleMatch();
    EXPECT_EQ(hub->savePlayerData->pvpDoubleNum, 0);
    engine::Application::RunFrames(400);
    EXPECT_EQ(launches, 1);
    EXPECT_EQ(hub->savePlayerData->pvpDoubleNum, 1);
    EXPECT_EQ(hub->savePlayerData->pvpTimerDoubleCount, 3600);
    EXPECT_FALSE(Search()->gameObject()->activeSelf());
    EXPECT_TRUE(Lobby()->bottomRightPvpBtn->interactable);
}

TEST_F(PvpLobbyTest, ASearchWhileTheGameIsNotPlayingLaunchesAtOnce) {
    DataManager* hub = EnterMain();
    hub->savePlayerData->pvpBagicNum = 3;
    Open();
    int launches = 0;
    CountLaunches(launches);
    Lobby()->ButtonDown();
    hub->gamePlaying = false;
    engine::Application::RunFrames(3);
    EXPECT_EQ(launches, 1);
    EXPECT_EQ(hub->savePlayerData->pvpBagicNum, 2);
    hub->gamePlaying = true;
    hub->gameMode = GameMode::Null;
}

TEST_F(PvpLobbyTest, FirstMatchAsksForANameAndSpendsNothing) {
    DataManager* hub = EnterMain();
    hub->savePlayerData->pvpIDPopupWindow = false;
    hub->savePlayerData->pvpBagicNum = 10;
    Open();
    Lobby()->ButtonDown();
    engine::Application::RunFrame();
    EXPECT_EQ(hub->savePlayerData->pvpBagicNum, 10);
    auto* entry = Lobby()->pvpNameWritePopup->GetComponent<BattleRatingName>();
    ASSERT_TRUE(entry->gameObject()->activeSelf());
    entry->_inputName = "  <b>Rex</b>  ";
    entry->ButtonDownApply();
    EXPECT_EQ(hub->savePlayerData->playerName, "Rex");
    EXPECT_TRUE(hub->savePlayerData->pvpIDPopupWindow);
    EXPECT_FALSE(entry->gameObject()->activeSelf());
    EXPECT_EQ(Lobby()->playerNameText->text, "Rex");
    EXPECT_FALSE(Lobby()->playerNameText->supportRichText);
    // confirmed without typing: the name is empty, and the entry never asks again by itself
    entry->OpenForEdit();
    entry->_inputName = "";
    entry->ButtonDownApply();
    EXPECT_EQ(hub->savePlayerData->playerName, "");
    EXPECT_EQ(Lobby()->playerNameText->text, "");
    Lobby()->ButtonDown();
    EXPECT_FALSE(entry->gameObject()->activeSelf());
    EXPECT_EQ(hub->savePlayerData->pvpBagicNum, 9);
}

TEST_F(PvpLobbyTest, TierNoticeShowsOnceAfterTheSeasonsFirstResult) {
    DataManager* hub = EnterMain();
    hub->savePlayerData->pvpRating = 2600;
    hub->pvpRatingCurrent = PvpRatingType::Silver;
    hub->savePlayerData->pvpSeasonSitIn = false;
    Open();
    EXPECT_FALSE(Lobby()->pvpLevelUp->activeSelf());
    EXPECT_TRUE(Lobby()->selectRatingImg[static_cast<int>(PvpRatingType::Gold)]->activeSelf());
    Lobby()->Close();
    engine::Application::RunFrame();
    hub->savePlayerData->pvpSeasonSitIn = true;
    Open();
    EXPECT_TRUE(Lobby()->pvpLevelUp->activeSelf());
    EXPECT_EQ(hub->pvpRatingCurrent, PvpRatingType::Gold);
    auto* notice = Lobby()->pvpLevelUp->GetComponent<PvpLevelUp>();
    EXPECT_NE(notice->explain->text.find(hub->GetPvpRatingText(0)), std::string::npos);
    Lobby()->pvpLevelUp->SetActive(false);
    Lobby()->Close();
    engine::Application::RunFrame();
    Open();
    EXPECT_FALSE(Lobby()->pvpLevelUp->activeSelf());
    // the rows: rating + points word, and 1.5 x the base after one season
    hub->savePlayerData->playMonthAcc = 1;
    Lobby()->Close();
    engine::Application::RunFrame();
    Open();
    EXPECT_EQ(Lobby()->winRewardNumTextList[2]->text,
              BattleRatingExplainPopUpWIndow::RewardRowText(PvpRatingType::Gold, 1));
    EXPECT_NE(Lobby()->winRewardNumTextList[2]->text,
              BattleRatingExplainPopUpWIndow::RewardRowText(PvpRatingType::Gold, 0));
    EXPECT_EQ(Lobby()->winNumTextList[0]->text.rfind("1000 ", 0), 0u);
}

TEST_F(PvpLobbyTest, SeasonPopupShowsWhatTheHubPaidAndANewDayRedrawsTheButtons) {
    DataManager* hub = EnterMain();
    hub->savePlayerData->pvpRating = 3000;
    hub->savePlayerData->pvpSeasonSitIn = true;
    hub->savePlayerData->playMonthAcc = 0;
    hub->savePlayerData->pvpBagicNum = 0;
    Open();
    EXPECT_FALSE(Lobby()->bottomLeftPvpBtn->interactable);
    engine::DateTime next = hub->curTime;
    next.month = hub->savePlayerData->pvpSeasonMonth % 12 + 1;
    next.day = 1;
    hub->DailyAndMonthlyCheck(next);
    engine::Application::RunFrames(3);
    auto* popup = GameObject::FindObjectsOfType<PvpSeasonRewardPopup>(true).front();
    ASSERT_TRUE(popup->gameObject()->activeSelf());
    EXPECT_EQ(popup->explain->text, PvpSeasonRewardPopup::ExplainText(ItemKind::Dia, 10000));
    EXPECT_EQ(hub->savePlayerData->pvpRating, 2000);
    EXPECT_TRUE(Lobby()->bottomLeftPvpBtn->interactable);
    EXPECT_EQ(Lobby()->bottomLeftPvpAbleNumText->text, "10");
    popup->Close();
    engine::Application::RunFrames(3);
    EXPECT_FALSE(hub->seasonRewardShown.pending);
    EXPECT_FALSE(popup->gameObject()->activeSelf());
}

TEST_F(PvpLobbyTest, DaysLeftReadsTodayOnTheMonthsLastDay) {
    EnterMain();
    const std::string last = BattleEvnetEndTime::DaysLeftText(2026, 2, 28);
    EXPECT_EQ(last, Hub()->GetLocalStringData(78).word + " " + Hub()->GetLocalStringData(124).word);
    EXPECT_EQ(BattleEvnetEndTime::DaysLeftText(2024, 2, 28),
              Hub()->GetLocalStringData(78).word + " 1" + Hub()->GetLocalStringData(125).word);
}

// The label reads the network time in the device's zone: late on 31 January UTC is already February east of it.
TEST_F(PvpLobbyTest, DaysLeftCountsInLocalTime) {
    DataManager* hub = EnterMain();
    const char* before = std::getenv("TZ");
    const std::string saved = before ? before : "";
    Open();
    auto label = [hub](const char* _zone) {
        setenv("TZ", _zone, 1);
        tzset();
        hub->curTime = engine::DateTime{2026, 1, 31, 20, 0, 0};
        auto* days = GameObject::FindObjectsOfType<BattleEvnetEndTime>(true).front();
        days->text->text = "";
        days->SetEnabled(false);
        days->SetEnabled(true);
        engine::Application::RunFrames(2);
        return days->text->text;
    };
    const std::string east = label("UTC-9");
    const std::string west = label("UTC+5");
    if (before)
        setenv("TZ", saved.c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
    EXPECT_EQ(east, BattleEvnetEndTime::DaysLeftText(2026, 2, 1));
    EXPECT_EQ(west, BattleEvnetEndTime::DaysLeftText(2026, 1, 31));
    EXPECT_NE(east, west);
}

TEST_F(PvpLobbyTest, BadgeBackdropAndSparkleFollowTheShownRating) {
    DataManager* hub = EnterMain();
    hub->savePlayerData->pvpRating = 7400;
    auto* holder = new GameObject("BadgeHolder");
    holder->SetActive(false);
    auto* badge = holder->AddComponent<PvpSymbolSelect>();
    badge->mainImage = (new GameObject("Main", holder))->AddComponent<engine::Image>();
    badge->backImage = (new GameObject("Back", holder))->AddComponent<engine::Image>();
    auto* sparkle = new GameObject("Sparkle", holder);
    sparkle->SetActive(false);
    badge->particleSet = sparkle;
    badge->ratingDelta = [] { return 100; };
    holder->SetActive(true);
    engine::Application::RunFrames(2);
    EXPECT_TRUE(sparkle->activeSelf());
    EXPECT_EQ(badge->backImage->sprite, hub->GetPvpRatingBackgroundSprite(100));
    EXPECT_NE(badge->backImage->sprite, hub->GetPvpRatingBackgroundSprite(0));
    // an opponent's badge follows its offset only in a PvP battle: here it shows the player's own standing
    holder->SetActive(false);
    sparkle->SetActive(false);
    badge->type = AI_Type::Enemy;
    holder->SetActive(true);
    engine::Application::RunFrames(2);
    EXPECT_FALSE(sparkle->activeSelf());
    EXPECT_EQ(badge->backImage->sprite, hub->GetPvpRatingBackgroundSprite(0));
    badge->bagicSprite = hub->GetPvpRatingSprite(-7000);
    badge->InitRatingImage();
    EXPECT_EQ(badge->mainImage->sprite, badge->bagicSprite);
}

} // namespace

TEST_F(PvpLobbyTest, SeasonEndKeepsTheAcknowledgedTierForTheNextSeasonsNotice) {
    DataManager* hub = EnterMain();
    hub->savePlayerData->pvpRating = 3000;
    hub->pvpRatingCurrent = PvpRatingType::Gold;
    hub->savePlayerData->pvpSeasonSitIn = true;
    engine::DateTime next = hub->curTime;
    next.month = hub->savePlayerData->pvpSeasonMonth % 12 + 1;
    next.day = 1;
    hub->DailyAndMonthlyCheck(next);
    engine::Application::RunFrames(3);
    ASSERT_EQ(hub->savePlayerData->pvpRating, 2000);
    EXPECT_EQ(hub->pvpRatingCurrent, PvpRatingType::Gold);
    GameObject::FindObjectsOfType<PvpSeasonRewardPopup>(true).front()->Close();
    engine::Application::RunFrames(3);
    EXPECT_EQ(hub->pvpRatingCurrent, PvpRatingType::Gold);
    // no result yet in the new season: no notice
    Open();
    EXPECT_FALSE(Lobby()->pvpLevelUp->activeSelf());
    Lobby()->Close();
    engine::Application::RunFrame();
    // the first result of the new season: its tier differs from the one acknowledged before the reset
    hub->savePlayerData->pvpSeasonSitIn = true;
    Open();
    EXPECT_TRUE(Lobby()->pvpLevelUp->activeSelf());
    EXPECT_EQ(hub->pvpRatingCurrent, hub->GetPvpRating(0));
}
