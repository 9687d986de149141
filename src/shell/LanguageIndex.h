#pragma once

// The hub's text language as an index 0..6 of the per-language lists; a value outside them reads as
// English (1), as does the absence of the hub.
namespace shelllang {
int LanguageIndex();
// The language's own name, as the language button shows it.
const char* LanguageName(int _index);
// Whether a count takes its word's singular form in the language of that index: 1 in English and German,
// 1, 21, 31 ... (not 11) in Russian; the languages without a plural form of their nouns never.
bool TakesSingular(int _languageIndex, long long _count);
} // namespace shelllang
