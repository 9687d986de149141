#include <memory>
#include <string>
#include "engine/ui/Text.h"
#include "engine/util/NumberText.h"
#include "hub/DataTables.h"
#include "store/StoreBagicItemContentController.h"
#include "store/StoreCommon.h"
#include "store/StoreFixture.h"
#include "store/StoreOrvantaContentController.h"
#include "store/StoreUpgradeContentController.h"

using storetest::StoreTest;

namespace {

// Values the rows show are numbers as they are: no unit letters for large ones, no six-digit rounding, and
// the effect now stands alone beside the effect next.
TEST_F(StoreTest, LevelRowsShowTheirValuesAsPlainNumbers) {
    // soldier hit points and damage, large enough that a short form would use a unit letter
    const Orvanta era = Orvanta::Stone;
    hub->savePlayerData->orvanta = static_cast<int>(era);
    auto units = std::make_shared<CharactorData>(*hub->charactorStoneData);
    auto ups = std::make_shared<CharactorUpgradeData>(*hub->charactorStoneUpgradeData);
    ASSERT_FALSE(units->list.empty());
    ASSERT_FALSE(ups->list.empty());
    units->list[0].hp = 1500;
    units->list[0].power = 250;
    ups->list[0].addUpgradeHp = 1234;
    ups->list[0].addUpgradeDamage = 321;
    hub->charactorStoneData = units;
    hub->charactorStoneUpgradeData = ups;
    const int level = 40;
    Kind(0)->upgrade = level;
    ASSERT_GE(hub->GetCharactorCalHp(0, era, level), 10000.0f);
    auto* soldiers = Open<StoreUpgradeContentController>(StoreName::Upgrade);
    const StoreUpgradeContent& soldier = *soldiers->list[0];
    auto general = [](float _v) { return engine::NumberText::General(_v); };
    EXPECT_EQ(soldier.Hp->text, store::LocalText(11) + " : " + general(hub->GetCharactorCalHp(0, era, level)) + " > " +
                                    general(hub->GetCharactorCalHp(0, era, level + 1)));
    EXPECT_EQ(soldier.Power->text, store::LocalText(12) + " : " + general(hub->GetCharactorCalDamage(0, era, level)) +
                                       " > " + general(hub->GetCharactorCalDamage(0, era, level + 1)));

    // a global upgrade's value in its general form, with every digit a float holds
    auto table = std::make_shared<ItemUpgradeData>(*hub->itemUpgradeData);
    table->list[3].defaultNum = 1.234567f;
    table->list[3].upgradeIncraseAmount = 0.25f;
    table->list[3].limitUpgradeTime = 0;
    hub->itemUpgradeData = table;
    record->charactorAllHpUp = 1;
    auto* globals = Open<StoreBagicItemContentController>(StoreName::Item);
    const StoreBagicItemContent& global = *globals->list[3];
    EXPECT_EQ(global.LeftNum->text, "1.234567" + store::LocalText(52));
    EXPECT_EQ(global.RightNum->text, "  1.484567" + store::LocalText(52));

    // the era store: the value now, no arrow after it
    auto* eras = Open<StoreOrvantaContentController>(StoreName::Orvanta);
    for (int row : {0, 3}) {
        SCOPED_TRACE(row);
        const std::string now = eras->list[static_cast<size_t>(row)]->LeftNum->text;
        EXPECT_FALSE(now.empty());
        EXPECT_EQ(now.find('>'), std::string::npos) << now;
        EXPECT_EQ(eras->list[static_cast<size_t>(row)]->RightNum->text.rfind("  ", 0), 0u);
    }
}

} // namespace
