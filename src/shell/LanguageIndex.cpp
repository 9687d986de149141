/*
 * Turns the hub's language into a list index and answers name and plural questions for such an
 * index, falling back to English for an index without a name.
 */
#include "shell/LanguageIndex.h"
#include "hub/DataManager.h"

namespace shelllang {

int LanguageIndex() {
    if (!DataManager::IsAble()) return 1;
    const int i = static_cast<int>(DataManager::Instance()->phoneLanguage);
    return (i >= 0 && i <= 6) ? i : 1;
}

const char* LanguageName(int _index) {
    static const char* const kNames[] = {"한국어", "English", "日本", "中国", "русский", "ไทย", "Deutsch"};
    return (_index >= 0 && _index <= 6) ? kNames[_index] : kNames[1];
}

bool TakesSingular(int _languageIndex, long long _count) {
    switch (static_cast<PhoneLanguage>(_languageIndex)) {
    case PhoneLanguage::English:
    case PhoneLanguage::German:
        return _count == 1;
    case PhoneLanguage::Russian:
        // 21 passes, while 111 ends in 1 but leaves 11 modulo 100 and fails.
        return _count % 10 == 1 && _count % 100 != 11;
    default:
        return false;
    }
}

} // namespace shelllang
