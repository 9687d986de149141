#pragma once
#include <string>
#include <vector>
#include "engine/core/Ref.h"
#include "engine/render/DrawList.h"
#include "engine/time/Routine.h"
#include "engine/util/Vector.h"
#include "shell/HeadsUpDisplay.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
} // namespace engine
class Guage;
class MoveIncomScene;

// The heads-up display of the main screen, the income scene and the battle, on the object tagged "WD": the
// currency counters, unit and barracks counts, era level and badge, the summon button's look and the battle's
// stage line. Widgets are found by tag; a missing one is skipped.
class UIManager : public HeadsUpDisplay {
public:
    ~UIManager() override;

    engine::Ref<engine::Text> personText;
    engine::Ref<engine::Text> personDownText;
    engine::Ref<engine::Text> coinText;
    engine::Ref<engine::Text> diaText;
    engine::Ref<engine::Text> enhancedStoneText;
    engine::Ref<engine::Text> stageText;
    engine::Ref<engine::Image> citizenImg;
    engine::Ref<engine::Text> citizenText;
    engine::Ref<engine::Text> levelText;
    engine::Ref<engine::Image> levelImg;
    engine::Ref<Guage> personDownImg;
    // Normal and pressed faces of the summon button, plain (0, 1) and with the triple-reward mark (2, 3).
    std::vector<engine::SpritePtr> summonBtnSpriteList;
    engine::Ref<engine::Button> summonBtn;
    engine::Ref<engine::GameObject> tripleReward;
    engine::Ref<engine::GameObject> doubleSummon;
    // The main screen's way into the income scene, shown while the era's income scene is open.
    engine::Ref<MoveIncomScene> moveIncomScene;
    // Seconds per barracks unit, read again every frame.
    float mSpawnMaxTime = 0;

    // Called by the hub once per scene, right after the component is found: finds the widgets, listens to
    // the wallet, draws and starts the per-frame loop.
    void Init() override;
    void FindTag();
    void UpdateUI() override;
    // Tells the core where the three counters stand, for the pickups that fly to them.
    void PublishCounters();
    engine::Routine RealTimeUpdate();
    void BattleUI();
    [[nodiscard]] std::string TextCitizen() const;
    // True when the barracks gauge is marked full; the gauge then starts over from empty.
    bool IsNewParsonAble();
    static engine::Text* GetText(const std::string& _tag);
    static engine::Image* GetImage(const std::string& _tag);
    static Guage* GetGuage(const std::string& _tag);
    static void ChangeBtnImg(engine::Image* _img, const engine::SpritePtr& _normal, const engine::SpritePtr& _down);
    // Where the counters stand, as (640, 0, 0) minus the counter's local position; (1, 1, 1) without it.
    [[nodiscard]] engine::Vector3 GetCoinPos() const;
    [[nodiscard]] engine::Vector3 GetDiaPos() const;
    [[nodiscard]] engine::Vector3 GetStonePos() const;

    // The texts the display writes, kept apart so they can be checked without a scene.
    [[nodiscard]] static std::string LevelLine(int _storedLevel, int _maxLevel);
    [[nodiscard]] static std::string CountLine(long _count, long _cap);
    // The battle's stage line for the hub's game mode; false when the mode leaves the line alone.
    [[nodiscard]] static bool StageLine(std::string& _out);

private:
    // One step of the barracks loop on the main screen.
    void BarracksStep(float _dt);
    // The interval of 0 or less is reported once per scene, not every frame.
    bool mBadIntervalReported = false;
};
