/*
 * Sets the UI image from the list entry at the language index on each show; a missing entry is
 * logged and the old sprite stays.
 */
#include "shell/LocalChangeImageSelect.h"
#include "engine/ui/Image.h"
#include "engine/util/Log.h"
#include "shell/LanguageIndex.h"

LocalChangeImageSelect::~LocalChangeImageSelect() = default;

void LocalChangeImageSelect::OnEnable() {
    const size_t i = static_cast<size_t>(shelllang::LanguageIndex());
    if (i >= list.size()) {
        engine::Log::Error("[Error] LocalChangeImageSelect: no picture for language " + std::to_string(i));
        return;
    }
    if (image) image->sprite = list[i];
}
