// Summoning from the barracks and fever time: every summoned unit fills the fever counter, each full counter
// drops one of the letters F E V E R, and the letter that completes the set starts free summons.
#include <algorithm>
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/time/Time.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/util/Random.h"
#include "hub/DataManager.h"
#include "mainscreen/PlayStateManager.h"
#include "save/OrvantaInfoData.h"
#include "shell/RandJumpDestroyFever.h"

// Only the summon press obeys the pick block. Fever time calls NewChactor directly, so its free
// summons go on while the block after a merge runs.
void PlayStateManager::AddNewObject() {
    if (!mPickAble) return;
    NewChactor();
}

// Adds up to four units, limited by the free room. With a cap of 50, 48 units standing and 1 in
// stock, k is 2: a normal press places 1, fever time places 2 because it does not look at the
// stock. A full field returns before the sound.
void PlayStateManager::NewChactor() {
    DataManager* hub = DataManager::Instance();
    const int cap = hub->GetMaxCharactor();
    const int have = hub->GetHaveCharactor(hub->GetOrvanta());
    if (have >= cap) return;
    const int k = std::min(4, cap - have);
    if (k <= 0) return;
    if (hub->feverLetsPartyToNight) {
        hub->AddRandPosInitObject(k);
    } else {
        const int fromStock = std::min(k, hub->GetHaveBarracksCharactor());
        if (fromStock >= 1) hub->AddRandPosInitObject(fromStock);
    }
    // also when the barracks were empty: the press is heard
    hub->PlaySound(SoundName::NewCharactor);
}

// The slot is drawn from the whole set, so a letter already held can come again and changes
// nothing in the record. The letter counts as collected here, before its object exists, and
// whether it completes the set is settled before the delay too.
void PlayStateManager::CreateRandFever(float _startTime, engine::Vector2 _pos, bool _isSame, float _power,
                                       float _xPosScale, float _yPosScale) {
    DataManager* hub = DataManager::Instance();
    std::shared_ptr<OrvantaInfoData> rec = hub->GetOrvantaCurData();
    if (!rec) return;
    const int slot = engine::Random::Range(0, OrvantaInfoData::feverListNum);
    rec->FeverList[slot] = true;
    // a set completed while fever time runs starts no second one; the running fever clears it at its end
    const bool complete =
        !hub->feverPlaying && std::all_of(rec->FeverList.begin(), rec->FeverList.end(), [](bool _b) { return _b; });
    StartRoutine(DropFeverItem(slot, complete, _startTime, engine::Vector3(_pos.x, _pos.y, 0), _isSame, _power,
                               _xPosScale, _yPosScale));
}

engine::Routine PlayStateManager::DropFeverItem(int _selectFeverNum, bool _isFeverOk, float _startTime,
                                                engine::Vector3 _pos, bool _isSame, float _power, float _xPosScale,
                                                float _yPosScale) {
    co_await engine::Seconds(_startTime);
    // fever time that began during the wait makes the letter pointless
    if (DataManager::Instance()->feverLetsPartyToNight) co_return;
    // The slot number doubles as the template index, so a template list shorter than the set drops
    // no object for the slots beyond its end.
    if (_selectFeverNum < 0 || _selectFeverNum >= static_cast<int>(ferverObjectList.size())) co_return;
    engine::GameObject* o = engine::Templates::Build(ferverObjectList[_selectFeverNum]);
    if (!o) co_return;
    if (auto* letter = o->GetComponent<RandJumpDestroyFever>())
        letter->Set(_isFeverOk, _isSame, _power, _xPosScale, _yPosScale);
    // The drop point is added to the template's own position, so an offset built into the template
    // is kept.
    o->transform()->SetPosition(o->transform()->position() + _pos);
}

// Brings the icons in line with the current era's record; without a record they all go dark.
// Resetting the colour also undoes a fade that stopped halfway.
void PlayStateManager::FeverInit() {
    DataManager* hub = DataManager::Instance();
    hub->feverLetsPartyToNight = false;
    std::shared_ptr<OrvantaInfoData> rec = hub->GetOrvantaCurData();
    for (size_t i = 0; i < feverImgList.size(); ++i) {
        engine::Image* img = feverImgList[i].get();
        if (!img) continue;
        img->SetEnabled(rec && i < rec->FeverList.size() && rec->FeverList[i]);
        img->color = engine::Color::white();
    }
}

void PlayStateManager::FeverOn() { StartRoutine(FeverTimeCol(), "FeverTimeCol"); }

// Two flags mark the run. feverPlaying holds from the first step to the last and keeps a second
// run out; feverLetsPartyToNight follows a frame later, makes summons free and cancels letters
// still waiting to drop.
engine::Routine PlayStateManager::FeverTimeCol() {
    // one fever at a time: a second start while one runs is dropped
    if (DataManager::Instance()->feverPlaying) co_return;
    DataManager::Instance()->feverPlaying = true;
    co_await engine::NextFrame();
    DataManager::Instance()->feverLetsPartyToNight = true;
    // The upper bound is exclusive, so the length is a whole number from 15 to 20.
    const float duration = static_cast<float>(engine::Random::Range(15, 21));
    float elapsed = 0, blink = 0, summon = 0;
    bool shown = true;
    bool stopped = false;
    for (;;) {
        co_await engine::NextFrame();
        // This exit skips the flag and tween clean-up below, but the set is still emptied and the
        // icons still go dark.
        if (!DataManager::Instance()->gamePlaying) {
            stopped = true;
            break;
        }
        if (elapsed > duration) break;
        const float dt = engine::Time::deltaTime;
        elapsed += dt;
        blink += dt;
        summon += dt;
        // The timer restarts from zero rather than keeping the excess, so a frame summons at most
        // once. With frames of 0.15 s it fires at 0.3 s, not at 0.2 s.
        if (summon > 0.2f) {
            summon = 0;
            NewChactor();
        }
        // Each fade lasts as long as the interval, so the icons swing steadily between out and in,
        // starting with out.
        if (blink > 0.5f) {
            blink = 0;
            for (const engine::Ref<engine::Image>& img : feverImgList)
                if (img) engine::DOFade(img.get(), shown ? 0.0f : 1.0f, 0.5f);
            shown = !shown;
        }
    }
    DataManager* hub = DataManager::Instance();
    if (!stopped) {
        hub->feverLetsPartyToNight = false;
        // The fades must end before the colours are reset below, or a running one would go on
        // changing the icons.
        for (const engine::Ref<engine::Image>& img : feverImgList)
            if (img) engine::Tweens::Kill(img.get());
    }
    if (std::shared_ptr<OrvantaInfoData> rec = hub->GetOrvantaCurData()) rec->FeverList.fill(false);
    for (const engine::Ref<engine::Image>& img : feverImgList) {
        if (!img) continue;
        img->color = engine::Color::white();
        img->SetEnabled(false);
    }
    hub->feverPlaying = false;
}
