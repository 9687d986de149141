/*
 * Runs the hub in its play state and checks what a wallet change sets off. A change raises
 * walletChanged, a HUD that has been through Init redraws in answer, and destroying the HUD's
 * object takes its listener off again. The remaining tests cover the screen points a HUD keeps for
 * its counters, their conversion to world points through the main camera, and the font key that
 * texts receive for a language. Enter comes first wherever a hub is needed, because it hands out
 * the hub pointer.
 */
#include <functional>
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Text.h"
#include "hub/flow/FlowFixture.h"
#include "shell/HeadsUpDisplay.h"

using engine::BigInt;
using flowtest::FlowTest;

namespace {

// A HUD that counts its redraws.
class CountingHud : public HeadsUpDisplay {
public:
    // The override below leaves out the base drawing, so a redraw only moves this count and needs
    // no texts on the HUD.
    int draws = 0;
    void UpdateUI() override { ++draws; }
};

TEST_F(FlowTest, EveryWalletChangeRaisesTheSignalRefusedOnesToo) {
    DataManager* hub = Enter("PlayMainState", StageCurrent::PlayMain);
    int raised = 0;
    auto link = hub->walletChanged.Connect([&] { ++raised; });
    struct Case {
        const char* what;
        // The changes run in order on one hub, so the spend of 2 can draw on the 7 Dia set one
        // step earlier.
        std::function<void()> change;
    } cases[] = {
        {"add", [&] { hub->AddGoldDiaStone(ItemKind::Coin, BigInt(5)); }},
        {"set", [&] { hub->SetGoldDiaStone(ItemKind::Dia, BigInt(7)); }},
        {"spend", [&] { hub->UseGoldDiaStone(ItemKind::Dia, BigInt(2)); }},
        {"refused spend", [&] { hub->UseGoldDiaStone(ItemKind::Dia, BigInt(-1)); }},
        {"battle item", [&] { hub->AddItem(UseItemKind::Potion25, 1); }},
        {"owned item", [&] { hub->UseItem(HaveItemKind::OrvantaPieceStone, 1); }},
    };
    for (const Case& c : cases) {
        // Counting from just before each change pins one raise to each; a total alone would let a
        // double raise hide a missing one.
        const int before = raised;
        c.change();
        EXPECT_EQ(raised, before + 1) << c.what;
    }
}

TEST_F(FlowTest, TheHudRedrawsOnWalletChangesUntilItIsGone) {
    DataManager* hub = Enter("PlayMainState", StageCurrent::PlayMain);
    auto* obj = new engine::GameObject("hud");
    auto* hud = obj->AddComponent<CountingHud>();
    hud->Init();
    EXPECT_EQ(hud->draws, 1); // its first drawing
    hub->AddGoldDiaStone(ItemKind::Stone, BigInt(1));
    EXPECT_EQ(hud->draws, 2);
    // Compared as a difference, because the hub may have listeners besides this HUD.
    const size_t listeners = hub->walletChanged.listenerCount();
    engine::GameObject::Destroy(obj);
    // Destruction gets one frame to take effect before the listeners are counted.
    engine::Application::RunFrames(1);
    EXPECT_EQ(hub->walletChanged.listenerCount(), listeners - 1);
    hub->AddGoldDiaStone(ItemKind::Stone, BigInt(1)); // reaches no destroyed HUD
}

TEST_F(FlowTest, TheHudPublishesWhereEachCounterStands) {
    DataManager* hub = Enter("PlayMainState", StageCurrent::PlayMain);
    auto* hud = (new engine::GameObject("hud"))->AddComponent<CountingHud>();
    EXPECT_FALSE(hud->CounterScreenPosition(ItemKind::Coin));
    hud->PublishCounter(ItemKind::Coin, engine::Vector2(100, 650));
    hud->PublishCounter(static_cast<ItemKind>(7), engine::Vector2(1, 1)); // no such counter: ignored
    ASSERT_TRUE(hud->CounterScreenPosition(ItemKind::Coin));
    EXPECT_EQ(hud->CounterScreenPosition(ItemKind::Coin)->x, 100);
    EXPECT_FALSE(hud->CounterScreenPosition(ItemKind::Dia));
    EXPECT_FALSE(hud->CounterScreenPosition(static_cast<ItemKind>(7)));
    // The world point is the camera's view of the screen point.
    ASSERT_TRUE(hub->mainCamera);
    // The second argument becomes the z of the result, while x and y come from the camera.
    const auto world = hud->CounterWorldPosition(ItemKind::Coin, 1);
    ASSERT_TRUE(world);
    const engine::Vector3 expect = hub->mainCamera->ScreenToWorldPoint(engine::Vector3(100, 650, 0));
    EXPECT_FLOAT_EQ(world->x, expect.x);
    EXPECT_FLOAT_EQ(world->y, expect.y);
    EXPECT_FLOAT_EQ(world->z, 1);
    hud->ClearCounters();
    EXPECT_FALSE(hud->CounterWorldPosition(ItemKind::Coin));
}

} // namespace

// The hub sets every text to the font of the language at each scene start: the HUD names both faces, so the
// change never fails, and the face follows the language.
TEST_F(FlowTest, EverySceneStartGivesTheTextsTheFaceOfTheLanguage) {
    struct Case {
        PhoneLanguage language;
        const char* key;
    } cases[] = {{PhoneLanguage::Korea, "kr"},    {PhoneLanguage::English, "eng"}, {PhoneLanguage::Japanese, "jp"},
                 {PhoneLanguage::Chinese, "chi"}, {PhoneLanguage::Russian, "rus"}, {PhoneLanguage::Thai, "tai"},
                 {PhoneLanguage::German, "ger"}};
    for (const Case& c : cases) {
        // Entering again and making a new label for each language keeps the previous round's font
        // key from passing the check.
        DataManager* hub = Enter("PlayMainState", StageCurrent::PlayMain);
        hub->phoneLanguage = c.language;
        auto* hud = (new engine::GameObject("hud"))->AddComponent<CountingHud>();
        hud->Init();
        // The HUD holds the face names, so the hub must have it before ChangeFont.
        hub->uiManager = hud;
        auto* label = (new engine::GameObject("label"))->AddComponent<engine::Text>();
        // An inactive text must get its font as well.
        label->gameObject()->SetActive(false);
        hub->ChangeFont();
        EXPECT_EQ(label->fontKey, c.key) << c.key;
        EXPECT_FALSE(hud->baminFont.empty() || hud->bagicFont.empty()) << c.key;
    }
}
