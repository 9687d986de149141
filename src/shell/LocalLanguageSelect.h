#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/DrawList.h"

namespace engine {
class GameObject;
class Image;
} // namespace engine

// Seven language buttons; a choice switches the language at once and reloads the main screen.
class LocalLanguageSelect : public engine::Behaviour {
public:
    ~LocalLanguageSelect() override;
    engine::Ref<engine::Image> EnglishBtn;
    engine::Ref<engine::Image> KoreaBtn;
    engine::Ref<engine::Image> JapaneseBtn;
    engine::Ref<engine::Image> ChineseBtn;
    engine::Ref<engine::Image> RussianBtn;
    engine::Ref<engine::Image> ThaiBtn;
    engine::Ref<engine::Image> GermanBtn;
    engine::SpritePtr OnSprite;
    engine::SpritePtr OffSprite;

    void OnEnable() override;
    // _num is a language index; the current language does nothing.
    void ButtonDown(int _num);
    // The button image of a language index (English for one outside 0..6).
    [[nodiscard]] engine::Image* ButtonOf(int _num) const;

    static LocalLanguageSelect* Create(engine::GameObject* _parent);
};
