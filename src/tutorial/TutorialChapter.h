#pragma once
#include <vector>
#include "engine/core/Ref.h"
#include "tutorial/TutorialTap.h"

class DataManager;
class ObjectControllor;
class SavePlayerData;

// What the main-screen and battle tutorials share: a chapter's marker list and the step bookkeeping.
namespace tutorialchapter {

using MarkerList = std::vector<engine::Ref<TutorialTap>>;

// The hub and its record while both exist, else null.
DataManager* Hub();
SavePlayerData* Record();

// Element _idx of the list (null when it is missing or its marker is gone).
TutorialTap* Marker(const MarkerList& _list, int _idx);
[[nodiscard]] bool Shown(const TutorialTap* _marker);
// Shows or hides a marker for a step; a step holds the marker it shows.
void Show(TutorialTap* _marker);
void Hide(TutorialTap* _marker);
void HideAll(const MarkerList& _list);

// The first ally unit on the field of a model (child order of the ally container), and its place there.
ObjectControllor* FirstAlly(int _model, int* _place = nullptr);
// The ally unit at a place of the ally container.
ObjectControllor* AllyAt(int _place);
// The first ally unit of the field.
ObjectControllor* FirstAllyUnit();
// Attaches a unit marker to a unit (it follows the unit until the tutorial removes unit markers).
void AttachUnitMarker(ObjectControllor* _unit, bool _itemMarker);

} // namespace tutorialchapter
