#pragma once
#include <string>
#include "../objects/attach/AttachFixture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "save/OrvantaInfoData.h"
#include "save/SavePlayerData.h"
#include "tutorial/TutorialMainState.h"
#include "tutorial/TutorialPlayBattle.h"

namespace tutorialtest {

// A booted main or battle field with the tutorial's behaviour and plain screen markers for every step.
class TutorialTest : public attachtest::AttachTest {
protected:
    static TutorialTap* Marker(const std::string& _name) {
        auto* root = new engine::GameObject(_name);
        root->SetActive(false);
        root->AddComponent<engine::Canvas>()->renderMode = engine::RenderMode::ScreenSpaceOverlay;
        new engine::GameObject("Hand", root);
        new engine::GameObject("Hint", root);
        new engine::GameObject("Text", root->transform()->Find("Hint")->gameObject());
        root->transform()->Find("Hand")->gameObject()->AddComponent<TapOutline>();
        root->transform()->Find("Hint")->gameObject()->AddComponent<engine::Image>();
        root->transform()->Find("Hint/Text")->gameObject()->AddComponent<engine::Text>();
        return root->AddComponent<TutorialTap>();
    }
    static void Fill(tutorialchapter::MarkerList& _list, const std::string& _name, int _count) {
        for (int i = 0; i < _count; ++i)
            _list.emplace_back(Marker(_name + std::to_string(i)));
    }

    // The main screen's tutorial, started as the screen comes up. Every chapter has its markers.
    TutorialMainState* MainTutorial() {
        auto* o = new engine::GameObject("TutorialMainState");
        o->SetActive(false);
        auto* t = o->AddComponent<TutorialMainState>();
        for (int ch = 0; ch < TutorialMainState::kChapterCount; ++ch)
            Fill(t->Markers(ch), "M" + std::to_string(ch) + "_", TutorialMainState::StepCount(ch));
        t->SkipBtnOjbect = new engine::GameObject("Skip");
        o->SetActive(true);
        return t;
    }
    TutorialPlayBattle* BattleTutorial() {
        auto* o = new engine::GameObject("TutorialPlayBattle");
        o->SetActive(false);
        auto* t = o->AddComponent<TutorialPlayBattle>();
        const int steps[] = {1, 2, 1, 1};
        for (int ch = 0; ch < TutorialPlayBattle::kChapterCount; ++ch)
            Fill(t->Markers(ch), "B" + std::to_string(ch) + "_", steps[ch]);
        o->SetActive(true);
        return t;
    }

    static SavePlayerData& Rec() { return *DataManager::Instance()->savePlayerData; }
    static DataManager& H() { return *DataManager::Instance(); }
    static bool ShownAt(tutorialchapter::MarkerList& _list, int _i) {
        return tutorialchapter::Shown(tutorialchapter::Marker(_list, _i));
    }
    static std::string TextOf(tutorialchapter::MarkerList& _list, int _i) {
        return tutorialchapter::Marker(_list, _i)->tapTextChild->text;
    }
    // The opening chapters 0 to _n - 1 done (with the battle chapters they wait for).
    static void OpeningDone(int _n) {
        SavePlayerData& r = Rec();
        bool* flags[] = {&r.tutorialMainStart, &r.tutorialMainUpgrade, &r.tutorialMainOrvatna, &r.tutorialMainItem,
                         &r.tutorialMainOrvatnaWindowOpen};
        for (int i = 0; i < _n; ++i)
            *flags[i] = true;
        r.tutorialBattleStart = r.tutorialBattleItem = true;
    }
    // The number of Stone soldiers owned, all of kind 0.
    static void OwnStone(int _n) {
        for (int k = 0; k < 24; ++k)
            if (auto rec = H().GetOrvantaCharactorList(k, Orvanta::Stone)) rec->num = k == 0 ? _n : 0;
    }
    static void Frames(int _n) { engine::Application::RunFrames(_n); }
    // Whole passes of the main-screen routine: the opening chain runs once in eight frames (a frame
    // before it, one after the milestone pair, one after each of six feature chapters).
    static void Passes(int _n) { Frames(8 * _n); }
    // The normal-battle stage number: the waves of the current era's record.
    static void Stage(int _waves) {
        auto era = H().GetOrvantaCurData();
        era->stageFirstNum = (_waves - 1) / 10 + 1;
        era->stageLastNum = (_waves - 1) % 10 + 1;
    }
};

} // namespace tutorialtest
