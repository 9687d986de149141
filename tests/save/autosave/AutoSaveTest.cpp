// Progress reaches the disk between scene changes, and a save that fails is always shown, in the
// scene that is up when it fails or in the one that comes up after a scene change.
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "hub/flow/FlowFixture.h"
#include "shell/AutoSave.h"
#include "shell/LoadingManager.h"
#include "shell/NoticeWindow.h"
#include "shell/SaveNotice.h"
#include "shell/SceneController.h"
#include "support/LogCapture.h"
#include <sqlite3.h>

namespace {

// A value as it stands in the file, read over a connection of its own.
std::string OnDisk(const std::filesystem::path& _folder, const std::string& _key) {
    sqlite3* db = nullptr;
    std::string v = "<missing>";
    if (sqlite3_open_v2((_folder / "save.db").c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* q = nullptr;
        sqlite3_prepare_v2(db, "SELECT value FROM kv WHERE key = ?1", -1, &q, nullptr);
        sqlite3_bind_text(q, 1, _key.c_str(), -1, SQLITE_STATIC);
        if (q && sqlite3_step(q) == SQLITE_ROW) v = reinterpret_cast<const char*>(sqlite3_column_text(q, 0));
        sqlite3_finalize(q);
    }
    sqlite3_close_v2(db);
    return v;
}

// Every connection opened from now on refuses to grow the file: a flush that needs room fails.
void FillTheDisk() {
    sqlite3_auto_extension(reinterpret_cast<void (*)()>(+[](sqlite3* _db, char**, const void*) {
        sqlite3_exec(_db, "PRAGMA max_page_count=1", nullptr, nullptr, nullptr);
        return SQLITE_OK;
    }));
}

class AutoSaveTest : public flowtest::FlowTest {
protected:
    void TearDown() override {
        sqlite3_reset_auto_extension();
        FlowTest::TearDown();
    }
    static int Seconds(float _s) { return static_cast<int>(_s / engine::Time::fixedStep) + 1; }
    // The shown notice's text in the current scene, or "".
    static std::string ShownNotice() {
        SceneController* c = Hub()->sceneController.get();
        NoticeWindow* w = c ? c->noticeWindow.get() : nullptr;
        if (!w || !w->gameObject()->activeInHierarchy() || !w->titleText) return "";
        return w->titleText->text;
    }
    bool Arrived(const std::string& _scene) {
        return RunUntil([&] { return ActiveScene() == _scene && !Hub()->isLoadingWait; }, 900);
    }
};

// A change made in play is on disk within thirty seconds, without a scene change.
TEST_F(AutoSaveTest, PlayIsWrittenWithinThirtySeconds) {
    Enter("PlayMainState", StageCurrent::PlayMain);
    engine::Application::RunFrames(5);
    Hub()->savePlayerData->coin = "777";
    engine::Application::RunFrames(Seconds(10));
    EXPECT_NE(OnDisk(store.path, "coinString"), "777") << "saved long before its time";
    engine::Application::RunFrames(Seconds(autosave::kPeriodSeconds - 10));
    EXPECT_EQ(OnDisk(store.path, "coinString"), "777");
}

// A purchase is on disk at the end of its frame.
TEST_F(AutoSaveTest, PurchaseIsWrittenAtOnce) {
    Enter("PlayMainState", StageCurrent::PlayMain);
    engine::Application::RunFrames(Seconds(autosave::kPeriodSeconds) + 5);
    Hub()->savePlayerData->coin = "100";
    ASSERT_TRUE(Hub()->UseGoldDiaStone(ItemKind::Coin, engine::BigInt(5)));
    engine::Application::RunFrame();
    EXPECT_EQ(OnDisk(store.path, "coinString"), "95");
    // A refused purchase saves nothing more.
    Hub()->savePlayerData->coin = "3";
    EXPECT_FALSE(Hub()->UseGoldDiaStone(ItemKind::Coin, engine::BigInt(5)));
    engine::Application::RunFrame();
    EXPECT_EQ(OnDisk(store.path, "coinString"), "95");
}

// Saves that fail at a scene change: the notice is shown in the scene that comes up, and the log
// says what failed, not that the store was never open.
TEST_F(AutoSaveTest, FailedSaveAtASceneChangeIsShownInTheNextScene) {
    Enter("PlayMainState", StageCurrent::PlayMain);
    engine::Application::RunFrames(5);
    ASSERT_TRUE(Hub()->loadingManager);
    // The next connection to the file cannot grow it.
    engine::KeyValueStore::CloseDefault();
    FillTheDisk();
    Hub()->savePlayerData->playerName = std::string(300000, 'n');
    Hub()->savePlayerData->coin = "5";
    ASSERT_EQ(ShownNotice(), "");
    testsupport::LogCapture log;
    Hub()->loadingManager->LoadScene("PlayBattleIncome");
    ASSERT_TRUE(Arrived("PlayBattleIncome"));
    engine::Application::RunFrames(3);
    EXPECT_GT(engine::KeyValueStore::Default().failedFlushes(), 0);
    EXPECT_EQ(ShownNotice(), savenotice::NotSavingText());
    EXPECT_EQ(log.CountHolding("the store is not open"), 0);
    EXPECT_EQ(log.CountHolding(": not an error"), 0);
    EXPECT_EQ(log.CountHolding("new-player values load"), 0) << "the record loaded whole from memory";
    EXPECT_EQ(Hub()->savePlayerData->coin, "5");
    // Saves keep failing: the next scene shows it too.
    Hub()->loadingManager->LoadScene("PlayMainState");
    ASSERT_TRUE(Arrived("PlayMainState"));
    engine::Application::RunFrames(3);
    EXPECT_EQ(ShownNotice(), savenotice::NotSavingText());
}

} // namespace
