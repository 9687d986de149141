/*
 * Uses the language index as the position in the sprite list on each show. A list too short for it
 * logs an error and keeps the present picture.
 */
#include "shell/LocalChanceSpriteSelect.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/util/Log.h"
#include "shell/LanguageIndex.h"

LocalChanceSpriteSelect::~LocalChanceSpriteSelect() = default;

void LocalChanceSpriteSelect::OnEnable() {
    const size_t i = static_cast<size_t>(shelllang::LanguageIndex());
    if (i >= list.size()) {
        engine::Log::Error("[Error] LocalChanceSpriteSelect: no picture for language " + std::to_string(i));
        return;
    }
    if (spriteRenderer) spriteRenderer->sprite = list[i];
}
