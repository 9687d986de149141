#include "objects/PickingObject.h"

PickingObject::~PickingObject() = default;
