/*
 * Copies the icon's enabled state and alpha to its letter each frame, doing nothing while either
 * reference is unset.
 */
#include "mainscreen/FeverIconLetter.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

FeverIconLetter::~FeverIconLetter() = default;

void FeverIconLetter::LateUpdate() {
    engine::Image* img = icon.get();
    engine::Text* t = letter.get();
    if (!img || !t) return;
    if (t->enabled() != img->enabled()) t->SetEnabled(img->enabled());
    t->color.a = img->color.a;
}
