/*
 * Runs a tip strip on a repeating timer. Awake and OnDisable schedule StartTip, StartTip shows the
 * object and starts the MoveTip routine, and StopRunning hides it again, which leads back to
 * OnDisable and the next wait. That wait passes while the object is hidden, so the pending
 * StartTip has to fire on an inactive object.
 */
#include "shell/TipPopup.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/time/Time.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/util/Random.h"
#include "hub/DataManager.h"
#include "hub/TextTables.h"
#include "shell/ShellUi.h"

TipPopup::TipPopup() {
    // Invoke, CancelInvoke and IsInvoking take method names as strings, so each string used below
    // has to match one registered here.
    RegisterInvoke("StartTip", &TipPopup::StartTip);
    RegisterInvoke("StopRunning", &TipPopup::StopRunning);
}
TipPopup::~TipPopup() = default;

void TipPopup::Awake() {
    gameObject()->SetActive(false);
    // Hiding before the first show may not count as a hide, so the first tip is scheduled here as well.
    if (!IsInvoking("StartTip")) Invoke("StartTip", kInterval);
}

void TipPopup::OnDisable() {
    CancelInvoke("StartTip");
    Invoke("StartTip", kInterval);
}

void TipPopup::StartTip() {
    gameObject()->SetActive(true);
    if (DataManager::IsAble()) {
        DataManager* hub = DataManager::Instance();
        if (hub->tipData && !hub->tipData->list.empty() && tipText) {
            // With an empty list the range from 0 to the size would hold no index, hence the check
            // above; the strip then still scrolls with the text it had.
            const int r = engine::Random::Range(0, static_cast<int>(hub->tipData->list.size()));
            tipText->text = hub->GetTipDataStringData(r).word;
        }
    }
    StartRoutine(MoveTip());
}

engine::Routine TipPopup::MoveTip() {
    Invoke("StopRunning", kShowTime);
    mRunning = true;
    // Taken before the first step and put back by StopRunning; without it each tip would start
    // where the last one ended.
    if (tipText) mPos = tipText->transform()->localPosition();
    while (mRunning) {
        if (tipText) {
            engine::Transform* t = tipText->transform();
            engine::Vector3 p = t->localPosition();
            // Scaling by the frame time keeps the speed equal at any frame rate: 125 * 15 = 1875
            // units per showing, from x 660 to about -1215.
            p.x -= kSpeed * engine::Time::deltaTime;
            t->SetLocalPosition(p);
        }
        co_await engine::NextFrame();
    }
}

void TipPopup::StopRunning() {
    mRunning = false;
    if (tipText) tipText->transform()->SetLocalPosition(mPos);
    gameObject()->SetActive(false);
}

TipPopup* TipPopup::Create(engine::GameObject* _parent) {
    auto* root = shellui::MakeRect(_parent, "TipPopup", {0, -40}, {1280, 60});
    // Inactive while it is put together, so Awake runs with tipText already set.
    root->SetActive(false);
    auto* rt = root->GetComponent<engine::RectTransform>();
    rt->SetAnchors({0.5f, 1}, {0.5f, 1});
    auto* back = root->AddComponent<engine::Image>();
    back->color = engine::Color(0.08f, 0.06f, 0.12f, 0.72f);
    back->raycastTarget = false;
    root->AddComponent<engine::RectMask2D>();
    auto* tip = root->AddComponent<TipPopup>();
    // The text starts just past the right edge and scrolls left across the strip.
    tip->tipText = shellui::MakeText(root, "TipText", {660, 0}, {1800, 50}, "", 30, engine::TextAnchor::MiddleLeft,
                                     engine::Color(1, 0.93f, 0.7f, 1));
    auto* textRt = tip->tipText->gameObject()->GetComponent<engine::RectTransform>();
    textRt->pivot = {0, 0.5f};
    tip->tipText->horizontalOverflow = engine::HorizontalWrapMode::Overflow;
    tip->tipText->resizeTextForBestFit = false;
    // Placed shown: it comes up now, hides itself and the cycle begins.
    root->SetActive(true);
    return tip;
}
