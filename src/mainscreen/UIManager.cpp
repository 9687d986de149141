#include "mainscreen/UIManager.h"

UIManager::~UIManager() = default;

void UIManager::Init() {
    ++mInitCount;
    UpdateUI();
}

void UIManager::UpdateUI() {}
