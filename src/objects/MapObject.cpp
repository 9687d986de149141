#include "objects/MapObject.h"
#include "objects/ObjectControllor.h"

engine::GameObject* MapObject::GetMapObject(int _key) const {
    for (const Entry& e : mList)
        if (e.key == _key) return e.object.get();
    return nullptr;
}

engine::GameObject* MapObject::SetMapObject(int _key, engine::GameObject* _object) {
    ObjectControllor* unit = _object ? _object->GetComponent<ObjectControllor>() : nullptr;
    for (Entry& e : mList) {
        if (e.key != _key) continue;
        e.object = _object;
        e.unit = unit;
        return _object;
    }
    mList.push_back(Entry{_key, engine::Ref<engine::GameObject>(_object), engine::Ref<ObjectControllor>(unit)});
    return _object;
}

void MapObject::EraseMapObject(int _key) {
    for (auto it = mList.begin(); it != mList.end(); ++it) {
        if (it->key != _key) continue;
        mList.erase(it);
        return;
    }
}
