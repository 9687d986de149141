/*
 * Reads time on each enable and schedules Off by its registered name.
 */
#include "shell/AutoOff.h"
#include "engine/core/GameObject.h"

AutoOff::AutoOff() { RegisterInvoke("Off", &AutoOff::Off); }
AutoOff::~AutoOff() = default;
void AutoOff::OnEnable() { Invoke("Off", time); }
void AutoOff::Off() { gameObject()->SetActive(false); }
