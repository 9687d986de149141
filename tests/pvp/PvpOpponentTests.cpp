#include <algorithm>
#include <set>
#include <string>
#include "battle/PlayBattleStateManager.h"
#include "battle/PvpOpponent.h"
#include "battle/PvpSymbol.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Fonts.h"
#include "engine/ui/Text.h"
#include "engine/util/Random.h"
#include "hub/flow/FlowFixture.h"
#include "save/OrvantaInfoData.h"

using engine::GameObject;
using flowtest::FlowTest;

namespace {

TEST(PvpOpponentRules, RatingOffsetStaysInsideTheStreakRangeAndTheRatingBounds) {
    struct Case {
        int rating, draw, offset;
    } cases[] = {
        {2000, 0, 0}, {2000, 149, 149}, {14990, 20, 0}, {14990, 9, 9}, {30, -40, 0}, {30, -29, -29}, {1, -1, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PvpOpponent::RatingOffset(c.rating, c.draw), c.offset) << c.rating << " " << c.draw;
    engine::Random::InitState(7);
    std::set<int> seen;
    for (int i = 0; i < 3000; ++i) {
        EXPECT_EQ(PvpOpponent::DrawRatingOffset(5000, 0, 0), 0);
        const int up = PvpOpponent::DrawRatingOffset(5000, 3, 0);
        EXPECT_GE(up, 0);
        EXPECT_LT(up, 150);
        const int down = PvpOpponent::DrawRatingOffset(5000, 0, 2);
        EXPECT_GE(down, -100);
        EXPECT_LT(down, 0);
        seen.insert(up);
    }
    EXPECT_TRUE(seen.count(0) && seen.count(149));
}

TEST(PvpOpponentRules, SpellPlanSizesByTierAndDistinctSpells) {
    engine::Random::InitState(3);
    struct Case {
        PvpRatingType tier;
        int low, high;
    } cases[] = {{PvpRatingType::Bronze, 2, 3},    {PvpRatingType::Silver, 2, 3},  {PvpRatingType::Gold, 3, 6},
                 {PvpRatingType::Platinum, 3, 6},  {PvpRatingType::Diamond, 6, 6}, {PvpRatingType::Master, 6, 6},
                 {PvpRatingType::Challenger, 6, 6}};
    for (const Case& c : cases) {
        std::set<int> sizes;
        for (int i = 0; i < 400; ++i) {
            const int b = PvpOpponent::DrawSpellCount(c.tier);
            sizes.insert(b);
            const std::vector<int> spells = PvpOpponent::DrawSpells(b);
            ASSERT_EQ(static_cast<int>(spells.size()), b);
            EXPECT_EQ(std::set<int>(spells.begin(), spells.end()).size(), spells.size());
            for (int n : spells) {
                EXPECT_GE(n, 0);
                EXPECT_LE(n, 8);
            }
        }
        EXPECT_EQ(*sizes.begin(), c.low) << static_cast<int>(c.tier);
        EXPECT_EQ(*sizes.rbegin(), c.high) << static_cast<int>(c.tier);
        EXPECT_EQ(static_cast<int>(sizes.size()), c.high - c.low + 1);
    }
}

TEST(PvpOpponentRules, HeroPlanNeverBringsHero4) {
    engine::Random::InitState(11);
    EXPECT_EQ(PvpOpponent::HeroRollThreshold(PvpRatingType::Bronze), 90);
    EXPECT_EQ(PvpOpponent::HeroRollThreshold(PvpRatingType::Diamond), 2);
    EXPECT_EQ(PvpOpponent::HeroRollThreshold(PvpRatingType::Master), 0);
    std::set<ObjectAllyHeroName> stone, later;
    for (int i = 0; i < 500; ++i) {
        for (ObjectAllyHeroName h : PvpOpponent::DrawHeroes(2, true))
            stone.insert(h);
        const auto two = PvpOpponent::DrawHeroes(2, false);
        ASSERT_EQ(two.size(), 2u);
        EXPECT_NE(two[0], two[1]);
        later.insert(two.begin(), two.end());
    }
    using H = ObjectAllyHeroName;
    EXPECT_EQ(stone, (std::set<H>{H::Hero1, H::Hero2, H::Hero3}));
    EXPECT_EQ(later, (std::set<H>{H::Hero1, H::Hero2, H::Hero3, H::Hero5, H::Hero6}));
}

TEST(PvpPlate, OpponentLevelIsClampedAndTheTopLevelShowsTheMaxText) {
    struct Case {
        int draw, max, level;
    } cases[] = {{-6, 9999, 1}, {0, 9999, 1}, {1, 9999, 1}, {13, 9999, 13}, {9999, 9999, 9999}, {12000, 9999, 9999}};
    for (const Case& c : cases)
        EXPECT_EQ(PvpSymbol::OpponentLevel(c.draw, c.max), c.level) << c.draw;
}

class PvpBattleTest : public FlowTest {
protected:
    void SetUp() override {
        FlowTest::SetUp();
        engine::DataAssets::SetRoot(GAME_DATA_DIR);
    }
    PlayBattleStateManager* Battle() {
        Enter("PlayMainState", StageCurrent::PlayMain);
        Hub()->savePlayerData->playerName = "<color=red>Rex";
        Enter("PlayBattleState", StageCurrent::PlayBattle, GameMode::Pvp);
        Hub()->gamePlaying = true;
        engine::Application::RunFrames(3);
        return Hub()->playBattleStateManager.get();
    }
    static PvpOpponent* Opponent() { return GameObject::FindObjectsOfType<PvpOpponent>(true).front(); }
};

TEST_F(PvpBattleTest, SetUpRatesPlansAndShowsThePvpWidgets) {
    engine::Random::InitState(5);
    Enter("PlayMainState", StageCurrent::PlayMain);
    Hub()->savePlayerData->pvpWinningStreak = 2;
    Hub()->savePlayerData->pvpRating = 12000;
    // the tier is acknowledged once per run, so a player who is Master at start-up is set up as such
    Hub()->pvpRatingCurrent = PvpRatingType::Master;
    const int challenges = Hub()->savePlayerData->pvpChallengeNum;
    PlayBattleStateManager* b = Battle();
    ASSERT_TRUE(b);
    PvpOpponent* o = Opponent();
    EXPECT_GE(b->pvpEnemyRatingCal, 0);
    EXPECT_LT(b->pvpEnemyRatingCal, 100);
    EXPECT_EQ(Hub()->savePlayerData->pvpChallengeNum, challenges + 1);
    // a Master opponent casts six spells, each by its own routine
    EXPECT_EQ(o->plannedSpells.size(), 6u);
    EXPECT_EQ(b->enemyMagicColList.size(), 6u);
    EXPECT_FALSE(b->fastButton->activeSelf());
    EXPECT_TRUE(o->emoticonObject->activeSelf());
    // a Master player always meets heroes
    EXPECT_FALSE(o->plannedHeroes.empty());

    auto* plate = GameObject::FindObjectsOfType<PvpSymbol>(true).front();
    ASSERT_TRUE(plate->backGround->activeSelf());
    const engine::Vector3 at = plate->backGround->transform()->position();
    EXPECT_FLOAT_EQ(at.x, static_cast<float>(Hub()->widthMap) * 0.5f * Hub()->offsetMap);
    EXPECT_FLOAT_EQ(at.y, static_cast<float>(engine::Screen::height) / 100.0f * 0.78f);
    // the player's half: era, level one higher than stored, and the typed name drawn as text, not markup
    const int h = Hub()->GetOrvantaCurData()->level;
    EXPECT_EQ(plate->leftText->text, Hub()->GetOrvantaName() + "." + Hub()->GetLocalStringData(10).word +
                                         std::to_string(h + 1) + "\r\n<color=red>Rex");
    EXPECT_FALSE(plate->leftText->supportRichText);
    EXPECT_FALSE(plate->rightText->supportRichText);
}

TEST_F(PvpBattleTest, EmoteSidesStayBusyForThreePointEightFiveSeconds) {
    Battle();
    PvpOpponent* o = Opponent();
    // quiet opponent: only the presses of the test move the sides
    o->StopRoutine("EnemyEmoticonCol");
    o->mIsEmoAllyActiveAni = false;
    o->mIsEmoEnemyActiveAni = false;
    o->CancelInvoke();
    o->EmoticonButtonDown(1);
    EXPECT_TRUE(o->mIsEmoAllyActiveAni);
    engine::Application::RunFrames(2);
    EXPECT_TRUE(o->leftEmoticon->activeSelf());
    int frames = 2;
    while (o->mIsEmoAllyActiveAni && frames < 400) {
        engine::Application::RunFrame();
        ++frames;
        if (frames == 200) {
            // a second press meanwhile shows nothing on the left
            o->EmoticonButtonDown(2);
        }
    }
    EXPECT_NEAR(frames / 60.0f, 3.85f, 0.05f);
    EXPECT_FALSE(o->leftEmoticon->activeSelf());

    // the panel moves once for two presses within 0.3 s
    const bool open = o->mIsEmoBtnActive;
    o->EmoticonActiveButtonDown();
    o->EmoticonActiveButtonDown();
    EXPECT_NE(o->mIsEmoBtnActive, open);
    engine::Application::RunFrames(20);
    o->EmoticonActiveButtonDown();
    EXPECT_EQ(o->mIsEmoBtnActive, open);
}

} // namespace
