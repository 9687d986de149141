#include "hub/DataManagerEconomy.h"
#include "hub/DataManager.h"

DataManager& DataManagerEconomy::Hub() { return static_cast<DataManager&>(*this); }
const DataManager& DataManagerEconomy::Hub() const { return static_cast<const DataManager&>(*this); }
