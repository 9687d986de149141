#pragma once
#include "../registry/RegistryFixture.h"
#include "content/factory/AttachTemplates.h"
#include "save/CharactorInfoData.h"

namespace attachtest {

// A booted battle or main field whose factory holds the real attachment templates.
class AttachTest : public registrytest::RegistryTest {
protected:
    // Without _templates the factory stays empty until the test fills it (units spawn bare).
    DataManager* BootAttach(StageCurrent _stage = StageCurrent::PlayBattle, float _scale = 1.5f,
                            bool _templates = true) {
        DataManager* hub = Boot(_stage);
        hub->screenselectScale = _scale;
        hub->gamePlaying = true;
        if (_templates) attach::SetUpAttachList(*bb);
        return hub;
    }
    engine::GameObject* Attach(AttachObjectName _n, ObjectControllor* _u, AI_Type _side, float _time = 0,
                               engine::Transform* _anchor = nullptr) {
        return bb->AttachObject(_n, _u->transform(), _side, _time, _anchor);
    }
    static void ExpectNear(engine::Vector3 _a, engine::Vector3 _b, const char* _what) {
        EXPECT_NEAR(_a.x, _b.x, 1e-4f) << _what;
        EXPECT_NEAR(_a.y, _b.y, 1e-4f) << _what;
        EXPECT_NEAR(_a.z, _b.z, 1e-4f) << _what;
    }
    // The owned count of a soldier kind of the current era.
    static void SetOwned(int _kind, int _num, bool _locked = false) {
        auto rec = DataManager::Instance()->GetOrvantaCharactorList(_kind, DataManager::Instance()->GetOrvanta());
        ASSERT_TRUE(rec);
        rec->num = _num;
        rec->isMargeLock = _locked;
    }
};

} // namespace attachtest
