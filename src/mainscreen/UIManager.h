#pragma once
#include <string>
#include "engine/core/Behaviour.h"

// The heads-up display on the object tagged "WD".
class UIManager : public engine::Behaviour {
public:
    ~UIManager() override;
    // Font keys of the interface: bagicFont for Japanese, Chinese, Russian, Thai and German, baminFont for
    // Korean and English. Empty means absent.
    std::string bagicFont;
    std::string baminFont;

    // Called by the hub once per scene, right after the component is found.
    virtual void Init();
    virtual void UpdateUI();
    int initCount() const { return mInitCount; }

private:
    int mInitCount = 0;
};
