#pragma once
#include <string>
#include <vector>
#include "engine/bignum/BigInt.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/DrawList.h"
#include "engine/time/Routine.h"
#include "engine/util/Vector.h"
#include "hub/Enums.h"

namespace engine {
class Button;
class GameObject;
class Image;
class RectTransform;
class Text;
} // namespace engine

// The reward pig: now and then it flies across the main screen, the income scene or a normal battle; a tap
// opens its popup, which pays coin, dia or stone at once, or ten times as much after a video.
class PigPopupReward : public engine::Behaviour {
public:
    PigPopupReward();
    ~PigPopupReward() override;

    engine::Ref<engine::GameObject> particle;
    engine::Ref<engine::Button> rewardBtn;
    engine::Ref<engine::GameObject> rewardPopup;
    engine::Ref<engine::Button> btnFirst;
    engine::Ref<engine::Text> btnTextFirst;
    engine::Ref<engine::Button> btnSecond;
    engine::Ref<engine::Text> btnTextSecond;
    engine::Ref<engine::Text> rewardExplainText2;
    engine::Ref<engine::Text> explainText;
    engine::Ref<engine::Image> bagicImg;
    // 0 coin, 1 dia, 2 stone.
    std::vector<engine::SpritePtr> spList;
    // The pig's picture (turned about the vertical axis to face right) and one look per pig, "pig_1" to "pig_3".
    engine::Ref<engine::Image> pigImg;
    std::vector<engine::SpritePtr> pigSprites;

    bool mClickPig = false;
    bool mChangeAniAble = true;
    int mSelectPigNum = 1;
    int mSelectRewardNum = 1;
    engine::RoutineHandle fadeInCol, fadeOutCol;
    engine::BigInt mPrice;
    float mMoveTime = 4.5f;
    bool mBtnDown = false;
    bool mReward = false;
    // Seconds to the next flight when above 0, in place of the drawn delay (tests only).
    static inline float testRespawnSeconds = 0;

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    void ButtonDown();
    void ButtonDownReward(int _idx);
    void RewardBagic();
    void RewardSuccess();
    void SetPopUp();
    int GetSelectReward(int _idxPig);
    // The amount of a pig and reward kind for the current era and stage; -1 for an era outside the table.
    engine::BigInt GetReward(int _idxPig, int _selectRewardNum);
    std::string GetMaxReward(int _idxPig, int _selectRewardNum);
    void DestroyPig(bool _allDestory);
    engine::Routine DestroyObject(bool _allDestory);
    void DestroyThisObject();
    void ResetValue();
    void Respawn();
    void ChangeAni(const std::string& _name, bool _loop);
    engine::Routine ChangeAniCal(std::string _name, bool _loop);
    void FadeIn(float _time);
    void FadeOut(float _time);
    engine::Routine FadeInCol(float _rate);
    engine::Routine FadeOutCol(float _rate);
    engine::Routine UpdateCol();

    // The pig of a flight for a roll r in 0..99 (and a second roll for the battle's uniform draw).
    [[nodiscard]] static int PigOfRoll(bool _calm, int _r, int _second);
    // The reward kind (1 coin, 2 dia, 3 stone) of a pig for a roll r in 0..99.
    [[nodiscard]] static int RewardOfRoll(int _idxPig, int _r);
    // Whether a pig flies in the scene now.
    [[nodiscard]] static bool FliesHere();
    // The drawn wait to the next flight: 420..599 s on the main screen and in the income scene, 45..59 s in a
    // normal battle; a negative value when none is scheduled.
    [[nodiscard]] static int RespawnDelay();

private:
    // The pig's place on its canvas for fractions of the camera's x and of the screen height.
    [[nodiscard]] static engine::Vector2 CanvasAt(float _xOfCamera, float _yOfHeight);
    void Face(float _targetX);
    [[nodiscard]] static bool HasController();
    [[nodiscard]] static bool IsCalmScene();
    engine::RectTransform* Rect() const;
    // Shows the pig's picture at a tint alpha.
    void SetAlpha(float _a);
    [[nodiscard]] float Alpha() const;
};
