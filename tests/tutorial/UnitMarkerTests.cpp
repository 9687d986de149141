// The marker the tutorial puts on a soldier: its touch point stays on the soldier, its hand stands beside it.
#include <gtest/gtest.h>
#include "../objects/attach/AttachFixture.h"
#include "content/art/Art.h"
#include "engine/render/DrawList.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tutorial/TutorialChapter.h"

namespace {

class UnitMarkerTest : public attachtest::AttachTest {};

// The most opaque pixel in a box of a picture (x0..x1, y0..y1 counted from the top, as painted).
int MaxAlpha(const engine::Sprite& _s, int _x0, int _y0, int _x1, int _y1) {
    const std::vector<uint8_t>& px = _s.Pixels();
    int top = 0;
    for (int y = _y0; y < _y1; ++y)
        for (int x = _x0; x < _x1; ++x)
            top = std::max<int>(top, px[(static_cast<size_t>(y) * _s.width + x) * 4 + 3]);
    return top;
}

// The marker's own square is the left 120 x 120 of its picture, centred a quarter unit (25 of its units) above
// the unit's feet; a first-kind soldier stands about 72 units tall and 60 wide there.
TEST(UnitMarkerArt, TheHandStandsBesideTheFigureAndTheRingLiesAtItsFeet) {
    for (int idx : {static_cast<int>(AttachObjectName::DoubleTap), static_cast<int>(AttachObjectName::ItemTap)}) {
        engine::SpritePtr s = content::AttachSprite(idx);
        ASSERT_TRUE(s);
        ASSERT_EQ(s->height, 120);
        ASSERT_EQ(s->width, 240) << "the picture reaches a square beyond the marker's rect";
        EXPECT_EQ(MaxAlpha(*s, 30, 0, 90, 78), 0) << idx << ": nothing over the figure's body";
        EXPECT_GT(MaxAlpha(*s, 96, 40, 170, 120), 200) << idx << ": the hand beside the figure";
        EXPECT_GT(MaxAlpha(*s, 40, 92, 80, 106), 150) << idx << ": the ring before the feet";
    }
}

TEST_F(UnitMarkerTest, TheMarkersPictureWidensRightwardWhileItsTouchPointStaysOnTheSoldier) {
    BootAttach(StageCurrent::PlayMain);
    const float s = DataManager::Instance()->screenselectScale;
    for (bool item : {false, true}) {
        ObjectControllor* u = Ally(3, 3);
        ASSERT_TRUE(u);
        tutorialchapter::AttachUnitMarker(u, item);
        engine::Transform* mark = u->transform()->Find("TutorialUnitTap");
        ASSERT_TRUE(mark) << item;
        const engine::Vector3 at = mark->position(), feet = u->transform()->position();
        EXPECT_NEAR(at.x, feet.x, 1e-4f) << item;
        EXPECT_NEAR(at.y, feet.y + 0.25f * s, 1e-4f) << item;
        auto* rect = mark->gameObject()->GetComponent<engine::RectTransform>();
        ASSERT_TRUE(rect);
        EXPECT_EQ(rect->sizeDelta, engine::Vector2(120, 120)) << "the touch lands where it always did";
        int widened = 0;
        for (engine::Image* image : mark->gameObject()->GetComponentsInChildren<engine::Image>(true)) {
            auto* own = image->gameObject()->GetComponent<engine::RectTransform>();
            ASSERT_TRUE(own);
            EXPECT_EQ(own->offsetMin(), engine::Vector2(0, 0)) << image->gameObject()->name;
            EXPECT_EQ(own->offsetMax(), engine::Vector2(120, 0)) << image->gameObject()->name;
            ++widened;
        }
        EXPECT_EQ(widened, 2) << "the hand and its outline";
    }
}

} // namespace
