#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

class ObjectControllor;

// An attachment that follows its unit; the factory links the unit when it attaches the template.
class UnitAttachment : public engine::Behaviour {
public:
    engine::Ref<ObjectControllor> ctrl;
};
