/*
 * Gives the tutorials null-tolerant access to the hub, its save record, the step markers and the
 * ally units on the field. Unit lookups go from the hub through the object manager to the ally
 * container, and a gap anywhere in that chain yields null, which the marker functions accept in
 * turn. Pointers are fetched afresh on each call, so a caller that waits a frame should ask again
 * rather than keep one. No tutorial state is stored here.
 */
#include "tutorial/TutorialChapter.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/DrawList.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "hub/DataManager.h"
#include "objects/BillBoardManager.h"
#include "objects/ObjectControllor.h"
#include "objects/ObjectManager.h"
#include "save/SavePlayerData.h"

namespace tutorialchapter {

DataManager* Hub() { return DataManager::IsAble() ? DataManager::Instance() : nullptr; }

SavePlayerData* Record() {
    DataManager* hub = Hub();
    return hub ? hub->savePlayerData.get() : nullptr;
}

TutorialTap* Marker(const MarkerList& _list, int _idx) {
    if (_idx < 0 || _idx >= static_cast<int>(_list.size())) return nullptr;
    return _list[static_cast<size_t>(_idx)].get();
}

bool Shown(const TutorialTap* _marker) { return _marker && _marker->IsActive(); }

void Show(TutorialTap* _marker) {
    if (!_marker) return;
    _marker->SetHeld(true);
    _marker->SetActiveObject(true);
}

void Hide(TutorialTap* _marker) {
    if (!_marker) return;
    _marker->SetHeld(false);
    _marker->SetActiveObject(false);
}

void HideAll(const MarkerList& _list) {
    for (const auto& m : _list)
        Hide(m.get());
}

namespace {

engine::Transform* AllyContainer() {
    DataManager* hub = Hub();
    ObjectManager* om = hub ? hub->objectManager.get() : nullptr;
    engine::GameObject* allies = om ? om->allyTranfrom.get() : nullptr;
    return allies ? allies->transform() : nullptr;
}

// A child already being destroyed counts as no unit, so a soldier on its way out is neither found
// nor marked while it still sits in the container.
ObjectControllor* UnitOf(engine::Transform* _child) {
    if (!_child || _child->gameObject()->IsDestroying()) return nullptr;
    return _child->gameObject()->GetComponent<ObjectControllor>();
}

} // namespace

ObjectControllor* FirstAlly(int _model, int* _place) {
    engine::Transform* allies = AllyContainer();
    if (!allies) return nullptr;
    int place = 0;
    for (engine::Transform* child : allies->children()) {
        ObjectControllor* u = UnitOf(child);
        if (u && u->mModelNum == _model) {
            if (_place) *_place = place;
            return u;
        }
        // Children that do not match, or are no unit at all, still count, since the place must
        // index the same child list that AllyAt reads. With children of model 0, dying, model 1,
        // FirstAlly(1) reports place 2, and AllyAt(2) returns that unit as long as the list is
        // unchanged.
        ++place;
    }
    return nullptr;
}

ObjectControllor* AllyAt(int _place) {
    engine::Transform* allies = AllyContainer();
    if (!allies || _place < 0 || _place >= static_cast<int>(allies->children().size())) return nullptr;
    return UnitOf(allies->children()[static_cast<size_t>(_place)]);
}

ObjectControllor* FirstAllyUnit() {
    engine::Transform* allies = AllyContainer();
    if (!allies) return nullptr;
    for (engine::Transform* child : allies->children())
        if (ObjectControllor* u = UnitOf(child)) return u;
    return nullptr;
}

namespace {

// A unit marker's rect sits on the unit, where a touch on it lands; its picture keeps its own proportions and
// reaches beyond the rect's right edge, so a hand drawn there stands beside the figure instead of over it.
void WidenToPicture(engine::GameObject* _marker) {
    auto* rect = _marker->GetComponent<engine::RectTransform>();
    if (!rect) return;
    const engine::Vector2 size = rect->sizeDelta;
    for (engine::Image* image : _marker->GetComponentsInChildren<engine::Image>(true)) {
        const engine::Sprite* picture = image->sprite.get();
        if (!picture || picture->height <= 0 || size.y <= 0) continue;
        // The width the picture takes at the rect's height, less the rect's own width. A 300 by
        // 150 sprite on an 80 by 100 rect gives 100 * 300 / 150 - 80 = 120, so the right edge
        // moves out by 120. A narrower picture gives a negative reach and is left alone.
        const float reach = size.y * static_cast<float>(picture->width) / static_cast<float>(picture->height) - size.x;
        auto* own = image->gameObject()->GetComponent<engine::RectTransform>();
        if (own && reach > 0) own->SetOffsetMax(own->offsetMax() + engine::Vector2(reach, 0));
    }
}

} // namespace

void AttachUnitMarker(ObjectControllor* _unit, bool _itemMarker) {
    DataManager* hub = Hub();
    BillBoardManager* bb = hub ? hub->billBoardManager.get() : nullptr;
    if (!bb || !_unit) return;
    engine::GameObject* marker = bb->AttachObject(_itemMarker ? AttachObjectName::ItemTap : AttachObjectName::DoubleTap,
                                                  _unit->transform(), AI_Type::Ally, 0, nullptr);
    // one plain name, so a scripted player can find the marked unit
    if (!marker) return;
    marker->name = "TutorialUnitTap";
    WidenToPicture(marker);
}

} // namespace tutorialchapter
