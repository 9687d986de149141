// Counts of one take the singular where the language has one: "1 Win", "1 Niederlage", "1 day from now".
#include <string>
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "hub/flow/FlowFixture.h"
#include "mainscreen/PvpLobby.h"
#include "shell/LanguageIndex.h"

using engine::GameObject;

namespace {

TEST(CountWord, SingularCountsPerLanguage) {
    enum { kr = 0, eng = 1, jp = 2, chi = 3, rus = 4, tai = 5, ger = 6 };
    const struct {
        int lang;
        long long count;
        bool singular;
    } cases[] = {{eng, 1, true},    {eng, 0, false}, {eng, 2, false}, {eng, 21, false}, {ger, 1, true},
                 {ger, 11, false},  {rus, 1, true},  {rus, 21, true}, {rus, 101, true}, {rus, 11, false},
                 {rus, 111, false}, {rus, 2, false}, {rus, 5, false}, {kr, 1, false},   {jp, 1, false},
                 {chi, 1, false},   {tai, 1, false}};
    for (const auto& c : cases)
        EXPECT_EQ(shelllang::TakesSingular(c.lang, c.count), c.singular) << c.lang << " " << c.count;
}

class CountWordLobby : public flowtest::FlowTest, public ::testing::WithParamInterface<PhoneLanguage> {
protected:
    void SetUp() override {
        FlowTest::SetUp();
        engine::DataAssets::SetRoot(GAME_DATA_DIR);
        engine::PlatformInfo::SetDeviceLanguage(static_cast<int>(GetParam()));
    }
};

TEST_P(CountWordLobby, OneWinAndTwoLossesReadAsTheLanguageSaysThem) {
    Enter("PlayMainState", StageCurrent::PlayMain);
    DataManager* hub = Enter("PlayMainState", StageCurrent::PlayMain);
    engine::Application::RunFrames(10);
    hub->savePlayerData->pvpIDPopupWindow = true;
    hub->savePlayerData->pvpWinNum = 1;
    hub->savePlayerData->pvpLoseNum = 2;
    auto* lobby = GameObject::FindObjectsOfType<BattleRatingExplainPopUpWIndow>(true).front();
    lobby->gameObject()->SetActive(true);
    engine::Application::RunFrames(2);
    const struct {
        const char* win;
        const char* lose;
        const char* oneDay;
    } expected = GetParam() == PhoneLanguage::English  ? decltype(expected){"1 Win", "2 Losses", " 1 day from now"}
                 : GetParam() == PhoneLanguage::German ? decltype(expected){"1 Sieg", "2 Niederlagen", " 1 Tag übrig"}
                                                       : decltype(expected){"1 승", "2 패", " 1일 남음"};
    EXPECT_EQ(lobby->topPvpWinText->text, expected.win);
    EXPECT_EQ(lobby->topPvpLoseText->text, expected.lose);
    // the last day but one of February 2024
    const std::string days = BattleEvnetEndTime::DaysLeftText(2024, 2, 28);
    EXPECT_EQ(days, hub->GetLocalStringData(78).word + expected.oneDay);
}

INSTANTIATE_TEST_SUITE_P(Languages, CountWordLobby,
                         ::testing::Values(PhoneLanguage::English, PhoneLanguage::German, PhoneLanguage::Korea));

} // namespace
