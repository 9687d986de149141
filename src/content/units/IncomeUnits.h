#pragma once

class BillBoardManager;

namespace content {
// Registers the income workers, the battle treasure box and the income reward box with their own classes
// (over the plain templates of the same names). Cheap to call again.
void RegisterIncomeUnitTemplates();
// Points the factory's income reward box slot at the box's template.
void UseIncomeRewardBox(BillBoardManager& _factory);
} // namespace content
