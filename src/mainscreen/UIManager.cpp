#include "mainscreen/UIManager.h"

UIManager::~UIManager() = default;

void UIManager::UpdateUI() {}
