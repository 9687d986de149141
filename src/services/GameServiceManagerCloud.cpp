// Cloud save and load of the player record through the service's saved-game slots.
#include <chrono>
#include <cstdint>
#include <cstdio>
#include "engine/core/GameObject.h"
#include "engine/platform/GameServices.h"
#include "engine/storage/ByteStream.h"
#include "engine/util/Clock.h"
#include "hub/DataManager.h"
#include "save/SavePlayerData.h"
#include "services/GameServiceManager.h"
#include "services/GameServiceWindow.h"
#include "shell/LoadingManager.h"

namespace {

// Carries the player record to and from the service's saved-game slots. A save goes from the
// picker, or straight from AutoSave, to OnSaveGameOpened, which turns the record into bytes,
// writes them with a raised played time and reports through OnSaveWritten. A load goes from the
// picker through OpenSavedGame to SavedGameDataLoad, which puts the bytes into the record and then
// changes the scene. Failures and cancelled choices end in Finish, which runs the callback kept in
// m_Callback. A load that starts a scene change ends without it, as the main screen is rebuilt
// instead.
DataManager* Hub() { return DataManager::IsAble() ? DataManager::Instance() : nullptr; }

std::string Word(int _key, const char* _fallback) {
    DataManager* hub = Hub();
    return hub ? hub->GetLocalStringData(_key).word : std::string(_fallback);
}

// 1601-01-01 to 1970-01-01 in 100-nanosecond ticks.
constexpr int64_t kFileTimeEpoch = 116444736000000000LL;

// The fixed pattern gives 19 characters, which fit the buffer with their end mark; snprintf would
// cut anything longer.
std::string LocalTimeText() {
    const engine::DateTime t = engine::Clock::LocalNow();
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", t.year, t.month, t.day, t.hour, t.minute, t.second);
    return buf;
}

} // namespace

// The clock counts from 1970, so its nanoseconds are divided into 100 ns ticks and the offset is
// added. One second after 1970 is 10,000,000 ticks, giving 116444736010000000.
int64_t GameServiceManager::FileTimeNow() {
    const auto since = std::chrono::system_clock::now().time_since_epoch();
    return kFileTimeEpoch + std::chrono::duration_cast<std::chrono::nanoseconds>(since).count() / 100;
}

std::string GameServiceManager::NewSlotName() {
    int64_t t = FileTimeNow();
    // Two new slots in the same tick still get two names.
    while (engine::GameServices::ReadSlot("SaveGame_" + std::to_string(t)))
        ++t;
    return "SaveGame_" + std::to_string(t);
}

// A slot without metadata, or with a played time of 0 or less, counts as 0, so its first save
// commits 1; a slot holding 41 gets 42. At INT64_MAX the value stays, because adding one would
// overflow.
int64_t GameServiceManager::NextPlayedTime(const std::string& _slot) {
    const auto meta = engine::GameServices::ReadSlotMeta(_slot);
    const int64_t now = meta && meta->playedTime > 0 ? meta->playedTime : 0;
    return now < INT64_MAX ? now + 1 : now;
}

void GameServiceManager::OpenPicker(const std::string& _title, bool _allowCreate,
                                    std::function<void(std::optional<std::string>)> _cb) {
    // A picker still open from an earlier request answers that request first.
    if (picker) picker->Close();
    picker = SavedGamePicker::Create(ScreenCanvas(), _title, _allowCreate, true, std::move(_cb));
}

void GameServiceManager::Finish(bool _ok) {
    // The callback may start another save or load, which replaces m_Callback.
    Callback cb = m_Callback;
    // Callers may pass no callback; calling an empty std::function would throw.
    if (cb) cb(_ok);
}

// --- save -----------------------------------------------------------------------------------------------------

void GameServiceManager::SaveGame(Callback _callback) {
    if (!ServiceStore()) return;
    Login();
    m_Callback = std::move(_callback);
    engine::Ref<GameServiceManager> self(this);
    OpenPicker(Word(208, "Cloud save"), true, [self](std::optional<std::string> _slot) {
        if (self) self->OnSaveGameSelected(std::move(_slot));
    });
}

// Skips the picker and uses one fixed slot, so each automatic save replaces the last. From
// OnSaveGameOpened on it is the same as a chosen save, result message included.
void GameServiceManager::AutoSave() {
    if (!ServiceStore()) return;
    Login();
    engine::Ref<GameServiceManager> self(this);
    engine::GameServices::OpenSlot("AutoSave", [self](bool _ok) {
        if (self) self->OnSaveGameOpened(_ok, "AutoSave");
    });
}

// Three answers are told apart: no value means nothing was chosen, an empty name asks for a new
// slot, and any other name is an existing slot to overwrite.
void GameServiceManager::OnSaveGameSelected(std::optional<std::string> _slot) {
    if (!_slot) {
        Finish(false);
        return;
    }
    const std::string name = _slot->empty() ? NewSlotName() : *_slot;
    engine::Ref<GameServiceManager> self(this);
    // name is captured by value, since the answer may come after this method has returned.
    engine::GameServices::OpenSlot(name, [self, name](bool _ok) {
        if (self) self->OnSaveGameOpened(_ok, name);
    });
}

void GameServiceManager::OnSaveGameOpened(bool _ok, const std::string& _slot) {
    if (!_ok) {
        ShowMessage(523, "Saving failed.");
        Finish(false);
        return;
    }
    Log("클라우드 전송 시작");
    DataManager* hub = Hub();
    SavePlayerData* record = hub ? hub->savePlayerData.get() : nullptr;
    // Runs before the bytes are taken, so whatever Save changes in the record is in the upload
    // too.
    if (record) record->Save();
    const auto bytes = ObjectToBytes();
    // No record, or one that could not be written out, ends like a failed write, and the slot
    // keeps its old content.
    if (!bytes) {
        OnSaveWritten(false);
        return;
    }
    // Every save adds one tick to the slot's played time: of two devices' versions, the more often saved wins.
    SaveGame(_slot, *bytes, NextPlayedTime(_slot));
}

// Returns bytes only when the whole record was written; a half-filled writer is dropped here and
// never reaches a slot.
std::optional<std::vector<uint8_t>> GameServiceManager::ObjectToBytes() {
    DataManager* hub = Hub();
    SavePlayerData* record = hub ? hub->savePlayerData.get() : nullptr;
    if (!record) return std::nullopt;
    engine::ByteWriter mem;
    if (!record->BinaryDataSave(mem)) return std::nullopt;
    return mem.Take();
}

void GameServiceManager::SaveGame(const std::string& _slot, const std::vector<uint8_t>& _bytes, int64_t _playedTime) {
    engine::GameServices::SlotMeta meta;
    meta.description = "\n저장 진행시간 : " + LocalTimeText();
    meta.playedTime = _playedTime;
    // The description and played time go in the same call as the bytes, so the slot's metadata
    // belongs to the data it describes.
    const bool ok = engine::GameServices::WriteSlot(_slot, _bytes, meta);
    OnSaveWritten(ok);
}

// The common end of a save once its slot is open, for good and bad results alike: log, message,
// then the callback.
void GameServiceManager::OnSaveWritten(bool _ok) {
    Log(_ok ? "저장 성공" : "저장 실패");
    if (_ok)
        ShowMessage(211, "Saved");
    else
        ShowMessage(523, "Saving failed.");
    Finish(_ok);
}

// --- load -----------------------------------------------------------------------------------------------------

void GameServiceManager::LoadGameData(Callback _callback) {
    if (!ServiceStore()) return;
    Login();
    m_Callback = std::move(_callback);
    engine::Ref<GameServiceManager> self(this);
    OpenPicker(Word(209, "Cloud load"), false, [self](std::optional<std::string> _slot) {
        if (self) self->OpenedLoadGameData(std::move(_slot));
    });
}

void GameServiceManager::OpenedLoadGameData(std::optional<std::string> _slot) {
    // A load cannot use a new slot, so an empty name counts as no choice. This end is only logged
    // and shows no message, as nothing was tried.
    if (_slot && !_slot->empty()) {
        OpenSavedGame(*_slot);
        return;
    }
    Log("저장된 게임 선택 실패");
    Finish(false);
}

void GameServiceManager::OpenSavedGame(const std::string& _fileName) {
    engine::Ref<GameServiceManager> self(this);
    engine::GameServices::OpenSlot(_fileName, [self, _fileName](bool _ok) {
        if (self) self->OnSavedGameOpened(_ok, _fileName);
    });
}

void GameServiceManager::OnSavedGameOpened(bool _ok, const std::string& _slot) {
    Login();
    if (!_ok) {
        ShowMessage(524, "Loading failed.");
        Finish(false);
        return;
    }
    const auto bytes = engine::GameServices::ReadSlot(_slot);
    // Whether the slot could be read travels apart from the bytes, so a slot that exists but is
    // empty still goes to BytesToObject and is judged there.
    SavedGameDataLoad(bytes.has_value(), bytes ? *bytes : std::vector<uint8_t>());
}

void GameServiceManager::SavedGameDataLoad(bool _ok, const std::vector<uint8_t>& _bytes) {
    if (!_ok) Log("클라우드 로딩 실패");
    // The order matters: BytesToObject changes the record on success, so it must not run when the
    // read failed.
    if (!_ok || !BytesToObject(_bytes)) {
        // The record is as it was; the player hears of it and the wait is over.
        ShowMessage(524, "Loading failed.");
        Finish(false);
        return;
    }
    DataManager* hub = Hub();
    LoadingManager* loading = hub ? hub->loadingManager.get() : nullptr;
    if (loading) {
        // The scene change saves the loaded record, reads it back and rebuilds the main screen from it.
        loading->LoadScene("PlayMainState");
        // LoadScene returns no result here; isLoadingWait tells whether the change is under way.
        // If it is, neither message nor callback follows. hub cannot be null at this point, since
        // loading came from it.
        if (hub->isLoadingWait) return;
    }
    // No scene change could start: keep the loaded record and end the wait here.
    if (hub && hub->savePlayerData) hub->savePlayerData->Save();
    ShowMessage(212, "Loaded");
    Finish(true);
}

bool GameServiceManager::BytesToObject(const std::vector<uint8_t>& _bytes) {
    DataManager* hub = Hub();
    SavePlayerData* record = hub ? hub->savePlayerData.get() : nullptr;
    if (!record) return false;
    // Read into a scratch copy and committed only when every check passes.
    const BinaryLoadResult result = record->BinaryDataLoad(_bytes);
    // Any result but Loaded counts as failure, so a kind added to the enum later is refused unless
    // it is handled here. The log gets only the size, not the content.
    if (result != BinaryLoadResult::Loaded) {
        Log("[Error] 클라우드 데이터를 읽지 못했습니다 (" + std::to_string(_bytes.size()) + " bytes)");
        return false;
    }
    return true;
}
