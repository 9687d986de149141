// Labels fit their widgets: every text a built window shows, in every language, measured with the game's own
// font measurement at the widget's font size. Best fit would shrink a label that is too wide; this asks that
// none needs to. When a screen lands, add its labels to kFits (and its scene to the layout check below).
#include <gtest/gtest.h>
#include <cmath>
#include <map>
#include <string>
#include <utility>
#include <vector>
#include "engine/assets/DataAsset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Fonts.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "hub/TextTables.h"
#include "hub/flow/FlowFixture.h"
#include "shell/LanguageIndex.h"

namespace {

const char* kLangs[] = {"kr", "eng", "jp", "chi", "rus", "tai", "ger"};

// One label: where it stands (canvas / object path), which texts it shows, and the widget's text rect and
// font size. With a height the text may wrap; all its lines must then fit the rect's height as well.
struct Fit {
    const char* canvas;
    const char* path;
    const char* table; // "localFile" (keys = text numbers), another single-text table (keys = rows), or
                       // "languageName" (keys = language indexes, each in its own font)
    std::vector<int> keys;
    float width;
    int fontSize;
    float height = 0;
    bool titleFont = false; // the title's own font for languages other than Korean and English
};

// Rows 0 .. _n - 1 of a table, and the "New soldier" texts of all 84 soldier kinds.
std::vector<int> Keys(int _n) {
    std::vector<int> k;
    for (int i = 0; i < _n; ++i)
        k.push_back(i);
    return k;
}
std::vector<int> NewSoldierKeys() {
    std::vector<int> k;
    for (int i = 421; i <= 504; ++i)
        k.push_back(i);
    return k;
}

// Widget text rects: a button's label is its size minus 16 x 10, at 0.42 of its height.
const std::vector<Fit> kFits = {
    // title
    {"TitleCanvas", "TitleText", "localFile", {1}, 900, 40, 0, true},
    {"TitleCanvas", "PlayBtn/Text", "localFile", {3}, 544, 46},
    // options
    {"WindowCanvas", "OptionWindow/Panel/Title", "localFile", {4}, 600, 40},
    {"WindowCanvas", "OptionWindow/Panel/CloudSaveBtn/Text", "localFile", {208}, 314, 36},
    {"WindowCanvas", "OptionWindow/Panel/CloudLoadBtn/Text", "localFile", {209}, 314, 36},
    {"WindowCanvas", "OptionWindow/Panel/CouponBtn/Text", "localFile", {131}, 314, 36},
    {"WindowCanvas", "OptionWindow/Panel/LanguageBtn/Text", "languageName", {0, 1, 2, 3, 4, 5, 6}, 314, 36},
    {"WindowCanvas", "OptionWindow/Panel/LanguageCaption", "localFile", {135}, 330, 22},
    {"WindowCanvas", "OptionWindow/Panel/SoundCaption", "localFile", {136}, 200, 30},
    {"WindowCanvas", "OptionWindow/LoadingWait/Panel/LoadingText", "localFile", {206, 207}, 500, 32, 150},
    {"WindowCanvas", "OptionWindow/LocalPopupWindow/Panel/Title", "localFile", {135}, 600, 36},
    {"WindowCanvas", "OptionWindow/LocalPopupWindow/Panel/ApplyBtn/Text", "localFile", {31}, 244, 35},
    {"WindowCanvas",
     "OptionWindow/LocalPopupWindow/Panel/LanguageBtn0/Text",
     "languageName",
     {0, 1, 2, 3, 4, 5, 6},
     160,
     28},
    // exit
    {"WindowCanvas", "ExitPopup/Panel/Text", "localFile", {213}, 500, 34, 130},
    // the PvP lobby and its popups
    {"WindowCanvas",
     "BattleRatingExplainPopUpWIndow/LobbyContent/PvpNormalMatchBtn/Caption",
     "localFile",
     {182},
     300,
     30},
    {"WindowCanvas",
     "BattleRatingExplainPopUpWIndow/LobbyContent/PvpDoubleMatchBtn/Caption",
     "localFile",
     {118},
     300,
     30},
    {"WindowCanvas", "BattleRatingExplainPopUpWIndow/LobbyContent/TopPvpWinText", "localFile", {80, 549}, 196, 26},
    {"WindowCanvas", "BattleRatingExplainPopUpWIndow/LobbyContent/TopPvpLoseText", "localFile", {81, 550}, 196, 26},
    // the era popup's share panel
    {"WindowCanvas", "OrvantaUpgradePopUp/Panel/FriendBtnObject/Text", "localFile", {548}, 520, 26, 96},
    {"WindowCanvas", "BattleRatingExplainPopUpWIndow/PvpNameWritePopup/NameTitle", "localFile", {115}, 500, 34},
    {"WindowCanvas", "BattleRatingExplainPopUpWIndow/PvpNameWritePopup/NameField/Hint", "localFile", {116}, 460, 26},
    {"WindowCanvas", "BattleRatingExplainPopUpWIndow/PvpNameWritePopup/NameApplyBtn/Text", "localFile", {87}, 224, 35},
    {"WindowCanvas", "BattleRatingExplainPopUpWIndow/FindUserPopupWindow/SearchText", "localFile", {117}, 520, 30},
    {"WindowCanvas", "PvpSeasonRewardPopup/SeasonTitle", "localFile", {77}, 500, 36},
    {"WindowCanvas", "PvpSeasonRewardPopup/SeasonOkBtn/Text", "localFile", {87}, 204, 36},
    {"WindowCanvas", "ExitPopup/Panel/YesBtn/Text", "localFile", {85}, 224, 35},
    {"WindowCanvas", "ExitPopup/Panel/NoBtn/Text", "localFile", {86}, 224, 35},
    // message (one or two buttons) and notice
    {"WindowCanvas", "ExceptionWindow/Panel/OkBtn/Text", "localFile", {31, 83, 84, 87}, 224, 35},
    {"WindowCanvas", "ExceptionWindow/Panel/CancelBtn/Text", "localFile", {33, 84, 86}, 224, 35},
    {"WindowCanvas",
     "ExceptionWindow/Panel/TitleText",
     "localFile",
     {82, 119, 133, 225, 226, 266, 272, 522, 535},
     520,
     30,
     180},
    {"WindowCanvas", "NoticeWindow/Panel/OkBtn/Text", "localFile", {31, 84, 87}, 244, 35},
    {"WindowCanvas", "NoticeWindow/Panel/TitleText", "localFile", {210, 211, 212, 214, 224, 523, 524}, 480, 30, 150},
    // new-unit, new-relic and picture-book popups
    {"WindowCanvas",
     "RelicsCharactorPopupWindow/Frame/RelicsCharactorPopupWindowClose/Text",
     "localFile",
     {32},
     204,
     36},
    {"WindowCanvas",
     "RelicsCharactorPopupWindow/Frame/RelicObject/Caption",
     "localFile",
     {317, 318, 319, 320, 321, 322, 323, 324, 325, 326, 327, 328, 329, 330, 331, 332, 333, 334, 335, 336},
     500,
     30,
     96},
    {"WindowCanvas", "RelicsCharactorPopupWindow/Frame/CharactorObject/Caption", "localFile", NewSoldierKeys(), 500, 30,
     96},
    {"WindowCanvas", "CharactorBookPopupWindow/Frame/CharactorObject/Caption", "charactorNameModern", Keys(32), 500, 30,
     96},
    {"WindowCanvas", "CharactorBookPopupWindow/Frame/CharactorObject/Caption", "charactorNameMiddle", Keys(28), 500, 30,
     96},
    // loading tips scroll past on one line
    {"WindowCanvas",
     "TipPopup/TipText",
     "tipInfo",
     {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19},
     1800,
     30},
    // tutorial markers: their hints wrap on two lines, the skip button's label on one
    {"TutorialSkipCanvas", "TutorialSkipBtn/Text", "localFile", {221}, 284, 22},
    {"TutorialCanvas", "TutorialMainStart1/Hint/Text", "localFile", {222, 223}, 320, 22, 76},
    {"TutorialCanvas",
     "TutorialMainOrvatna0/Hint/Text",
     "localFile",
     {505, 506, 507, 508, 509, 510, 511, 512, 513, 514, 515, 516, 517},
     320,
     22,
     76},
    {"TutorialCanvas", "TutorialMainUpgrade1/Hint/Text", "localFile", {220}, 216, 22, 76},
    // battle HUD
    {"BattleHudCanvas", "StageText", "localFile", {36, 38, 140}, 336, 28, 84},
    {"BattleHudCanvas", "BattleStageNumView/StageBanner/StageRoot/StageWord/StageWordText", "localFile", {35}, 190, 40},
    {"BattleHudCanvas", "HeroGrid/HeroCell1/HeroAutoBtn1/HeroAutoText1", "localFile", {66}, 60, 18},
    {"BattleHudCanvas", "DpsRecordTile/Title", "localFile", {107}, 92, 15, 56},
    // the main screen's locked PvP entry
    {"HudCanvas", "PvpMainBtn/PvpLoadingText", "localFile", {55}, 92, 20},
    // battle result popups
    {"ResultPopupCanvas", "BossModeWinPopUp/BossTitle", "localFile", {38}, 680, 44},
    {"ResultPopupCanvas", "BossModeWinPopUp/BossKillCaption", "localFile", {139}, 320, 26},
    {"ResultPopupCanvas", "BossModeWinPopUp/BossOkBtn/Text", "localFile", {31}, 264, 32},
    {"ResultPopupCanvas", "BossModeWinPopUp/BossVideoBtn/Text", "localFile", {129}, 264, 32},
    {"ResultPopupCanvas", "WinLosePopUp/WinView/WinTitle1", "localFile", {112}, 680, 26},
    {"ResultPopupCanvas", "WinLosePopUp/WinView/WinTitle2", "localFile", {111}, 680, 44},
    {"ResultPopupCanvas", "WinLosePopUp/WinView/WinOkBtn/Text", "localFile", {31}, 264, 32},
    {"ResultPopupCanvas", "WinLosePopUp/WinView/WinVideoBtn/Text", "localFile", {129}, 264, 32},
    {"ResultPopupCanvas", "WinLosePopUp/LoseView/LoseTitle1", "localFile", {114}, 680, 26},
    {"ResultPopupCanvas", "WinLosePopUp/LoseView/LoseTitle2", "localFile", {113}, 680, 44},
    {"ResultPopupCanvas", "WinLosePopUp/LoseView/LoseVideoBtn/Text", "localFile", {130}, 264, 32},
    {"ResultPopupCanvas", "QuestWinLosePopup/QuestWinView/QuestWinTitle", "localFile", {147}, 680, 44},
    {"ResultPopupCanvas", "QuestWinLosePopup/QuestWinView/QuestRewardCaption", "localFile", {146}, 680, 24},
    {"ResultPopupCanvas",
     "QuestWinLosePopup/QuestWinView/QuestWinExplain",
     "localFile",
     {227, 228, 229, 230, 231, 232, 233, 234, 235, 236, 237, 238, 239, 240, 241, 242, 243,
      244, 245, 246, 247, 248, 249, 250, 251, 252, 253, 254, 255, 256, 257, 258, 259, 260},
     648,
     24,
     100},
    {"ResultPopupCanvas", "QuestWinLosePopup/QuestWinView/QuestWinVideoBtn/Text", "localFile", {263}, 264, 32},
    {"ResultPopupCanvas", "QuestWinLosePopup/QuestLoseView/QuestLoseTitle", "localFile", {150}, 680, 44},
    {"ResultPopupCanvas", "QuestWinLosePopup/QuestLoseView/QuestLoseExplain", "localFile", {262}, 648, 24, 180},
    {"ResultPopupCanvas", "QuestWinLosePopup/QuestLoseView/QuestLoseVideoBtn/Text", "localFile", {264}, 264, 32},
    // the store's tab captions, left of the badge in each entry's top-right corner (entry = StoreName value)
    {"StoreCanvas",
     "StoreControllerManager/StoreMainRect/StoreMenuStrip/StoreMenuContent/StoreMenu0/Label",
     "localFile",
     {16},
     128,
     18,
     56},
    {"StoreCanvas",
     "StoreControllerManager/StoreMainRect/StoreMenuStrip/StoreMenuContent/StoreMenu1/Label",
     "localFile",
     {17},
     128,
     18,
     56},
    {"StoreCanvas",
     "StoreControllerManager/StoreMainRect/StoreMenuStrip/StoreMenuContent/StoreMenu4/Label",
     "localFile",
     {18},
     128,
     18,
     56},
    {"StoreCanvas",
     "StoreControllerManager/StoreMainRect/StoreMenuStrip/StoreMenuContent/StoreMenu6/Label",
     "localFile",
     {543},
     128,
     18,
     56},
    {"StoreCanvas",
     "StoreControllerManager/StoreMainRect/StoreMenuStrip/StoreMenuContent/StoreMenu7/Label",
     "localFile",
     {544},
     128,
     18,
     56},
    {"StoreCanvas",
     "StoreControllerManager/StoreMainRect/StoreMenuStrip/StoreMenuContent/StoreMenu2/Label",
     "localFile",
     {21},
     128,
     18,
     56},
    {"StoreCanvas",
     "StoreControllerManager/StoreMainRect/StoreMenuStrip/StoreMenuContent/StoreMenu3/Label",
     "localFile",
     {22},
     128,
     18,
     56},
    {"StoreCanvas",
     "StoreControllerManager/StoreMainRect/StoreMenuStrip/StoreMenuContent/StoreMenu5/Label",
     "localFile",
     {23},
     128,
     18,
     56},
    {"StoreCanvas",
     "StoreControllerManager/StoreMainRect/StoreMenuStrip/StoreMenuContent/StoreMenu13/Label",
     "localFile",
     {24},
     128,
     18,
     56},
    {"StoreCanvas",
     "StoreControllerManager/StoreMainRect/StoreMenuStrip/StoreMenuContent/StoreMenu14/Label",
     "localFile",
     {25},
     128,
     18,
     56},
    {"StoreCanvas",
     "StoreControllerManager/StoreMainRect/StoreMenuStrip/StoreMenuContent/StoreMenu15/Label",
     "localFile",
     {26},
     128,
     18,
     56},
    {"StoreCanvas",
     "StoreControllerManager/StoreMainRect/StoreMenuStrip/StoreMenuContent/StoreMenu16/Label",
     "localFile",
     {27},
     128,
     18,
     56},
    {"StoreCanvas",
     "StoreControllerManager/StoreMainRect/StoreMenuStrip/StoreMenuContent/StoreMenu10/Label",
     "localFile",
     {545},
     128,
     18,
     56},
    {"StoreCanvas",
     "StoreControllerManager/StoreMainRect/StoreMenuStrip/StoreMenuContent/StoreMenu17/Label",
     "localFile",
     {29},
     128,
     18,
     56},
    {"StoreCanvas",
     "StoreControllerManager/StoreMainRect/StoreMenuStrip/StoreMenuContent/StoreMenu18/Label",
     "localFile",
     {547},
     128,
     18,
     56},
    {"StoreCanvas",
     "StoreControllerManager/StoreMainRect/StoreMenuStrip/StoreMenuContent/StoreMenu19/Label",
     "localFile",
     {546},
     128,
     18,
     56},
    {"StoreCanvas",
     "StoreControllerManager/StoreMainRect/StoreMenuStrip/StoreMenuContent/StoreMenu9/Label",
     "localFile",
     {30},
     128,
     18,
     56},
};

std::string Plain(std::string _s) {
    std::string out;
    for (char c : _s)
        if (c != '\r') out += c;
    return out;
}

class TextFit : public ::testing::Test {
protected:
    void SetUp() override { engine::DataAssets::SetRoot(GAME_DATA_DIR); }
    // The text shown for a key of a table in a language; localFile is read at key - 1 as the game does.
    std::string Word(const std::string& _table, int _key, int _lang) {
        if (_table == "languageName") return shelllang::LanguageName(_key);
        auto& rows = mCache[_table + "_" + kLangs[_lang]];
        if (rows.empty()) {
            auto loaded = engine::DataAssets::LoadTable<LocalStringData::Attribute>("Data/" + _table + "_" +
                                                                                    kLangs[_lang] + "Data");
            EXPECT_TRUE(loaded.has_value()) << _table << " " << kLangs[_lang];
            if (loaded) rows = *loaded;
        }
        const int row = _table == "localFile" ? std::max(0, _key - 1) : _key;
        if (row >= static_cast<int>(rows.size())) return "";
        return Plain(rows[static_cast<size_t>(row)].word);
    }
    std::map<std::string, std::vector<LocalStringData::Attribute>> mCache;
};

// What a label does not fit, or "" when it fits: too wide on one line, or too many wrapped lines.
std::string Misfit(const std::string& _text, const std::string& _font, const Fit& _f) {
    const float size = static_cast<float>(_f.fontSize);
    if (_f.height <= 0) {
        const float w = engine::Fonts::Measure(_text, _font, size).x;
        return w > _f.width + 0.5f ? std::to_string(static_cast<int>(std::ceil(w))) + " px wide" : "";
    }
    // In the languages that break only at spaces, a word wider than the line would be cut between letters.
    if (_font == "eng" || _font == "rus" || _font == "ger") {
        std::string word;
        for (size_t i = 0; i <= _text.size(); ++i) {
            if (i < _text.size() && _text[i] != ' ' && _text[i] != '\n') {
                word += _text[i];
                continue;
            }
            if (engine::Fonts::Measure(word, _font, size).x > _f.width + 0.5f) return "the word " + word + " is cut";
            word.clear();
        }
    }
    const size_t lines = engine::Fonts::WrapLines(_text, _font, size, _f.width).size();
    const float h = static_cast<float>(lines) * engine::Fonts::LineHeight(_font, size);
    return h > _f.height + 0.5f ? std::to_string(lines) + " lines, " + std::to_string(static_cast<int>(h)) + " px tall"
                                : "";
}

TEST_F(TextFit, EveryLabelOfTheBuiltWindowsFitsItsWidgetInEveryLanguage) {
    int measured = 0;
    for (const Fit& f : kFits)
        for (int lang = 0; lang < 7; ++lang)
            for (int key : f.keys) {
                const std::string text = Word(f.table, key, lang);
                ASSERT_FALSE(text.empty()) << f.table << " " << key << " " << kLangs[lang];
                std::string font = kLangs[lang];
                if (std::string(f.table) == "languageName") {
                    font = kLangs[key];
                } else if (f.titleFont && lang != 0 && lang != 1) {
                    font = "jp";
                }
                const std::string why = Misfit(text, font, f);
                EXPECT_EQ(why, "") << f.path << ": " << f.table << " " << key << " (" << kLangs[lang] << ") \"" << text
                                   << "\" does not fit " << f.width << " px at " << f.fontSize << " px";
                ++measured;
            }
    EXPECT_GT(measured, 500);
}

// The check must catch a label that is too long: a German caption of the old length on a 224 px button.
TEST_F(TextFit, ALabelWiderThanItsWidgetIsCaught) {
    const Fit button{"", "", "localFile", {}, 224, 35};
    EXPECT_NE(Misfit("Verschmelzen gesperrt", "ger", button), "");
    EXPECT_EQ(Misfit("Gesperrt", "ger", button), "");
    const Fit body{"", "", "localFile", {}, 300, 30, 80};
    EXPECT_NE(Misfit("Eins zwei drei vier fünf sechs sieben acht neun zehn elf zwölf", "ger", body), "");
    EXPECT_NE(Misfit("Donaudampfschifffahrtsgesellschaft", "ger", body), "");
}

// The table above holds the widgets as the windows build them: same rect width and font size.
class TextFitLayout : public flowtest::FlowTest {};

TEST_F(TextFitLayout, TheTableMatchesTheBuiltWidgets) {
    // In the order a player reaches them.
    const std::vector<std::pair<std::string, std::string>> kScenes = {{"TitleCanvas", "MainState"},
                                                                      {"WindowCanvas", "PlayMainState"},
                                                                      {"TutorialCanvas", "PlayMainState"},
                                                                      {"TutorialSkipCanvas", "PlayMainState"},
                                                                      {"HudCanvas", "PlayMainState"},
                                                                      {"BattleHudCanvas", "PlayBattleState"},
                                                                      {"ResultPopupCanvas", "PlayBattleState"},
                                                                      {"StoreCanvas", "PlayMainState"}};
    for (auto& [canvas, scene] : kScenes) {
        if (scene == "PlayBattleState")
            Enter(scene, StageCurrent::PlayBattle, GameMode::Bagic);
        else
            Enter(scene, scene == "MainState" ? StageCurrent::Main : StageCurrent::PlayMain);
        engine::GameObject* root = engine::GameObject::Find(canvas);
        ASSERT_NE(root, nullptr) << canvas;
        for (const Fit& f : kFits) {
            if (canvas != f.canvas) continue;
            engine::Transform* t = root->transform()->Find(f.path);
            ASSERT_NE(t, nullptr) << canvas << "/" << f.path;
            auto* text = t->gameObject()->GetComponent<engine::Text>();
            auto* rt = t->gameObject()->GetComponent<engine::RectTransform>();
            ASSERT_TRUE(text && rt) << f.path;
            EXPECT_FLOAT_EQ(rt->sizeDelta.x, f.width) << f.path;
            EXPECT_EQ(text->fontSize, f.fontSize) << f.path;
            if (f.height > 0) {
                EXPECT_FLOAT_EQ(rt->sizeDelta.y, f.height) << f.path;
            }
        }
    }
}

} // namespace
