/*
 * Off deactivates the whole game object, not just this behaviour.
 */
#include "shell/OffObject.h"
#include "engine/core/GameObject.h"

OffObject::OffObject() = default;
OffObject::~OffObject() = default;
void OffObject::Off() { gameObject()->SetActive(false); }
