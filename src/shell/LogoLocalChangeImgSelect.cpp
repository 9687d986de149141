/*
 * Each enable looks the language up again; an index past the end is logged and leaves the image's
 * present sprite in place.
 */
#include "shell/LogoLocalChangeImgSelect.h"
#include "engine/ui/Image.h"
#include "engine/util/Log.h"
#include "shell/LanguageIndex.h"

LogoLocalChangeImgSelect::~LogoLocalChangeImgSelect() = default;

void LogoLocalChangeImgSelect::OnEnable() {
    const size_t i = static_cast<size_t>(shelllang::LanguageIndex());
    // A negative index becomes a huge size_t in the cast above, so this one check catches it too.
    if (i >= list.size()) {
        engine::Log::Error("[Error] LogoLocalChangeImgSelect: no picture for language " + std::to_string(i));
        return;
    }
    if (image) image->sprite = list[i];
}
