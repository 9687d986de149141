/*
 * Runs one fixed sum through IntList at Start and writes the comma-grouped result to the label or,
 * without a label, to an error line.
 */
#include "hub/IntOverSize.h"
#include "engine/util/Log.h"
#include "hub/CurrencyConverter.h"

void IntOverSize::Start() {
    mIntList.SetNum("1111233123123123");
    mIntList.AddNum("100000000000000000", 0);
    mIntList.RemoveNum("10000200000010000", 0);
    // The sum is 101111233123123123 before the subtraction and 91111033123113123 after it.
    const std::string shown = AddingCommaToNumber(mIntList.GetStringNum());
    if (!numText) {
        engine::Log::Error("[Error] IntOverSize: numText is not set: " + shown);
        return;
    }
    numText->text = shown;
}

std::string IntOverSize::AddingCommaToNumber(const std::string& _stringNum) {
    return AddingCommaToNumberText(_stringNum);
}
