#pragma once

// One ally unit's HP, kept by the battle controller across respawns within a battle: a unit of the same
// model and index starts again with the HP its predecessor had. The constructor sets nothing.
class ObjectAllyBattleState {
public:
    int modelNum;
    int idx; // index among the units of that model
    double hp;
    double maxHp;
};
