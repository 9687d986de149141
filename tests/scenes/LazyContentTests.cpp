#include "hub/flow/FlowFixture.h"
#include <cstring>
#include "content/art/Art.h"
#include "content/sound/SoundBank.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "shell/SoundManager.h"
#include "shell/SoundPlay.h"
#include "shell/SpriteManager.h"

using engine::GameObject;
using flowtest::FlowTest;

namespace {

bool Painted(const engine::SpritePtr& _s) { return _s && !_s->paintLater; }

// A scene build makes only what its first frame shows: the sounds wait for their first play, the pictures of
// hidden looks for their first draw, and what is made then is what would have been made up front.
class LazyContentTest : public FlowTest {
protected:
    void SetUp() override {
        FlowTest::SetUp();
        content::SoundBank::Release();
        content::ClearArtCache();
    }
};

TEST_F(LazyContentTest, TheTitleMakesItsSoundsAndHiddenPicturesWhenFirstNeeded) {
    Enter("MainState", StageCurrent::Main);
    auto* wd = GameObject::FindWithTag("WD");
    ASSERT_NE(wd, nullptr);
    auto* sounds = wd->GetComponent<SoundManager>();
    ASSERT_NE(sounds, nullptr);
    ASSERT_EQ(sounds->list.size(), static_cast<size_t>(content::SoundBank::kEffectCount));
    for (auto& player : sounds->list) {
        ASSERT_TRUE(player && player->Sound);
        EXPECT_FALSE(player->Sound->isMade()) << player->Sound->name();
    }
    auto* sprites = wd->GetComponent<SpriteManager>();
    ASSERT_NE(sprites, nullptr);
    ASSERT_FALSE(sprites->citizenFrontBtnList.empty());
    ASSERT_FALSE(sprites->pvpSymbolList.empty());
    for (auto& s : sprites->citizenFrontBtnList)
        EXPECT_FALSE(Painted(s));
    for (auto& s : sprites->pvpSymbolList)
        EXPECT_FALSE(Painted(s));
    auto* play = GameObject::Find("PlayBtn");
    ASSERT_NE(play, nullptr);
    auto* button = play->GetComponent<engine::Button>();
    EXPECT_FALSE(Painted(button->spriteState.pressedSprite));
    EXPECT_FALSE(Painted(button->spriteState.disabledSprite));

    // The first play makes the clip; the same clip is handed out again.
    SoundPlay* win = sounds->list[0].get();
    win->PlaySound();
    EXPECT_TRUE(win->Sound->isMade());
    EXPECT_GT(win->Sound->frames(), 0);
    EXPECT_EQ(content::SoundBank::Effect(0), win->Sound);
    EXPECT_FALSE(sounds->list[1]->Sound->isMade());

    // A lazily painted picture reads what it states: its size, and every pixel of it.
    const engine::SpritePtr& tier = sprites->pvpSymbolList[0];
    const int w = tier->width, h = tier->height;
    EXPECT_EQ(tier->Pixels().size(), static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    EXPECT_TRUE(Painted(tier));
    EXPECT_EQ(content::PvpTierPicture(PvpRatingType::Bronze), tier);
}

// A picture that waits for its first draw and then reads exactly as the one painted at once.
void ExpectPaintedAsAtOnce(const engine::SpritePtr& _lazy, const engine::SpritePtr& _plain) {
    ASSERT_TRUE(_lazy && _plain);
    EXPECT_FALSE(Painted(_lazy)) << _plain->name;
    EXPECT_EQ(_lazy->name, _plain->name);
    EXPECT_EQ(_lazy->width, _plain->width) << _plain->name;
    EXPECT_EQ(_lazy->height, _plain->height) << _plain->name;
    EXPECT_EQ(_lazy->pivot.x, _plain->pivot.x) << _plain->name;
    EXPECT_EQ(_lazy->pivot.y, _plain->pivot.y) << _plain->name;
    EXPECT_EQ(_lazy->pixelsPerUnit, _plain->pixelsPerUnit) << _plain->name;
    EXPECT_TRUE(_lazy->Pixels() == _plain->Pixels()) << _plain->name;
    EXPECT_TRUE(Painted(_lazy));
}

// The main screen's menu icons and every named piece of the interface skin.
TEST_F(LazyContentTest, MenuIconsAndSkinPiecesArePaintedOnFirstDrawAsIfPaintedAtOnce) {
    using K = content::MainMenuIconKind;
    for (K kind : {K::MapQuest, K::QuestGift, K::PictureBook, K::ArrangeOn, K::ArrangeOff, K::TapHint, K::PigBurst}) {
        const engine::SpritePtr lazy = content::MainMenuIcon(kind);
        ExpectPaintedAsAtOnce(lazy, content::PaintMainMenuIcon(kind));
        EXPECT_EQ(content::MainMenuIcon(kind), lazy);
    }
    for (const std::string& name : content::UiSpriteNames()) {
        const engine::SpritePtr lazy = content::UiSprite(name);
        ExpectPaintedAsAtOnce(lazy, content::PaintUiSprite(name));
        EXPECT_EQ(content::UiSprite(name), lazy) << name;
    }
}

// A wide panel is painted narrow and widened: its ends are those of the same panel painted whole at the
// narrow width, and every middle column is that panel's middle column.
TEST_F(LazyContentTest, WidePanelsKeepTheirEndsAndRepeatTheirMiddle) {
    // 50 high: a corner radius of 10 at both widths, so 26 columns at each end and 53 painted whole.
    constexpr int kWide = 900, kNarrow = 53, kEnds = 26, kHigh = 50;
    for (auto style : {content::PanelStyle::Window, content::PanelStyle::Dark, content::PanelStyle::Paper}) {
        const auto& a = content::UiPanel(kWide, kHigh, style)->Pixels();
        const auto& b = content::UiPanel(kNarrow, kHigh, style)->Pixels();
        ASSERT_EQ(a.size(), size_t{kWide} * kHigh * 4);
        ASSERT_EQ(b.size(), size_t{kNarrow} * kHigh * 4);
        for (int y = 0; y < kHigh; ++y) {
            const uint8_t* row = &a[static_cast<size_t>(y) * kWide * 4];
            const uint8_t* ref = &b[static_cast<size_t>(y) * kNarrow * 4];
            ASSERT_EQ(0, std::memcmp(row, ref, kEnds * 4)) << "left end, row " << y;
            ASSERT_EQ(0, std::memcmp(row + (kWide - kEnds) * 4, ref + (kNarrow - kEnds) * 4, kEnds * 4))
                << "right end, row " << y;
            for (int x = kEnds; x < kWide - kEnds; ++x)
                ASSERT_EQ(0, std::memcmp(row + x * 4, ref + kEnds * 4, 4)) << "middle, row " << y << " column " << x;
        }
    }
}

} // namespace
