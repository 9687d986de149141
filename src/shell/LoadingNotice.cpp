/*
 * Runs an endless routine from each show that refreshes the picture, the text and the bar 20 times
 * a second from the loading manager's percentage. Each of the three widgets is optional.
 */
#include "shell/LoadingNotice.h"
#include <string>
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "hub/DataManager.h"
#include "shell/LoadingManager.h"

LoadingNotice::~LoadingNotice() = default;

void LoadingNotice::OnEnable() { StartRoutine(PageCol()); }

engine::Routine LoadingNotice::PageCol() {
    // One wait value, copied for every page: nothing is allocated per page.
    const engine::WaitAwaiter page = engine::Seconds(0.05f);
    for (;;) {
        co_await engine::WaitAwaiter(page);
        if (img) {
            // The switch starts false, so img2 comes first.
            img->sprite = mImgChangeSwitch ? img1 : img2;
            mImgChangeSwitch = !mImgChangeSwitch;
        }
        int percent = 0;
        if (DataManager::IsAble()) {
            if (auto* loading = DataManager::Instance()->loadingManager.get()) percent = loading->GetLoadingPercent();
        }
        if (loadingText) loadingText->text = std::to_string(percent) + " %";
        // The bar takes a fraction: 45 percent fills 0.45.
        if (spriteBar) spriteBar->SetFillAmount(static_cast<float>(percent) / 100.0f);
    }
}
