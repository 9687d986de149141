/*
 * Sets up the plate that names both sides when a PvP battle opens. OnEnable leaves early outside
 * PvP or without player data, then turns the plate's objects on, draws an opponent level near the
 * player's and fills both texts. The two static helpers hold the level rules and touch no member.
 */
#include "battle/PvpSymbol.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Fonts.h"
#include "engine/ui/Text.h"
#include "engine/util/Random.h"
#include "hub/DataManager.h"
#include "save/OrvantaInfoData.h"
#include "save/SavePlayerData.h"

// With a top level of 50, a player at level 3 draws -6 to 13: a draw of -6 becomes 1, while 13
// stays.
int PvpSymbol::OpponentLevel(int _draw, int _max) {
    if (_draw >= _max) return _max;
    return _draw < 1 ? 1 : _draw;
}

std::string PvpSymbol::LevelShown(int _level, int _max) {
    if (_level < _max) return std::to_string(_level);
    return DataManager::Instance()->GetLocalStringData(14).word;
}

void PvpSymbol::OnEnable() {
    if (!DataManager::IsAble()) return;
    DataManager* hub = DataManager::Instance();
    if (hub->gameMode != GameMode::Pvp || !hub->savePlayerData) return;
    for (const auto* o : {&leftObject, &rightObject, &backGround})
        if (engine::GameObject* g = o->get()) g->SetActive(true);
    if (engine::GameObject* plate = backGround.get())
        plate->transform()->SetPosition(engine::Vector3(static_cast<float>(hub->widthMap) * 0.5f * hub->offsetMap,
                                                        static_cast<float>(engine::Screen::height) / 100.0f * 0.78f,
                                                        0));
    const std::shared_ptr<OrvantaInfoData> era = hub->GetOrvantaCurData();
    const int h = era ? era->level : 1;
    const int top = hub->maxOrvantaLevel;
    // The upper bound of an integer Range is exclusive, so h + 11 yields at most h + 10.
    const int o = OpponentLevel(engine::Random::Range(h - 9, h + 11), top);
    const std::string eraName = hub->GetOrvantaName();
    const std::string lv = hub->GetLocalStringData(10).word;
    // the player's level shows one higher than stored, as the heads-up display shows it
    const std::string left = eraName + "." + lv + LevelShown(h + 1, top) + "\r\n" + hub->savePlayerData->playerName;
    const std::string right = eraName + "." + lv + LevelShown(o, top) + "\r\n" + hub->GetPvpAiRandomName();
    for (auto [ref, s] : {std::pair{&leftText, &left}, std::pair{&rightText, &right}})
        if (engine::Text* t = ref->get()) {
            // a typed name is shown as typed, never read as markup
            t->supportRichText = false;
            t->text = *s;
            t->gameObject()->SetActive(true);
        }
}
