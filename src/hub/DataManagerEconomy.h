#pragma once

class DataManager;

// The hub's economy over time: quests, PvP rating, seasons and match tickets, idle income and the
// steps of the one-second tick. A base of DataManager, so callers reach them as hub operations;
// the rules read the hub through Hub().
class DataManagerEconomy {
public:
    virtual ~DataManagerEconomy() = default;

protected:
    DataManager& Hub();
    const DataManager& Hub() const;
};
