/*
 * Writes a count into a label and returns the object to the position SaveInitPos stored, with its
 * rotation zeroed.
 */
#include "objects/HaveNumUi.h"
#include <string>
#include "engine/core/Transform.h"

void HaveNumUi::SaveInitPos() { initPos = transform()->position(); }

void HaveNumUi::SetInitObject() {
    transform()->SetPosition(initPos);
    transform()->SetEulerAngles(engine::Vector3{});
}

void HaveNumUi::SetNum(int64_t _num) {
    if (engine::Text* t = numText.get()) t->text = std::to_string(_num);
}
