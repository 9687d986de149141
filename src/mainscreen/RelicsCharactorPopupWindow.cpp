#include "mainscreen/RelicsCharactorPopupWindow.h"
#include "engine/core/GameObject.h"

RelicsCharactorPopupWindow::~RelicsCharactorPopupWindow() = default;

void RelicsCharactorPopupWindow::ViewNewChactor(int _idx) {
    mShownIdx = _idx;
    gameObject()->SetActive(true);
}
