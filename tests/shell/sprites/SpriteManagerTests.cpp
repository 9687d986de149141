/*
 * Checks the picture lookups of SpriteManager: icons by unit kind, special icons and store
 * backgrounds by special index, and the lists that scene content fills in. The fixture names
 * hand-made sprites after era, list and index, so a lookup is checked by comparing names such as
 * "middle/special/11". The current era is read from the hub's save record, which the tests change
 * between lookups. The last two tests empty lists first and let FillSpriteManager provide the art,
 * which is painted when an era is first looked up. Log lines are collected because some failed
 * lookups are told apart by their text.
 */
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>
#include "content/art/Art.h"
#include "content/scenes/SceneAudio.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/util/Log.h"
#include "hub/DataManager.h"
#include "save/SavePlayerData.h"
#include "shell/SpriteManager.h"

namespace {

engine::SpritePtr Named(const std::string& _name) {
    auto s = std::make_shared<engine::Sprite>();
    s->name = _name;
    return s;
}

SpriteManager::SpriteList NamedList(const std::string& _prefix, int _count) {
    SpriteManager::SpriteList list;
    for (int i = 0; i < _count; ++i)
        list.push_back(Named(_prefix + std::to_string(i)));
    return list;
}

// A null sprite becomes "none", so a failed lookup shows as a wrong name in the test output
// instead of a null dereference.
std::string NameOf(const engine::SpritePtr& _s) { return _s ? _s->name : "none"; }

// A manager whose every picture is named after its list and index, in a hub of a chosen era.
class SpriteManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Application::Reset();
        engine::Log::SetEcho(false);
        mSink = engine::Log::AddSink([this](engine::Log::Level, const std::string& _l) { lines.push_back(_l); });
        hub = DataManager::Instance();
        hub->savePlayerData = std::make_unique<SavePlayerData>();
        auto* wd = new engine::GameObject("WD");
        sprites = wd->AddComponent<SpriteManager>();
        const char* eras[3] = {"stone", "middle", "modern"};
        // The list lengths differ per era, so a lookup that reads the wrong era's list also shows
        // up in the counts and at the upper bounds. The store and black lists are as long as the
        // special list, since one special index serves all three.
        const int icons[3] = {24, 28, 32}, specials[3] = {8, 12, 16};
        // Rows are eras and columns are icon, special, store and black. The fill loop and EmptyEra
        // depend on this order or on the rows.
        SpriteManager::SpriteList* all[3][4] = {
            {&sprites->stoneCharactorIconImgList, &sprites->stoneCharactorSpecialIconImgList,
             &sprites->stoneCharactorStoreBackGroundImgList, &sprites->stoneCharactorStoreBackGroundBlackImgList},
            {&sprites->middleCharactorIconImgList, &sprites->middleCharactorSpecialIconImgList,
             &sprites->middleCharactorStoreBackGroundImgList, &sprites->middleCharactorStoreBackGroundBlackImgList},
            {&sprites->modernCharactorIconImgList, &sprites->modernCharactorSpecialIconImgList,
             &sprites->modernCharactorStoreBackGroundImgList, &sprites->modernCharactorStoreBackGroundBlackImgList}};
        for (int e = 0; e < 3; ++e)
            for (int l = 0; l < 4; ++l)
                lists[e][l] = all[e][l];
        for (int e = 0; e < 3; ++e) {
            *lists[e][0] = NamedList(std::string(eras[e]) + "/icon/", icons[e]);
            *lists[e][1] = NamedList(std::string(eras[e]) + "/special/", specials[e]);
            *lists[e][2] = NamedList(std::string(eras[e]) + "/store/", specials[e]);
            *lists[e][3] = NamedList(std::string(eras[e]) + "/black/", specials[e]);
        }
    }
    // The log sink captures this fixture, so it has to be removed before the fixture is destroyed;
    // a later log line would otherwise write into a dead vector.
    void TearDown() override {
        engine::Application::Reset();
        engine::Log::RemoveSink(mSink);
        engine::Log::SetEcho(true);
    }
    // The era is stored as a plain number, which lets tests set values outside the three eras,
    // such as 9 or -1.
    void SetEra(int _era) { hub->savePlayerData->orvanta = _era; }
    void EmptyEra(int _era) {
        for (SpriteManager::SpriteList* list : lists[_era])
            list->clear();
    }
    bool HasLine(const std::string& _line) const {
        for (auto& l : lines)
            if (l == _line) return true;
        return false;
    }

    DataManager* hub = nullptr;
    SpriteManager* sprites = nullptr;
    // These point at members of the manager rather than at copies, so clearing a list through them
    // empties what the manager reads. They hold as long as the WD object lives.
    SpriteManager::SpriteList* lists[3][4] = {};
    std::vector<std::string> lines;

private:
    int mSink = 0;
};

TEST_F(SpriteManagerTest, IconOfAKindIsTheSpecialIconForSpecialKindsUnlessThePlainOneIsAsked) {
    struct Case {
        int era, kind;
        bool getDefault, special;
        const char* expect;
    };
    // The same kind maps differently per era: 16 is special index 2 in Stone but 0 in MiddleAges.
    // Special kinds need not be in one block either, as Stone has 10 and 16 but not 11. Asking for
    // the default changes the icon returned, not whether the kind counts as special.
    const Case cases[] = {
        {0, 15, false, false, "stone/icon/15"},    {0, 16, false, true, "stone/special/2"},
        {0, 10, false, true, "stone/special/0"},   {0, 23, false, true, "stone/special/7"},
        {0, 11, false, false, "stone/icon/11"},    {0, 10, true, true, "stone/icon/10"},
        {1, 15, false, false, "middle/icon/15"},   {1, 16, false, true, "middle/special/0"},
        {1, 27, false, true, "middle/special/11"}, {1, 27, true, true, "middle/icon/27"},
        {2, 20, false, true, "modern/special/4"},  {2, 31, false, true, "modern/special/15"},
        {2, 0, false, false, "modern/icon/0"},     {2, 20, true, true, "modern/icon/20"},
        {5, 16, false, true, "stone/special/2"}, // an era outside Stone to Modern reads the Stone lists
        {-1, 15, false, false, "stone/icon/15"},
    };
    for (const Case& c : cases) {
        SetEra(c.era);
        const std::string what = "era " + std::to_string(c.era) + " kind " + std::to_string(c.kind);
        EXPECT_EQ(NameOf(sprites->GetUpgradeIconImg(c.kind, c.getDefault)), c.expect) << what;
        EXPECT_EQ(sprites->IsSpecialCharactorIconImg(c.kind), c.special) << what;
        // The given-era form answers the same whatever the current era.
        SetEra(2 - (c.era >= 0 && c.era <= 2 ? c.era : 0));
        // Stone is asked for while Modern is current and the other way round, and the eras 5 and
        // -1 are asked for while Modern is current. A lookup that used the current era by mistake
        // would return names of the wrong era.
        EXPECT_EQ(NameOf(sprites->GetUpgradeIconImg(static_cast<Orvanta>(c.era), c.kind, c.getDefault)), c.expect)
            << what;
    }
}

TEST_F(SpriteManagerTest, CountsFollowTheCurrentEraLists) {
    const int icons[3] = {24, 28, 32}, specials[3] = {8, 12, 16};
    for (int era = 0; era < 3; ++era) {
        SetEra(era);
        EXPECT_EQ(sprites->GetCharactorListCount(), icons[era]);
        EXPECT_EQ(sprites->GetSpecialCharactorListCount(), specials[era]);
    }
    SetEra(9);
    // Era 9 falls back to the Stone lists, whose special list has 8 entries.
    EXPECT_EQ(sprites->GetSpecialCharactorListCount(), 8);
}

TEST_F(SpriteManagerTest, SpecialListsAreBoundedAndLogTheEraOrIndexLine) {
    SetEra(1);
    EXPECT_EQ(NameOf(sprites->GetSpecialIconImg(11)), "middle/special/11");
    EXPECT_EQ(NameOf(sprites->GetSpecialBackGroundImg(3)), "middle/store/3");
    EXPECT_EQ(NameOf(sprites->GetSpecialBackGroundBlackImg(3)), "middle/black/3");
    // Lookups within range must stay silent; otherwise the exact line comparisons below would mean
    // little.
    EXPECT_TRUE(lines.empty());

    struct Case {
        int era, idx;
        const char* iconLine;
        const char* blackLine;
    };
    // The first three rows use the first index past the end, which equals the list length: 8, 12
    // and 16. Unlike the icon lookup by kind, these lookups do not fall back to Stone for an
    // unknown era; they return nothing and log a line of their own, even for index 0.
    const Case cases[] = {
        {0, 8, "스페셜 아이콘 이미지 가져오기(석기) 인덱스 벗어남",
         "스페셜 아이콘 블랙 이미지 가져오기(석기) 인덱스 벗어남"},
        {1, 12, "스페셜 아이콘 이미지 가져오기(중세) 인덱스 벗어남",
         "스페셜 아이콘 블랙 이미지 가져오기(중세) 인덱스 벗어남"},
        {2, 16, "스페셜 아이콘 이미지 가져오기(현대) 인덱스 벗어남",
         "스페셜 아이콘 블랙 이미지 가져오기(현대) 인덱스 벗어남"},
        {2, -1, "스페셜 아이콘 이미지 가져오기(현대) 인덱스 벗어남",
         "스페셜 아이콘 블랙 이미지 가져오기(현대) 인덱스 벗어남"},
        {3, 0, "스페셜 아이콘 이미지 가져오기 에러!!", "스페셜 아이콘 블랙 이미지 가져오기 에러!!"},
        {-1, 0, "스페셜 아이콘 이미지 가져오기 에러!!", "스페셜 아이콘 블랙 이미지 가져오기 에러!!"},
    };
    for (const Case& c : cases) {
        SetEra(c.era);
        lines.clear();
        EXPECT_FALSE(sprites->GetSpecialIconImg(c.idx));
        EXPECT_FALSE(sprites->GetSpecialBackGroundImg(c.idx));
        // The special icon and the store background log the same text, so two failed calls leave
        // that line twice. The black background has its own text.
        EXPECT_EQ(lines, (std::vector<std::string>{c.iconLine, c.iconLine})) << c.era << " " << c.idx;
        lines.clear();
        EXPECT_FALSE(sprites->GetSpecialBackGroundBlackImg(c.idx));
        EXPECT_EQ(lines, std::vector<std::string>{c.blackLine}) << c.era << " " << c.idx;
    }
}

TEST_F(SpriteManagerTest, KindOutsideTheIconListGivesNothingInsteadOfReadingPastIt) {
    SetEra(0);
    // Stone has 24 icons, so 23 is the last valid kind and 24 the first one past the end.
    EXPECT_FALSE(sprites->GetUpgradeIconImg(24, false));
    EXPECT_FALSE(sprites->GetUpgradeIconImg(-3, true));
    EXPECT_FALSE(sprites->IsSpecialCharactorIconImg(24));
    EXPECT_EQ(lines.size(), 2u);
    // The shortened list no longer covers the special index of kind 25. The result must be null,
    // not the plain icon 25, which does exist in the 28 icons of this era.
    sprites->middleCharactorSpecialIconImgList.resize(5);
    EXPECT_FALSE(sprites->GetUpgradeIconImg(Orvanta::MiddleAges, 25, false));
}

TEST_F(SpriteManagerTest, SceneContentPaintsAnEraWhenItsFirstLookupComesAndKeepsListsFilledByHand) {
    EmptyEra(0);
    EmptyEra(2);
    // Filling does not paint yet: the Stone list is still empty right after the call, and the art
    // comes with the first lookup.
    content::FillSpriteManager(sprites);
    EXPECT_TRUE(sprites->stoneCharactorIconImgList.empty());
    SetEra(7); // outside the eras: the Stone lists
    // This count is the first lookup, so it must trigger the painting before it reads a size. Era
    // 7 resolves to Stone, and the painting has to follow the same fallback or the count would be
    // 0.
    EXPECT_EQ(sprites->GetSpecialCharactorListCount(), content::SpecialKindCount(Orvanta::Stone));
    EXPECT_EQ(sprites->stoneCharactorIconImgList.size(), static_cast<size_t>(content::AllyKindCount(Orvanta::Stone)));
    EXPECT_EQ(sprites->stoneCharactorIconImgList[3], content::UnitIcon(Orvanta::Stone, 3));
    // Modern was emptied too but has not been looked up, so it stays unpainted.
    EXPECT_TRUE(sprites->modernCharactorIconImgList.empty());
    // MiddleAges keeps the pictures it was given.
    EXPECT_EQ(NameOf(sprites->GetUpgradeIconImg(Orvanta::MiddleAges, 3, false)), "middle/icon/3");
}

TEST_F(SpriteManagerTest, SceneContentCoversEveryKindSpecialIndexTierAndEra) {
    for (int era = 0; era < 3; ++era)
        EmptyEra(era);
    content::FillSpriteManager(sprites);
    for (Orvanta era : {Orvanta::Stone, Orvanta::MiddleAges, Orvanta::Modern}) {
        SetEra(static_cast<int>(era));
        EXPECT_EQ(sprites->GetCharactorListCount(), content::AllyKindCount(era));
        EXPECT_EQ(sprites->GetSpecialCharactorListCount(), content::SpecialKindCount(era));
        for (int kind = 0; kind < content::AllyKindCount(era); ++kind) {
            ASSERT_TRUE(sprites->GetUpgradeIconImg(kind, true)) << kind;
            // A negative result means that the kind is not special, so the icon comparison is
            // skipped for it.
            const int special = SpriteManager::SpecialIndexOf(era, kind);
            // The manager's table and the art agree on which kinds are special.
            EXPECT_EQ(special, content::SpecialIndexOf(era, kind)) << kind;
            if (special >= 0) {
                // The sprite pointers are compared, so both routes have to hand out the same
                // picture object and not merely equal ones.
                EXPECT_EQ(sprites->GetUpgradeIconImg(kind, false), sprites->GetSpecialIconImg(special)) << kind;
            }
        }
        for (int idx = 0; idx < content::SpecialKindCount(era); ++idx) {
            auto normal = sprites->GetSpecialBackGroundImg(idx);
            auto dark = sprites->GetSpecialBackGroundBlackImg(idx);
            ASSERT_TRUE(normal && dark && sprites->GetSpecialIconImg(idx)) << idx;
            EXPECT_NE(normal, dark);
            // Different pointers could still hold the same image, so the pixels are compared as
            // well to prove that the dark variant looks different.
            EXPECT_NE(normal->pixels, dark->pixels) << idx;
        }
    }
    ASSERT_EQ(sprites->pvpSymbolList.size(), 7u);
    for (int tier = 0; tier < 7; ++tier)
        EXPECT_EQ(sprites->pvpSymbolList[static_cast<size_t>(tier)],
                  content::PvpTierPicture(static_cast<PvpRatingType>(tier)));
    // Two backgrounds serve the seven tiers' symbols, and they must be separate pictures.
    ASSERT_EQ(sprites->pvpSymbolBackGroundList.size(), 2u);
    EXPECT_NE(sprites->pvpSymbolBackGroundList[0], sprites->pvpSymbolBackGroundList[1]);
    ASSERT_EQ(sprites->citizenFrontBtnList.size(), 3u);
    ASSERT_EQ(sprites->citizenBackBtnList.size(), 3u);
    // The button lists are indexed by era, and the front and back of one era must not share a
    // picture.
    for (int era = 0; era < 3; ++era) {
        EXPECT_TRUE(sprites->citizenFrontBtnList[static_cast<size_t>(era)]);
        EXPECT_NE(sprites->citizenFrontBtnList[static_cast<size_t>(era)],
                  sprites->citizenBackBtnList[static_cast<size_t>(era)]);
    }
}

} // namespace
