#include "hub/DataManagerRules.h"
#include "hub/DataManager.h"

DataManager& DataManagerRules::Hub() { return static_cast<DataManager&>(*this); }
const DataManager& DataManagerRules::Hub() const { return static_cast<const DataManager&>(*this); }
