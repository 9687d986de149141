#pragma once
#include <cstdint>
#include <memory>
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

    // True only when no unit of the cell can be within _targetDist plus its own defence radius of _x along x,
    // with room for rounding: a scan may pass the cell by without changing what it finds.
    [[nodiscard]] bool OutOfReachX(float _x, float _targetDist) const;
    // Right after OutOfReachX said no: the x and the defence radius of each entry (by list index) as the summary
    // it held to read them, which are the members' own values still (NaN for an entry already gone); nullptr when
    // that summary could not be used.
    struct Kept {
        std::vector<float> x, defence;
    };
    [[nodiscard]] const Kept* KeptReach() const { return mSummaryUsable ? &mKept : nullptr; }

private:
    void Summarize() const;

    std::vector<Entry> mList;
    // Bumped by every member's transform change or end and by every change of the list.
    std::shared_ptr<uint64_t> mMoves = std::make_shared<uint64_t>(0);
    // What Summarize worked out, and what it held for: the moves count, the members' one parent and its chain
    // stamp, and the defence radius change count.
    mutable bool mSummarized = false, mSummaryUsable = false;
    mutable uint64_t mSummaryMoves = 0, mSummaryParentStamp = 0, mSummaryDefence = 0;
    mutable const engine::Transform* mSummaryParent = nullptr;
    mutable float mMinX = 0, mMaxX = 0, mMaxDefence = 0;
    mutable Kept mKept;
};
