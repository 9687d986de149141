#include "mainscreen/OrvantaUpgradePopUp.h"

OrvantaUpgradePopUp::~OrvantaUpgradePopUp() = default;
