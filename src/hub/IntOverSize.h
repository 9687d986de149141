#pragma once
#include <string>
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "hub/IntList.h"

// A check of IntList on a scene object: when it comes up it adds and removes two long numbers and
// shows the result with commas in numText.
class IntOverSize : public engine::Behaviour {
public:
    engine::Ref<engine::Text> numText;

    void Start() override;
    [[nodiscard]] static std::string AddingCommaToNumber(const std::string& _stringNum);
    IntList& GetIntList() { return mIntList; }

private:
    IntList mIntList;
};
