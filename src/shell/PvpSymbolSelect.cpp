/*
 * Fills a rating badge one frame after it is enabled. Fill asks the hub for the sprite and
 * background at the rating shifted by Delta, then writes the title and, with effect set, plays a
 * scale tween. Disabling the badge kills that tween.
 */
#include "shell/PvpSymbolSelect.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "hub/DataManager.h"

void PvpSymbolSelect::OnEnable() { StartRoutine(FillCol(), "FillCol"); }

void PvpSymbolSelect::OnDisable() {
    if (engine::Image* img = mainImage.get()) engine::Tweens::Kill(img->transform());
}

engine::Routine PvpSymbolSelect::FillCol() {
    // Fields set in the same frame as the enabling are in place before Fill reads them.
    co_await engine::NextFrame();
    Fill();
}

// Zero means no shift from the player's own rating. An enemy badge is shifted only in a Pvp
// battle, while other types use ratingDelta in any mode.
int PvpSymbolSelect::Delta() const {
    if (!ratingDelta || !DataManager::IsAble()) return 0;
    const DataManager* hub = DataManager::Instance();
    if (type == AI_Type::Enemy && (hub->gameMode != GameMode::Pvp || hub->stageCurrent != StageCurrent::PlayBattle))
        return 0;
    return ratingDelta();
}

void PvpSymbolSelect::Fill() {
    if (!DataManager::IsAble()) return;
    DataManager* hub = DataManager::Instance();
    const int delta = Delta();
    // the sparkle is only ever switched on here: a badge that once earned it keeps it while it lives
    if (engine::GameObject* sparkle = particleSet.get(); sparkle && hub->GetPvpParticleOn(delta))
        sparkle->SetActive(true);
    if (engine::Image* img = mainImage.get()) {
        img->sprite = hub->GetPvpRatingSprite(delta);
        img->SetNativeSize();
        img->gameObject()->SetActive(true);
    }
    if (engine::Image* back = backImage.get()) {
        back->sprite = hub->GetPvpRatingBackgroundSprite(delta);
        back->SetNativeSize();
        back->gameObject()->SetActive(true);
    }
    // the title names the player's own tier, on the opponent's badge too
    const std::string tierName = hub->GetPvpRatingText(0);
    // The announcing title appears when the hub's pvpRatingCurrent differs from the rating it
    // works out now, or when effect forces it; only effect adds the animation.
    if (hub->pvpRatingCurrent != hub->GetPvpRating(0) || effect) {
        if (engine::Text* t = titleText.get()) t->text = tierName + " " + hub->GetLocalStringData(123).word + "!";
        if (effect)
            if (engine::Image* img = mainImage.get()) {
                engine::Transform* tr = img->transform();
                // An earlier tween is stopped first, or two would drive the same scale; the image
                // then shrinks from 2.5 to 0.9.
                engine::Tweens::Kill(tr);
                tr->SetLocalScale(engine::Vector3(2.5f, 2.5f, 1));
                engine::DOScale(tr, engine::Vector3(0.9f, 0.9f, 0.9f), 0.75f).SetEase(engine::Ease::InOutElastic);
            }
    } else if (engine::Text* t = titleText.get()) {
        t->text = tierName;
    }
}

void PvpSymbolSelect::ButtonDown() {
    if (engine::GameObject* p = popUp.get()) p->SetActive(true);
}

// Only the sprite goes back; the size, background and title stay as Fill left them.
void PvpSymbolSelect::InitRatingImage() {
    if (engine::Image* img = mainImage.get()) img->sprite = bagicSprite;
}
