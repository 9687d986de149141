#pragma once

// The tutorials' step handshake as the handlers of the pointed actions see it. A tutorial step that waits
// for an action sets the hub's `tutorialNext`; the handler of that action calls its function here, which
// clears the flag when the running step (`tutoriaCurIdx`) is one it serves and the chapter is not done.
// Handlers only clear the flag; the tutorial itself advances.
namespace tutorialhandshake {

// Clears `tutorialNext` when it is set and the running step is _step; true when it cleared it.
bool ClearStep(int _step);

// The main screen's right-side fold-out button.
void RightButton();
// The main screen's left-side fold button (the automatic features).
void LeftButton();
// The map-quest tab opened, and a quest row of it pressed.
void MapQuestTabOpen();
void MapQuestRowPressed();
// The era-upgrade popup: shown (step 0), its bottom button pressed (step 1), hidden (step 2).
void EraPopup(int _step);
// The relic tab opened, and a relic drawn (paid or not).
void RelicTabOpen();
void RelicDrawn();

} // namespace tutorialhandshake
