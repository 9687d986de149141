#pragma once
#include <string>

// Tells the player about the save: on the title, that the record they had could not be loaded and
// where its file was kept; in the play scenes, in the notice window, that progress is not being saved
// while saves fail.
namespace savenotice {

// Starts watching the saves (idempotent; the title calls it).
void Install();
// The title's message, or "" when the record loaded (or the player has seen it this run).
std::string LostRecordText();
// Shows LostRecordText in a notice window on a canvas of its own in the current scene (once per run).
void ShowLostRecordOnTitle();
// The text of the notice shown while saves fail, in the game's language.
std::string NotSavingText();

} // namespace savenotice
