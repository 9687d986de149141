#pragma once

// Keeps the player's progress on disk between the scene changes: the record is saved after thirty
// seconds of play and at the end of the frame in which something was bought. The store writes only
// the rows that changed, so a save that finds nothing new costs next to nothing.
namespace autosave {

constexpr float kPeriodSeconds = 30.0f;

// Starts the saves (idempotent).
void Install();
// Something was paid for: the record is saved at the end of this frame.
void SaveSoon();

} // namespace autosave
