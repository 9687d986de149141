#pragma once
#include <string>
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/time/Routine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "hub/Enums.h"
#include "objects/UnitAttachment.h"

class ObjectControllor;

// The outline of a tap marker: an image drawn around the marker that blinks with it.
class TapOutline : public engine::Cloneable<TapOutline, engine::Image> {};

// A tutorial tap marker that blinks while shown. Screen markers are placed in the scenes; unit markers are
// attachments that follow their unit (`IsRotate`), turn their text with its facing and end with it.
class TutorialTap : public engine::Cloneable<TutorialTap, UnitAttachment> {
public:
    // Half a blink: the fade out, then the fade in, each this long.
    static constexpr float kBlinkTime = 0.24f;

    TutorialTap();

    float destoryTime = 0;
    bool IsRotate = false;
    engine::Ref<engine::Text> tapTextChild;
    engine::Ref<engine::Image> tapImageChild;
    engine::Ref<TapOutline> tapOutlineChild;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    void SetActiveObject(bool _able);
    [[nodiscard]] bool IsActive() const;
    void SetText(const std::string& _text);
    void SetDestroy(float _time);
    // A tutorial step holds the marker it shows: when the marker's time runs out it is hidden instead of
    // destroyed, so the step can show it again.
    void SetHeld(bool _held) { mHeld = _held; }
    [[nodiscard]] bool IsHeld() const { return mHeld; }

    engine::Routine FadeInOut();
    engine::Routine RotUpdate();

private:
    bool mHeld = false;

    void FindChildren();
    void DestroyTimeUp();
    // Whether the marker may stay: the game plays and, for a unit marker, its unit lives and the tutorial
    // has not asked the unit markers to go.
    [[nodiscard]] bool MayLive() const;
    void FadeTo(float _alpha);
    void StopFades();
};
