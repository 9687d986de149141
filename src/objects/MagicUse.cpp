#include "objects/MagicUse.h"
#include "engine/core/GameObject.h"

MagicUse::~MagicUse() = default;

bool MagicUse::IsCastable(UseItemKind _name) {
    const int v = static_cast<int>(_name);
    return (v >= 0 && v <= 11) || _name == UseItemKind::StoneBoss3Magic || _name == UseItemKind::MiddleBoss3Magic;
}

void MagicUse::UseMagic(UseItemKind _name, bool _playerUse) {
    if (!IsCastable(_name)) return;
    routineList.push_back(StartRoutine(MagicCol(_name, _playerUse)));
    if (hideAfterUse) gameObject()->SetActive(false);
}

engine::Routine MagicUse::MagicCol(UseItemKind, bool) { co_await engine::NextFrame(); }

void MagicUse::Clear() {
    for (const auto& h : routineList)
        StopRoutine(h);
    routineList.clear();
    if (engine::GameObject* g = gameObject()) engine::GameObject::Destroy(g, 0.1f);
}
