/*
 * Switches the marker's whole object on or off, if it has one.
 */
#include "objects/MargeLock.h"
#include "engine/core/GameObject.h"

MargeLock::~MargeLock() = default;

void MargeLock::Enable(bool _able) {
    if (gameObject()) gameObject()->SetActive(_able);
}
