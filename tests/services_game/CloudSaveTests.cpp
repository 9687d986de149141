/*
 * Runs cloud saves and loads through the slot picker, against a service kept in the test's data
 * folder. A request opens the picker some frames later, a pick or a close answers it, and the
 * outcome comes back through a callback. A load that succeeds is the exception: it reloads the
 * main screen, so those tests watch the hub's loading flag instead. The later tests store a second
 * version of a slot and check which one is kept by its played time. Slots are shared state within
 * a test, so row numbers depend on what was saved before.
 */
#include <filesystem>
#include "GameServiceFixture.h"
#include "engine/storage/ByteStream.h"
#include "engine/storage/KeyValueStore.h"
#include "shell/OptionWindow.h"

namespace {

TEST_F(GameServiceTest, SaveThenLoadBringsTheRecordBackAndReloadsTheMainScreen) {
    SavePlayerData* record = hub->savePlayerData.get();
    // The coin is the value traced through the test: 12345 goes into the slot, 7 replaces it in
    // memory, and 12345 must come back.
    record->coin = "12345";
    record->playTime = 90;
    testsupport::LogCapture log;
    const std::string slot = SaveToNewSlot();
    ASSERT_EQ(slot.rfind("SaveGame_", 0), 0u) << slot;
    EXPECT_EQ(log.Count("클라우드 전송 시작"), 1);
    EXPECT_EQ(log.Count("저장 성공"), 1);
    EXPECT_TRUE(MessageShows(211));
    // The slot holds the stream alone and one tick of played time per save, whatever the minutes of play.
    const auto meta = engine::GameServices::ReadSlotMeta(slot);
    ASSERT_TRUE(meta);
    EXPECT_EQ(meta->playedTime, 1);
    EXPECT_EQ(meta->description.rfind("\n저장 진행시간 : ", 0), 0u);
    std::vector<bool> saved;
    // Row 0 is now the slot just made, so this save overwrites it, and its played time goes from 1
    // to 2.
    service->SaveGame([&](bool _ok) { saved.push_back(_ok); });
    Pick(0);
    ASSERT_EQ(RunToCallback(saved), std::optional<bool>(true));
    EXPECT_EQ(engine::GameServices::ReadSlotMeta(slot)->playedTime, 2);

    record->coin = "7";
    std::vector<bool> calls;
    service->LoadGameData([&](bool _ok) { calls.push_back(_ok); });
    Pick(0);
    // The flag has to be seen going up first. The test is already on the main screen, so the next
    // condition could hold before the reload had begun.
    ASSERT_TRUE(RunUntil([&] { return hub->isLoadingWait; }));
    ASSERT_TRUE(RunUntil([&] {
        return ActiveScene() == "PlayMainState" && hub->stageCurrent == StageCurrent::PlayMain && !hub->isLoadingWait;
    }));
    EXPECT_TRUE(calls.empty()) << "a load that succeeds reloads instead of calling back";
    // Read through the hub and not through the earlier pointer, because the reload may have put
    // another record object in place.
    EXPECT_EQ(hub->savePlayerData->coin, "12345");
    EXPECT_EQ(engine::KeyValueStore::Default().GetString("coinString"), "12345") << "stored before the screen came up";
}

TEST_F(GameServiceTest, TwoNewSlotsGetTwoNames) {
    const std::string first = SaveToNewSlot();
    const std::string second = SaveToNewSlot();
    // The helper returns the front of the slot list, so this also needs the newest slot to be
    // listed first; otherwise both names would be the first one.
    EXPECT_NE(first, second);
    EXPECT_EQ(engine::GameServices::ListSlots().size(), 2u);
    const int64_t now = GameServiceManager::FileTimeNow();
    // A file time counts from 1601: today is past 1.3e17 ticks.
    EXPECT_GT(now, 130000000000000000LL);
    // The nine characters of "SaveGame_" are cut off, and the rest is read as a file time, which
    // can't be later than now.
    EXPECT_GE(now, std::stoll(second.substr(9)));
}

// What a failed load leaves: the record as it was, the callback told of the failure, the message shown.
struct LoadFault {
    const char* name;
    std::vector<uint8_t> bytes;
    // Makes the service fail the read itself, whatever bytes the slot holds.
    bool readsFail;
};

TEST_F(GameServiceTest, DamagedEmptyAndUnreadableSlotsLeaveTheRecordUntouched) {
    SavePlayerData* record = hub->savePlayerData.get();
    record->coin = "555";
    const std::string good = SaveToNewSlot();
    const auto stream = engine::GameServices::ReadSlot(good);
    // More than 16 bytes means the half kept below has at least 8, so the truncated case stays
    // different from the empty one.
    ASSERT_TRUE(stream && stream->size() > 16);
    std::vector<uint8_t> cut(stream->begin(), stream->begin() + static_cast<long>(stream->size() / 2));
    // As long as the good stream, so the length alone doesn't give the damage away.
    std::vector<uint8_t> noise(stream->size(), 0xFF);
    for (const LoadFault& f : {LoadFault{"truncated", cut, false}, LoadFault{"noise", noise, false},
                               LoadFault{"empty", {}, false}, LoadFault{"read fails", *stream, true}}) {
        SCOPED_TRACE(f.name);
        // Every round rewrites the same slot, so it stays the only one and row 0 keeps pointing at
        // it.
        ASSERT_TRUE(engine::GameServices::WriteSlot(good, f.bytes));
        engine::GameServices::SetReadsFail(f.readsFail);
        // Differs from the 555 in the good stream, so a value taken over from the slot would show.
        record->coin = "999";
        std::vector<bool> calls;
        testsupport::LogCapture log;
        service->LoadGameData([&](bool _ok) { calls.push_back(_ok); });
        Pick(0);
        EXPECT_EQ(RunToCallback(calls), std::optional<bool>(false));
        EXPECT_EQ(record->coin, "999");
        EXPECT_TRUE(MessageShows(524));
        // Damaged or empty bytes are still read successfully and are refused afterwards, so only
        // the failing read logs this line.
        EXPECT_EQ(log.Count("클라우드 로딩 실패"), f.readsFail ? 1 : 0);
        EXPECT_EQ(ActiveScene(), "PlayMainState");
        EXPECT_FALSE(hub->isLoadingWait);
        // Switched off for the next round; the fixture's TearDown does it too, since a failed
        // ASSERT leaves the test before this line.
        engine::GameServices::SetReadsFail(false);
    }
}

TEST_F(GameServiceTest, CancelledPickersEndTheWait) {
    testsupport::LogCapture log;
    std::vector<bool> calls;
    service->SaveGame([&](bool _ok) { calls.push_back(_ok); });
    ASSERT_TRUE(RunUntil([this] { return service->picker && service->picker->isOpen(); }));
    service->picker->Close();
    // Checked without running a frame: closing the picker calls back at once.
    EXPECT_EQ(calls, std::vector<bool>{false});
    // A cancelled save logs nothing about saving, whereas the cancelled load below logs one
    // failure.
    EXPECT_TRUE(log.lines.empty() || !log.Any("저장"));

    calls.clear();
    service->LoadGameData([&](bool _ok) { calls.push_back(_ok); });
    ASSERT_TRUE(RunUntil([this] { return service->picker && service->picker->isOpen(); }));
    // An empty place of the load picker chooses nothing.
    service->picker->Choose(0);
    // The picker stays open after an empty choice, so the request is still pending until it is
    // closed.
    EXPECT_TRUE(calls.empty());
    service->picker->Close();
    EXPECT_EQ(calls, std::vector<bool>{false});
    EXPECT_EQ(log.Count("저장된 게임 선택 실패"), 1);
}

TEST_F(GameServiceTest, OptionWindowWaitPanelClosesWhenTheSaveEnds) {
    OptionWindow* option = nullptr;
    for (OptionWindow* w : engine::GameObject::FindObjectsOfType<OptionWindow>(true))
        option = w;
    ASSERT_NE(option, nullptr);
    option->gameObject()->SetActive(true);
    option->ButtonDown(static_cast<int>(OptionWindow::BtnType::CloudSave));
    EXPECT_TRUE(option->loadingWait->activeSelf());
    // With no slots yet, row 0 of the save picker is the empty place, and choosing it makes a new
    // slot.
    Pick(0);
    ASSERT_TRUE(RunUntil([&] { return !option->loadingWait->activeSelf(); }));
    EXPECT_TRUE(MessageShows(211));
    // A picker gone with its scene still ends the wait of whoever asked.
    option->ButtonDown(static_cast<int>(OptionWindow::BtnType::CloudLoad));
    ASSERT_TRUE(RunUntil([this] { return service->picker && service->picker->isOpen(); }));
    engine::GameObject::Destroy(service->picker->gameObject());
    // The destroyed picker gets one frame to go away and answer its request.
    engine::Application::RunFrame();
    EXPECT_FALSE(option->loadingWait->activeSelf());
}

TEST_F(GameServiceTest, ConflictKeepsTheLongerPlayedVersion) {
    const std::vector<uint8_t> mine{1, 2, 3}, theirs{4, 5, 6};
    struct Case {
        int64_t minePlayed, theirsPlayed;
        std::vector<uint8_t> kept;
    };
    // The larger played time wins: 200 beats 100, and 300 beats 200. On a tie at 200 the stored
    // version stays.
    for (const Case& c : {Case{100, 200, theirs}, Case{300, 200, mine}, Case{200, 200, mine}}) {
        ASSERT_TRUE(engine::GameServices::WriteSlot("slotA", mine, {"mine", c.minePlayed}));
        ASSERT_TRUE(engine::GameServices::WriteConflictingVersion("slotA", theirs, {"theirs", c.theirsPlayed}));
        // Stays empty until the callback runs, which keeps "not answered yet" apart from "answered
        // with false".
        std::optional<bool> opened;
        engine::GameServices::OpenSlot("slotA", [&](bool _ok) { opened = _ok; });
        ASSERT_TRUE(RunUntil([&] { return opened.has_value(); }));
        EXPECT_TRUE(*opened);
        EXPECT_EQ(engine::GameServices::ReadSlot("slotA"), c.kept) << c.minePlayed << " vs " << c.theirsPlayed;
        // Opening the slot settles the conflict for good, and the losing version doesn't turn into
        // a slot of its own.
        EXPECT_FALSE(engine::GameServices::HasConflictingVersion("slotA"));
        EXPECT_EQ(engine::GameServices::ListSlots().size(), 1u);
    }
}

TEST_F(GameServiceTest, TheMoreOftenSavedVersionFromAnotherDeviceWinsTheLoad) {
    SavePlayerData* record = hub->savePlayerData.get();
    struct Case {
        int64_t otherTicks;
        const char* loaded;
    } cases[] = {
        {5, "20"}, // saved more often there: that version comes back
        {1, "10"}, // saved less often (or as often): the stored version stays, whatever the minutes
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.otherTicks);
        for (const std::string& old : engine::GameServices::ListSlots())
            engine::GameServices::DeleteSlot(old);
        record->coin = "10";
        record->playTime = 30;
        const std::string slot = SaveToNewSlot();
        std::vector<bool> saved;
        // The second save brings the stored version to 2 ticks, so the other device wins with 5
        // and loses with 1.
        service->SaveGame([&](bool _ok) { saved.push_back(_ok); });
        Pick(0);
        ASSERT_EQ(RunToCallback(saved), std::optional<bool>(true));
        // another device, with more minutes of play, saved to the same slot
        record->coin = "20";
        record->playTime = 6000;
        engine::ByteWriter w;
        // Writes the changed record in the save format, so the rival version is a complete stream
        // that can be loaded.
        ASSERT_TRUE(record->BinaryDataSave(w));
        ASSERT_TRUE(engine::GameServices::WriteConflictingVersion(slot, w.bytes(), {"other", c.otherTicks}));
        // Neither 10 nor 20, so the value checked after the load must have come from one of the
        // two versions.
        record->coin = "1";
        service->LoadGameData([](bool) {});
        Pick(0);
        ASSERT_TRUE(RunUntil([&] { return hub->isLoadingWait; }));
        EXPECT_EQ(hub->savePlayerData->coin, c.loaded);
        ASSERT_TRUE(RunUntil([&] { return !hub->isLoadingWait; }));
        // Fetched again for the next round, because the reload may have replaced the record and
        // left the old pointer stale.
        record = hub->savePlayerData.get();
    }
}

} // namespace
