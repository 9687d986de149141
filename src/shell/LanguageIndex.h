#pragma once

// The hub's text language as an index 0..6 of the per-language lists; a value outside them reads as
// English (1), as does the absence of the hub.
namespace shelllang {
int LanguageIndex();
// The language's own name, as the language button shows it.
const char* LanguageName(int _index);
} // namespace shelllang
