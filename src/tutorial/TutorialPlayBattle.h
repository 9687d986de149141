#pragma once
#include <cstdint>
#include "engine/core/Behaviour.h"
#include "engine/time/Routine.h"
#include "tutorial/TutorialChapter.h"

class SavePlayerData;

// The battle scene's tutorial: four short chapters (the first battles, a battle item, the boss challenge,
// the map quests), each shown once and remembered by its saved flag. Only the item chapter waits: for a
// press on a battle item socket.
class TutorialPlayBattle : public engine::Behaviour {
public:
    static constexpr int kChapterCount = 4;

    TutorialPlayBattle();

    tutorialchapter::MarkerList tutorialBattleStart, tutorialBattleItem, tutorialBattleBossStart,
        tutorialBattleMapQuestStart;
    int32_t mCurQuestIdx = -1;
    bool mIsStopQuest = false;

    void Start() override;
    void OnDisable() override;

    engine::Routine TutorialPlayBattleCol();
    void Clear();

    tutorialchapter::MarkerList& Markers(int _chapter);
    static bool SavePlayerData::*Flag(int _chapter);

private:
    // One pass: the first chapter not yet done, run when its condition holds.
    void Pass();
    // Shows the chapter's current marker when it is not shown, starting the chapter; false without a marker.
    bool StartChapter(int _chapter);
};
