#pragma once
#include <algorithm>
#include <functional>
#include <string>
#include <vector>
#include "objects/MagicUse.h"
#include "battle/PlayBattleStateManager.h"
#include "battle/SocketBtn.h"
#include "engine/core/GameObject.h"
#include "engine/util/Log.h"
#include "hub/flow/FlowFixture.h"
#include "support/FieldSteps.h"
#include "support/LogCapture.h"
#include "objects/BillBoardManager.h"
#include "objects/DamageFont.h"
#include "objects/Magic.h"
#include "objects/ObjectControllor.h"
#include "objects/ObjectManager.h"
#include "save/SKillItemInfoData.h"
#include "save/SavePlayerData.h"
#include "save/SocketSKillItemInfoData.h"

namespace magictest {

// Log lines of a test, counted by what they hold.
using LogLines = testsupport::LogCapture;

// A normal battle on the shipped tables; nobody owns a soldier, so the field holds only what a test places.
class MagicTest : public flowtest::FlowTest, public testsupport::FieldSteps {
protected:
    void SetUp() override {
        FlowTest::SetUp();
        engine::DataAssets::SetRoot(GAME_DATA_DIR);
        engine::Log::SetEcho(false);
    }

    // _prepare shapes the record before the battle scene comes up (its sockets are set up from it).
    PlayBattleStateManager* StartBattle(GameMode _mode = GameMode::Bagic, const std::function<void()>& _prepare = {}) {
        Enter("PlayMainState", StageCurrent::PlayMain);
        if (_prepare) _prepare();
        Enter("PlayBattleState", StageCurrent::PlayBattle, _mode);
        battle = Hub()->playBattleStateManager.get();
        // Stand-ins on both sides: no side is ever empty, so the battle goes on until a test ends it.
        new engine::GameObject("Standing", Hub()->objectManager->allyTranfrom.get());
        new engine::GameObject("Standing", Hub()->objectManager->enemyTranfrom.get());
        battle->magicDefaultDamage = 1000;
        battle->magicEnemyCalDamage = 77;
        battle->magicEnemyCalTime = 4;
        return battle;
    }

    // A unit standing still at x with plenty of HP; monsters of the enemy side, soldiers of the player's.
    static ObjectControllor* Place(AI_Type _side, float _x, double _hp = 1e9) {
        ObjectControllor* u = AddFirstKind(*Hub()->objectManager, _side, {_x, 3.5f}, -1);
        if (!u) return nullptr;
        u->SetMaxtHp(_hp);
        u->SetCurrentHp(_hp);
        u->SetMoveSpeed(0);
        u->SetAttackDist(0);
        u->mMissPercent = 0;
        return u;
    }
    static std::vector<ObjectControllor*> PlaceMany(AI_Type _side, float _x, int _n, double _hp = 1e9) {
        std::vector<ObjectControllor*> out;
        for (int i = 0; i < _n; ++i)
            out.push_back(Place(_side, _x, _hp));
        return out;
    }

    // A cast as the factory makes it: the player's circle is placed and then released; an enemy's acts at once.
    MagicUse* Cast(UseItemKind _kind, engine::Vector2 _at, bool _player, float _scale = 1) {
        EXPECT_TRUE(Hub()->CreateMagic(_kind, 0, _at, false, _player, !_player, _scale));
        RunFrames(1);
        BillBoardManager* f = Hub()->billBoardManager.get();
        engine::Transform* box = f->magicAdminList->transform();
        MagicUse* use =
            box->childCount() ? box->GetChild(box->childCount() - 1)->gameObject()->GetComponent<MagicUse>() : nullptr;
        if (_player && use) {
            battle->mMagicUse = true;
            battle->mUseMagicName = _kind;
            use->UseMagic(_kind, true);
            battle->mMagicUseEnd = false;
        }
        return use;
    }

    static int ShowingNumbers(const std::vector<ObjectControllor*>& _units, bool _heal) {
        int n = 0;
        for (ObjectControllor* u : _units) {
            DamageFont* f = u ? u->damageFont.get() : nullptr;
            if (!f) continue;
            bool shown = false;
            if (_heal)
                shown = f->healText && f->healText->IsShowing();
            else
                for (const auto& t : f->bagicText)
                    shown = shown || (t && t->IsShowing());
            n += shown ? 1 : 0;
        }
        return n;
    }

    static float Upgrade(int _row) {
        return Hub()->GetLegnedItemUpgradeCalData(static_cast<StoreBagicItemContentType>(_row), -1);
    }

    static void SetSocket(int _i, int _kind, bool _open = true) {
        auto& s = Hub()->savePlayerData->socketItemSkillList[static_cast<size_t>(_i)];
        s->skillNum = _kind;
        s->isUseAble = _open;
    }
    static void Give(UseItemKind _k, int _n) { Hub()->savePlayerData->itemUseList[static_cast<size_t>(_k)]->num = _n; }
    static int Items(UseItemKind _k) { return Hub()->savePlayerData->itemUseList[static_cast<size_t>(_k)]->num; }

    PlayBattleStateManager* battle = nullptr;
};

} // namespace magictest
