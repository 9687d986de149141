/*
 * Links the economy rules to the hub they are part of and looks up single quests, eras and sold
 * features in the saved record, settling in one place what a missing record or a too short list
 * means.
 */
#include "hub/DataManagerEconomy.h"
#include "hub/DataManager.h"
#include "save/OrvantaInfoData.h"
#include "save/QuestInfoData.h"
#include "save/SavePlayerData.h"

// The downcast holds only because the object is a DataManager; an economy object built by itself
// must not call this.
DataManager& DataManagerEconomy::Hub() { return static_cast<DataManager&>(*this); }
const DataManager& DataManagerEconomy::Hub() const { return static_cast<const DataManager&>(*this); }

std::shared_ptr<QuestInfoData> DataManagerEconomy::Quest(int _idx) const {
    const SavePlayerData* record = Hub().savePlayerData.get();
    if (!record || _idx < 0 || _idx >= static_cast<int>(record->questList.size())) return nullptr;
    return record->questList[static_cast<size_t>(_idx)];
}

// A quest outside the list counts as not cleared, so whatever it gates stays shut.
bool DataManagerEconomy::IsQuestClear(int _idx) const {
    auto quest = Quest(_idx);
    return quest && quest->isClear;
}

bool DataManagerEconomy::FeatureOn(InAppActiveType _type) const {
    const SavePlayerData* record = Hub().savePlayerData.get();
    const auto idx = static_cast<size_t>(_type);
    // Every feature is sold as owned: a list too short to hold the flag still counts it as set.
    if (!record || idx >= record->inAppActiveList.size()) return true;
    return record->inAppActiveList[idx];
}

std::shared_ptr<OrvantaInfoData> DataManagerEconomy::EraRecord(Orvanta _orvanta) const {
    const SavePlayerData* record = Hub().savePlayerData.get();
    const int idx = OrvantaIndex(_orvanta);
    if (!record || idx >= static_cast<int>(record->orvantaList.size())) return nullptr;
    return record->orvantaList[static_cast<size_t>(idx)];
}
