#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/DrawList.h"
#include "engine/time/Routine.h"
#include "hub/Enums.h"
#include "shell/SpriteManager.h"

namespace engine {
class Button;
class Image;
class Text;
} // namespace engine
class Guage;
class SocketSKillItemInfoData;

// One battle item socket button: shows the kind's name and count, arms the kind's magic on the battle
// controller when pressed, and for the kinds with a wait time cools down for bagicCoolTime seconds.
class SocketBtn : public engine::Cloneable<SocketBtn, engine::Behaviour> {
public:
    engine::Ref<engine::Button> button;
    engine::Ref<engine::Image> mainImg;
    engine::Ref<engine::Image> waitImg;
    engine::Ref<engine::Image> numBackImg;
    engine::Ref<engine::Text> titleText;
    engine::Ref<engine::Text> numText;
    engine::Ref<Guage> mGuage;

    void Start() override;

    // An empty _spriteImgList means no sprites were passed.
    void Init(int _idx, const SocketSKillItemInfoData& _socket, const SpriteImgList& _spriteImgList);
    [[nodiscard]] bool GetInit() const { return mInit; }
    void CheckUseItemNum();
    void ButtonDown();
    void UseItem(UseItemKind _itemName, bool _waitTimeItem);
    // Starts the cool-down.
    void UseItem();
    // Ends the cool-down.
    void ResetItem();
    void ChangeBtnImg(engine::Image* _img, const engine::SpritePtr& _bagicSprite, const engine::SpritePtr& _downSprite,
                      const engine::SpritePtr& _disable);
    void ChangeTiteText();
    engine::Routine RealUpdate();
    engine::Routine WaitPvpQuestItem();

    [[nodiscard]] int GetIdx() const { return mIdx; }
    [[nodiscard]] int GetSkillIdx() const { return mSkillIdx; }
    [[nodiscard]] bool IsSkillWait() const { return mSkillWait; }
    [[nodiscard]] bool IsUseAble() const { return mUseAble; }
    [[nodiscard]] static bool IsWaitTimeItem(UseItemKind _kind);

private:
    void SetInteractable(bool _on);
    [[nodiscard]] int ItemCount() const;
    void ShowKindName();

    int mIdx = 0;
    int mSkillIdx = -1;
    bool mUseAble = true;
    bool mInit = false;
    bool mSkillWait = false;
    engine::RoutineHandle mWaitCol;
};
