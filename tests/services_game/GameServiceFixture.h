#pragma once
#include <optional>
#include <string>
#include <vector>
#include "engine/core/GameObject.h"
#include "engine/platform/GameServices.h"
#include "hub/flow/FlowFixture.h"
#include "services/GameServiceManager.h"
#include "services/GameServiceWindow.h"
#include "engine/ui/Text.h"
#include "shell/ExceptionWindow.h"
#include "shell/SceneController.h"
#include "support/LogCapture.h"

// The real game on the main screen with the stand-in service kept in the test's data folder.
class GameServiceTest : public flowtest::FlowTest {
protected:
    void SetUp() override {
        FlowTest::SetUp();
        engine::GameServices::Reset();
        hub = Enter("PlayMainState", StageCurrent::PlayMain);
        service = hub->gameServiceManager.get();
        ASSERT_NE(service, nullptr);
        ASSERT_TRUE(RunUntil([this] { return service->isLogin; }));
    }
    void TearDown() override {
        engine::GameServices::SetReadsFail(false);
        engine::GameServices::Reset();
        FlowTest::TearDown();
    }
    // Answers the open picker with the slot shown in _row (or the empty place there).
    void Pick(int _row) {
        ASSERT_TRUE(RunUntil([this] { return service->picker && service->picker->isOpen(); }));
        service->picker->Choose(_row);
    }
    // Runs a cloud save or load to its callback; nullopt when the callback never ran.
    std::optional<bool> RunToCallback(std::vector<bool>& _calls, int _frames = 120) {
        RunUntil([&] { return !_calls.empty(); }, _frames);
        if (_calls.empty()) return std::nullopt;
        return _calls.back();
    }
    bool MessageShows(int _textKey) const {
        ExceptionWindow* w = service->messageWindow();
        return w && w->gameObject()->activeSelf() && w->titleText &&
               w->titleText->text == hub->GetLocalStringData(_textKey).word;
    }
    // A new slot holding the record as it stands now.
    std::string SaveToNewSlot() {
        std::vector<bool> calls;
        service->SaveGame([&](bool _ok) { calls.push_back(_ok); });
        Pick(static_cast<int>(engine::GameServices::ListSlots().size()));
        EXPECT_EQ(RunToCallback(calls), std::optional<bool>(true));
        auto slots = engine::GameServices::ListSlots();
        return slots.empty() ? std::string() : slots.front();
    }

    DataManager* hub = nullptr;
    GameServiceManager* service = nullptr;
};

// A battle scene's controller that only records the enemy casts it is asked for.
class RecordingBattle : public SceneController {
public:
    [[nodiscard]] StageCurrent Stage() const override { return StageCurrent::PlayBattle; }
    void EnemyMagicUse(UseItemKind _magicName, engine::Vector2 _pos) override { casts.push_back({_magicName, _pos}); }
    struct Cast {
        UseItemKind magic;
        engine::Vector2 pos;
    };
    std::vector<Cast> casts;
};
