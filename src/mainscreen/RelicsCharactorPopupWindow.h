#pragma once
#include <functional>
#include <string>
#include <vector>
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/DrawList.h"
#include "engine/time/Routine.h"

namespace engine {
class Button;
class GameObject;
class Image;
class RectTransform;
class Text;
} // namespace engine

// A small popup of the main screen that presents one picture: the frame grows to its height, then the picture
// fades in. Closed by its own button; hidden, it collapses again, so the next showing starts from nothing.
class PicturePopupWindow : public engine::Behaviour {
public:
    ~PicturePopupWindow() override;
    // The frame, scaled by the opening.
    engine::Ref<engine::RectTransform> rootTr;
    static constexpr float kOpenTime = 0.125f;
    static constexpr float kFadeTime = 0.025f;
    // The picture place of the frame: the pictures shown in it are painted no larger.
    static constexpr float kPictureSize = 160;

    // The close control.
    void Close();
    void OnDisable() override;

protected:
    // The common opening: _setPicture puts the picture (and its caption) in place while the holder is hidden.
    engine::Routine Opening(engine::Ref<engine::GameObject> _holder, engine::Ref<engine::Image> _img,
                            std::function<void()> _setPicture);
    // Stops a running opening of the same kind and starts _routine in its place.
    void Restart(engine::RoutineHandle& _handle, engine::Routine _routine);
    // The picture at its own size.
    static void PlacePicture(engine::Image* _img, engine::SpritePtr _sprite);
    virtual void HideHolders() = 0;
};

namespace picturepopup {
// The frame (560 x 420) with its close button over a dimmer; _add puts the popup's component on the popup's
// object, which is built hidden. Returns the frame.
engine::GameObject* MakeFrame(engine::GameObject* _canvas, const char* _name, PicturePopupWindow*& _window,
                              const std::function<PicturePopupWindow*(engine::GameObject*)>& _add);
// A picture holder in the frame: the picture above, its caption below; hidden until an opening shows it.
engine::GameObject* MakeHolder(engine::GameObject* _frame, const char* _name, engine::Image*& _img,
                               engine::Text*& _caption);
} // namespace picturepopup

// Announces a unit kind made for the first time (and marks the picture book as having news) or a relic just
// drawn in the store.
class RelicsCharactorPopupWindow : public PicturePopupWindow {
public:
    ~RelicsCharactorPopupWindow() override;
    engine::Ref<engine::GameObject> relicObject;
    engine::Ref<engine::Image> relicImg;
    engine::Ref<engine::GameObject> charactorObject;
    engine::Ref<engine::Image> charactorImg;
    // Relic pictures by relic number 0 to 19.
    std::vector<engine::SpritePtr> list;
    engine::RoutineHandle relicCol;
    engine::RoutineHandle charactorCol;
    // The captions under the pictures.
    engine::Ref<engine::Text> relicText;
    engine::Ref<engine::Text> charactorText;

    // Unit kind _idx of the current era.
    void ViewNewChactor(int _idx);
    void ViewNewRelic(int _idx);
    engine::Routine ViewNewChactorCol(int _idx);
    engine::Routine ViewNewRelicCol(int _idx);
    // The kind or relic presented last, -1 before the first.
    [[nodiscard]] int shownIdx() const { return mShownIdx; }
    [[nodiscard]] int shownRelic() const { return mShownRelic; }

    static RelicsCharactorPopupWindow* Create(engine::GameObject* _canvas);

protected:
    void HideHolders() override;

private:
    int mShownIdx = -1;
    int mShownRelic = -1;
};
