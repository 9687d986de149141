// The store's tab strip holds more entries than it shows: whichever tab the store opens on, its entry is
// scrolled into view and highlighted.
#include <gtest/gtest.h>
#include <string>
#include "engine/core/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "hub/flow/FlowFixture.h"
#include "store/StoreControllerManager.h"
#include "store/StoreTopMenuContentController.h"

using engine::GameObject;

namespace {

class StoreStrip : public flowtest::FlowTest {
protected:
    void SetUp() override {
        FlowTest::SetUp();
        engine::Input::Uninstall();
        engine::EventSystem::Install();
    }
    void TearDown() override {
        engine::EventSystem::Reset();
        FlowTest::TearDown();
    }
    // Whether the entry shows whole inside the strip and wears the selected face.
    static std::string Shown(StoreTopMenuContentController* _menu, StoreTopMenuContent* _entry) {
        engine::RectTransform::ForceUpdateAll();
        const auto strip = _menu->gameObject()->GetComponent<engine::RectTransform>()->screenRect();
        const auto e = _entry->gameObject()->GetComponent<engine::RectTransform>()->screenRect();
        std::string why;
        if (e.x < strip.x - 0.5f || e.x + e.w > strip.x + strip.w + 0.5f)
            why += "outside the strip (" + std::to_string(e.x) + " of " + std::to_string(strip.x) + ".." +
                   std::to_string(strip.x + strip.w) + ") ";
        if (_entry->backGround->sprite != _menu->backgroundSelectImg) why += "not highlighted";
        return why;
    }
};

TEST_F(StoreStrip, TheOpenedTabsEntryIsScrolledIntoViewAndHighlighted) {
    Enter("PlayMainState", StageCurrent::PlayMain);
    Enter("PlayMainState", StageCurrent::PlayMain);
    engine::Application::RunFrames(5);
    StoreControllerManager* store = nullptr;
    for (StoreControllerManager* s : GameObject::FindObjectsOfType<StoreControllerManager>(true))
        if (s->storeTopMenuContentController) store = s;
    ASSERT_NE(store, nullptr);
    StoreTopMenuContentController* menu = store->storeTopMenuContentController.get();
    StoreTopMenuContent* first = nullptr;
    StoreTopMenuContent* last = nullptr;
    for (auto& e : menu->list)
        if (e && e->gameObject()->activeSelf() && store->Tab(e->storeName)) {
            if (!first) first = e.get();
            last = e.get();
        }
    ASSERT_TRUE(first && last && first != last);

    // a tab far down the strip, opened from its own button elsewhere on the screen
    store->DownButton(last->storeName);
    engine::Application::RunFrames(3);
    EXPECT_EQ(Shown(menu, last), "") << "the last entry";
    EXPECT_NE(first->backGround->sprite, menu->backgroundSelectImg);

    // and back to the first one
    store->DownButton(first->storeName);
    engine::Application::RunFrames(3);
    EXPECT_EQ(Shown(menu, first), "") << "the first entry";
}

} // namespace
