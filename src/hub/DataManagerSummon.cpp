// Summons on the main screen: a press's units come in at most two batches, each at one spot of the field.
#include "hub/DataManager.h"
#include "objects/ObjectManager.h"
#include "save/OrvantaInfoData.h"

void DataManager::AddRandPosInitObject(int _num) {
    if (_num <= 0) return;
    // 4 comes as 2 + 2, 3 as 2 + 1, 2 as 1 + 1 and 1 alone
    const int first = _num >= 3 ? 2 : 1;
    const int second = _num >= 2 ? (_num >= 4 ? 2 : 1) : 0;
    for (int batch : {first, second}) {
        if (batch <= 0) continue;
        if (!feverLetsPartyToNight && mCurOrvantaInfoData)
            mCurOrvantaInfoData->charactorSummonBarracksSummonAbleNum -= batch;
        if (ObjectManager* registry = objectManager.get()) registry->AddRandPosInitObject(batch);
    }
    walletChanged.Emit();
}
