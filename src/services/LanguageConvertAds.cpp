/*
 * Fills an ad offer's label and button text at Start, choosing the wording by the phone language
 * and using English when the hub is not available.
 */
#include "services/LanguageConvertAds.h"
#include "engine/ui/Text.h"
#include "hub/DataManager.h"

void LanguageConvertAds::Start() {
    const bool korean = DataManager::IsAble() && DataManager::Instance()->phoneLanguage == PhoneLanguage::Korea;
    if (korean) {
        // Unlike the English line, no space is added after the amount.
        if (MainText) MainText->text = AddingCommaToNumber() + KoMainText;
        if (BtnText) BtnText->text = KoBtnText;
        return;
    }
    if (MainText) MainText->text = BeforeEngMainText + " " + AddingCommaToNumber() + " " + AfterEngMainText;
    if (BtnText) BtnText->text = EngBtnText;
}

std::string LanguageConvertAds::AddingCommaToNumber() const { return DataManager::AddingCommaToNumber(num); }
