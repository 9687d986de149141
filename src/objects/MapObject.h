#pragma once
#include <vector>
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

class ObjectControllor;

// One cell of a registry column grid: the units standing in one map column, keyed by unit index.
// Entries keep their insertion order, so scans visit a cell's units in the order they arrived.
class MapObject {
public:
    struct Entry {
        int key = 0;
        engine::Ref<engine::GameObject> object;
        // The unit component, found once when stored: queries read it for every candidate.
        engine::Ref<ObjectControllor> unit;
    };

    // The object under the key, or nullptr when the key is absent or its object is gone.
    [[nodiscard]] engine::GameObject* GetMapObject(int _key) const;
    // Stores the object under the key, replacing an earlier one in place; returns the object.
    engine::GameObject* SetMapObject(int _key, engine::GameObject* _object);
    // Removes the key; nothing when it is absent.
    void EraseMapObject(int _key);

    [[nodiscard]] const std::vector<Entry>& list() const { return mList; }
    [[nodiscard]] int Count() const { return static_cast<int>(mList.size()); }

private:
    std::vector<Entry> mList;
};
