#pragma once
#include <string>
#include <vector>
#include "engine/core/Behaviour.h"
#include "objects/BillBoardManager.h"
#include "objects/FactoryNames.h"

// The templates of the unit attachments, one per AttachObjectName, with the components the factory wires:
// the gauges, the shadow, the floating numbers, the count label, the speech bubble, the buff icons and
// their strip, the heal sparkle, the range overlay, the rune marks, the modern-attack particle, the
// merge-lock marker and the tutorial tap markers.
namespace attach {

// "UnitAttach/AllyHpGuage", "UnitAttach/DoubleTap", ...
std::string TemplateName(AttachObjectName _name);
// Registers every attachment template (cheap to call again).
void RegisterAttachTemplates();
// Registers the templates and points the factory's attachment slots at them.
void SetUpAttachList(BillBoardManager& _factory);

} // namespace attach

// Lays the buff icons under the strip out in one row, left to right, in sibling order.
class BufListLayout : public engine::Cloneable<BufListLayout, engine::Behaviour> {
public:
    float spacing = 0.5f;
    void LateUpdate() override;
};
