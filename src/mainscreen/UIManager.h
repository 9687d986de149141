#pragma once
#include <string>
#include <vector>
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/DrawList.h"
#include "engine/time/Routine.h"
#include "engine/util/Vector.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
} // namespace engine
class Guage;

// The heads-up display of the main screen, the income scene and the battle, on the object tagged "WD": the
// currency counters, unit and barracks counts, era level and badge, the summon button's look and the battle's
// stage line. Widgets are found by tag; a missing one is skipped.
class UIManager : public engine::Behaviour {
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
    // Font keys of the interface: bagicFont for Japanese, Chinese, Russian, Thai and German, baminFont for
    // Korean and English. Empty means absent.
    std::string bagicFont;
    std::string baminFont;
    // Seconds per barracks unit, read again every frame.
    float mSpawnMaxTime = 0;

    // Called by the hub once per scene, right after the component is found.
    virtual void Init();
    void FindTag();
    virtual void UpdateUI();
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

    int initCount() const { return mInitCount; }

private:
    // One step of the barracks loop on the main screen.
    void BarracksStep(float _dt);
    int mInitCount = 0;
    // The interval of 0 or less is reported once per scene, not every frame.
    bool mBadIntervalReported = false;
};
