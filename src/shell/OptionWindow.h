#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/DrawList.h"

namespace engine {
class Button;
class Canvas;
class GameObject;
class Text;
} // namespace engine
class LocalPopupWindow;

// The options window: cloud save and load, language, sound, coupon and the outside links.
class OptionWindow : public engine::Behaviour {
public:
    enum class BtnType {
        CloudSave = 0,
        CloudLoad = 1,
        Language = 2,
        FaceBook = 3,
        Twiiter = 4,
        Review = 5,
        Sound = 6,
        Coupon = 7,
        EtcGame = 8
    };

    OptionWindow();
    ~OptionWindow() override;

    engine::SpritePtr soundOn;
    engine::SpritePtr soundOff;
    engine::Ref<engine::Button> soundBtn;
    engine::Ref<engine::Text> languageText;
    engine::Ref<::LocalPopupWindow> localPopupClass;
    engine::Ref<engine::GameObject> LocalPopupWindow;
    engine::Ref<engine::GameObject> couponPopupWindow;
    engine::Ref<engine::Canvas> rootCanvas;
    engine::Ref<engine::GameObject> loadingWait;
    engine::Ref<engine::Text> loadingText;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void ChangeBtnImg(engine::SpritePtr _bagicSprite, engine::SpritePtr _downSprite);
    void ButtonDown(int _num);
    void LoadingTextOff();

    // Setting names of the outside links.
    static constexpr const char* kSocialLink1 = "OPTION_SOCIAL_PAGE_1_URL";
    static constexpr const char* kSocialLink2 = "OPTION_SOCIAL_PAGE_2_URL";
    static constexpr const char* kReviewLink = "OPTION_REVIEW_URL";
    static constexpr const char* kDeveloperLink = "OPTION_DEVELOPER_PAGE_URL";
    static void RegisterLinkDefaults();
    // The window (placed shown: it hides itself when it comes up) with its language popup, waiting panel and
    // an empty coupon popup slot, under _parent (a canvas object).
    static OptionWindow* Create(engine::GameObject* _parent);

private:
    void ShowSoundState();
};
