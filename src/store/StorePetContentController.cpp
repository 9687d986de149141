/*
 * Builds the pet tab and hands its controller to the shared Build, with a factory that adds
 * StorePetContent rows, whose BuyAble is always false.
 */
#include "store/StorePetContentController.h"
#include "engine/core/GameObject.h"
#include "shell/ShellUi.h"

StorePetContent::~StorePetContent() = default;

StorePetContentController::~StorePetContentController() = default;

StorePetContentController* StorePetContentController::Create(engine::GameObject* _tabArea) {
    auto* tab = shellui::MakeRect(_tabArea, "StorePetTab", {0, 0}, {0, 0});
    auto* ctrl = tab->AddComponent<StorePetContentController>();
    Build(*ctrl, "Pet", [](engine::GameObject* _o) { return _o->AddComponent<StorePetContent>(); });
    return ctrl;
}
