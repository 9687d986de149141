#pragma once

class DPSContentController;

// Builds the damage board over the battle HUD: its opener, its panel with the three top rows and a scrolling list
// for ranks 4 on, and a close button. The panel starts closed.
DPSContentController* BuildDamageBoard();
