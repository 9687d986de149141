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

} // namespace shelllang
