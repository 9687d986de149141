#pragma once
#include <cstdint>
#include <vector>
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/time/Routine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/util/Vector.h"
#include "hub/Enums.h"

// One floating text on its own world canvas. The three styles share the references, waits and scales; each
// runs its own pop, drift and fade.
class DamageFontSub : public engine::Behaviour {
public:
    engine::Ref<engine::Canvas> mCanvas;
    engine::Ref<engine::RectTransform> mCanvasRect;
    engine::Ref<engine::Text> textWord;
    engine::Ref<engine::RectTransform> textRectTr;
    float oneWaitTime = 0.1f;
    float upWaitTime = 0.4f;
    int mSortingOrder = 0;
    float mInitScale = 1;
    float mMaxScale = 1;
    float mResultScale = 1;
    engine::RoutineHandle mTextCol;
    bool isDead = false;

    void Awake() override;
    // Stops the running number; once dead, what is on show fades out over 0.4 s.
    void ClearCol();
    void Clear();
    [[nodiscard]] bool IsShowing() const { return mTextCol.IsRunning(); }

protected:
    // Sets the canvas order (when there is a canvas), hides the text and records the scales.
    void InitSub(int _sortingOrder, float _maxMul, float _resultMul);
    void StartText(engine::Routine _routine);
    // The canvas's transform: the part that moves and scales.
    [[nodiscard]] engine::Transform* CanvasTransform() const;
    // Steps 1 and 2 of every style: place, hide, opaque; then the initial scale and the number.
    void PlaceHidden(engine::Vector3 _initPos);
    void WriteNumber(int64_t _num);
    void ShowText();

    // The timings of a style's pop, drift and fade.
    struct Style {
        float popTime = 0.05f;
        bool firstWaitIsUp = true; // the first wait is upWaitTime (else oneWaitTime)
        float resultTime = 0.35f;
        float fadeTime = 0.15f;
        bool lastWaitIsOne = false; // ends after oneWaitTime (else the next frame)
    };
    [[nodiscard]] virtual Style TextStyle() const { return {}; }
    // The number's drift once it popped: up by 0.28 over half a second.
    virtual void Drift(engine::Vector3 _initPos);
    // Every style's run: place hidden, write, show and pop, drift, shrink to the result scale, fade.
    engine::Routine SetTextCol(engine::Vector3 _initPos, int64_t _num);
};

class DamageFontBagicSub : public engine::Cloneable<DamageFontBagicSub, DamageFontSub> {
public:
    void Init();
    void SetText(engine::Vector3 _initPos, int64_t _num, int _sortingOrder);
    void CalSortingOrder();
};

class DamageFontCriticalSub : public engine::Cloneable<DamageFontCriticalSub, DamageFontSub> {
public:
    void Init(int _sortingOrder);
    void SetText(engine::Vector3 _initPos, int64_t _num);

protected:
    [[nodiscard]] Style TextStyle() const override { return {0.1f, false, 0.5f, 0.25f, true}; }
    // A jump to a random side.
    void Drift(engine::Vector3 _initPos) override;
};

class DamageFontHealSub : public engine::Cloneable<DamageFontHealSub, DamageFontSub> {
public:
    void Init(int _sortingOrder);
    void SetText(engine::Vector3 _initPos, int64_t _num);
};

// The floating-number display of a unit: plain hits rotate through a small pool of texts, critical hits
// and heals have one text each. Nothing is created per hit.
class DamageFont : public engine::Cloneable<DamageFont, engine::Behaviour> {
public:
    std::vector<engine::Ref<DamageFontBagicSub>> bagicText;
    engine::Ref<DamageFontCriticalSub> criticalText;
    engine::Ref<DamageFontHealSub> healText;
    engine::Ref<engine::RectTransform> healTextRectTr;

    void Init(AI_Type _Ai_Type);
    void SetDamage(engine::Vector3 _initPos, int64_t _num, DamageFontType _damageFontType);
    void Clear();

    [[nodiscard]] int GetIdx() const { return mIdx; }
    [[nodiscard]] bool IsDead() const { return isDead; }
    [[nodiscard]] AI_Type GetAiType() const { return mAi_Type; }

    // Builds a display with a pool of _poolSize plain texts under _root (the attachment's template content).
    static DamageFont* BuildDisplay(engine::GameObject* _root, int _poolSize = 3);
    // The text of a number: its decimal digits, or the localized text 180 for a negative one.
    static std::string NumberText(int64_t _num);

private:
    // Finds the texts among the children when the references do not point into this display.
    void CollectTexts();

    AI_Type mAi_Type = AI_Type::Ally;
    engine::Vector3 mInitPos{};
    int mIdx = 0;
    int mBagicCanvasMaxNum = 0;
    bool isDead = false;
};
