#pragma once

class DataManager;

// The hub's balance rules: growth helpers, monster and boss strength and drops, waves and towers,
// era level, upgrade prices and unit stats, relic bonuses and magic damage. A base of DataManager,
// so callers reach them as DataManager operations; the rules read the hub through Hub().
class DataManagerRules {
public:
    virtual ~DataManagerRules() = default;

protected:
    DataManager& Hub();
    const DataManager& Hub() const;
};
