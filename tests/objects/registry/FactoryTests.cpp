/*
 * Exercises the factory that makes effects, projectiles, magic circles and pickups: its caps, its
 * timing, how shots move and aim, and when objects are removed. A create call returns a ticket at
 * once, or null when refused, and the object itself appears only when a later frame runs. The
 * tests therefore ask, run frames, and then look at the ticket's object or at the container it was
 * filed under. Most use plain templates so that only the factory acts on the objects; the last
 * ones use the real content templates.
 */
#include <cmath>
#include "RegistryFixture.h"
#include "content/factory/FactoryContent.h"
#include "engine/anim/AnimationClipPlayer.h"
#include "shell/RandJumpDestroyObject.h"

using namespace registrytest;

namespace {

// Factory templates that never remove themselves, so the factory's own removals show.
class FactoryTest : public RegistryTest {
protected:
    // Boots the map first, since Boot provides the factory, then replaces its lists. The boss
    // entries carry different offsets, 1 and 2 up, so a test can tell from the height which entry
    // was used.
    void BootFactory() {
        Boot(StageCurrent::PlayBattle);
        engine::Templates::Register("Test/Fx", [] {
            auto* o = new engine::GameObject("fx");
            o->AddComponent<engine::SpriteRenderer>();
            return o;
        });
        auto slots = [](int _n) { return std::vector<BillBoardManager::Slot>(_n, {"Test/Fx", {}}); };
        bb->effectList = slots(42);
        bb->bulletList = slots(50);
        bb->magicCircleList = slots(12);
        bb->bossMagicCircleList = {{"Test/Fx", {0, 1, 0}}, {"Test/Fx", {0, 2, 0}}};
    }
    static int Live(const engine::Ref<engine::GameObject>& _c) { return BillBoardManager::LiveCount(_c); }
    // Fixes the bullet kind and a flight time of 0.5 s. A _destroy of 0 means no removal time of
    // its own, and _view makes the shot turn toward its target.
    FactoryTicket Shot(AttackAttribute _a, engine::Vector2 _from, engine::Vector2 _to, AI_Type _side = AI_Type::Ally,
                       int _z = 0, float _destroy = 0, bool _howitzer = false, bool _view = false) {
        return bb->CreateBullet(static_cast<BulletName>(3), _side, 0, _from, _to, _z, _a, 0.5f, _destroy, _howitzer,
                                1, _view, false, 1);
    }
};

TEST_F(FactoryTest, CapsArePerContainerAndARefusalIsVisible) {
    BootFactory();
    LogCapture log;
    for (int i = 0; i < 35; ++i)
        ASSERT_NE(bb->CreateEffect(0, 0, {1, 1}, 0), nullptr);
    // The objects exist only after a frame has run, so the container has to be given one before it
    // is counted.
    engine::Application::RunFrame();
    EXPECT_EQ(Live(bb->effectAdminList), 35);
    // The 36th request is turned down with a null ticket and a log line, so callers must check the
    // ticket before using it.
    EXPECT_EQ(bb->CreateEffect(0, 0, {1, 1}, 0), nullptr);
    EXPECT_TRUE(log.Any("[Dangerous]"));
    // Circles share the effect cap but count their own container; projectiles have their own cap of 50.
    EXPECT_NE(bb->CreateMagic(UseItemKind::Fire, 0, {2, 2}, 0, false, false), nullptr);
    for (int i = 0; i < 50; ++i)
        ASSERT_NE(Shot(AttackAttribute::Direct, {1, 1}, {2, 2}), nullptr) << i;
    engine::Application::RunFrame();
    EXPECT_EQ(Live(bb->bulletAdminList), 50);
    EXPECT_EQ(Shot(AttackAttribute::Direct, {1, 1}, {2, 2}), nullptr);
}

TEST_F(FactoryTest, AChildDestroyedThisFrameStillCountsAgainstTheCap) {
    BootFactory();
    std::vector<FactoryTicket> made;
    for (int i = 0; i < 35; ++i)
        made.push_back(bb->CreateEffect(0, 0, {1, 1}, 0));
    engine::Application::RunFrame();
    ASSERT_EQ(Live(bb->effectAdminList), 35);
    engine::GameObject::Destroy(made[0]->object.get());
    // Still a child until the frame ends.
    EXPECT_EQ(Live(bb->effectAdminList), 35);
    EXPECT_EQ(bb->CreateEffect(0, 0, {1, 1}, 0), nullptr);
    // The end of the frame drops the destroyed child, leaving 34 and room for exactly one more.
    engine::Application::RunFrame();
    EXPECT_EQ(Live(bb->effectAdminList), 34);
    EXPECT_NE(bb->CreateEffect(0, 0, {1, 1}, 0), nullptr);
}

TEST_F(FactoryTest, CreationLandsALaterFrameAndEachCreatorGetsItsOwnObject) {
    BootFactory();
    FactoryTicket a = bb->CreateEffect(0, 0, {1, 2}, 0);
    FactoryTicket b = Shot(AttackAttribute::Pass, {3, 3}, {9, 3});
    ASSERT_TRUE(a && b);
    // The ticket is valid at once, but its object is not there yet. Code that needs the object has
    // to wait until made is set.
    EXPECT_FALSE(a->made);
    EXPECT_EQ(bb->GetCurCreateObject(), nullptr);
    engine::Application::RunFrame();
    ASSERT_TRUE(a->made && b->made);
    // Both were made in the same frame, yet each ticket holds its own object and not simply the
    // latest one.
    EXPECT_NE(a->object.get(), b->object.get());
    EXPECT_EQ(a->object->transform()->position(), engine::Vector3(1, 2, 0));
    EXPECT_EQ(a->object->transform()->parent(), bb->effectAdminList->transform());
    // A delayed creation is not counted until it exists.
    FactoryTicket late = bb->CreateEffect(0, 1.0f, {0, 0}, 0);
    EXPECT_EQ(Live(bb->effectAdminList), 1);
    // The one second delay is 60 frames, and the ten extra leave a margin.
    engine::Application::RunFrames(70);
    EXPECT_TRUE(late->made);
    EXPECT_EQ(Live(bb->effectAdminList), 2); // an effect with no target is never removed by the factory
}

// Asks for a shot (or not) and, one frame later, reads what the factory made last, as a shooter does.
class LastMadeReader : public engine::Behaviour {
public:
    engine::GameObject* seen = nullptr;
    // Tells "looked and found nothing" apart from "has not resumed yet", since seen is null in
    // both cases.
    bool read = false;
    engine::Routine AskThenRead(BillBoardManager* _f, bool _ask) {
        if (_ask)
            _f->CreateBullet(static_cast<BulletName>(3), AI_Type::Ally, 0, {1, 1}, {9, 1}, 0, AttackAttribute::Pass,
                             0.5f, 0, false, 1, false, false, 1);
        // The request goes out before this wait and the answer is read after it, so both happen in
        // one routine exactly a frame apart.
        co_await engine::NextFrame();
        engine::Transform* t = _f->GetCurCreateObjectTransform();
        seen = t ? t->gameObject() : nullptr;
        read = true;
    }
};

TEST_F(FactoryTest, AShotAskedForIsTheFactorysLastObjectOneFrameLaterWhicheverRoutineRunsFirst) {
    BootFactory();
    auto* host = new engine::GameObject("Readers");
    auto* before = host->AddComponent<LastMadeReader>();
    auto* asker = host->AddComponent<LastMadeReader>();
    auto* after = host->AddComponent<LastMadeReader>();
    engine::Application::RunFrame();
    // Routines started before and after the one that asks, all resuming in the frame the shot is made.
    before->StartRoutine(before->AskThenRead(bb, false));
    asker->StartRoutine(asker->AskThenRead(bb, true));
    after->StartRoutine(after->AskThenRead(bb, false));
    // Not yet in the asking frame.
    EXPECT_EQ(bb->GetCurCreateObjectTransform(), nullptr);
    // This one frame both makes the shot and resumes the three routines. The shot has to be made
    // first, or the routine that runs earliest would read null.
    engine::Application::RunFrame();
    ASSERT_TRUE(asker->read && before->read && after->read);
    ASSERT_NE(asker->seen, nullptr);
    EXPECT_EQ(before->seen, asker->seen);
    EXPECT_EQ(after->seen, asker->seen);
    EXPECT_EQ(asker->seen->transform()->parent(), bb->bulletAdminList->transform());
    // A shot that has flown its course is gone: nothing to follow any more.
    engine::Application::RunFrames(40);
    // 40 frames are about 0.67 s, longer than the 0.5 s flight, so the last-object lookup must
    // return null and not a stale pointer.
    EXPECT_EQ(bb->GetCurCreateObjectTransform(), nullptr);
}

TEST_F(FactoryTest, ProjectileMotionsAndRemovals) {
    BootFactory();
    FactoryTicket direct = Shot(AttackAttribute::Direct, {1, 1}, {5, 2});
    FactoryTicket pass = Shot(AttackAttribute::Pass, {1, 1}, {5, 1});
    FactoryTicket tower = Shot(AttackAttribute::Tower, {1, 1}, {5, 1}, AI_Type::Enemy, -250);
    FactoryTicket timed = Shot(AttackAttribute::Direct, {1, 1}, {5, 2}, AI_Type::Ally, 0, 0.2f);
    engine::Application::RunFrame();
    // A Direct shot stands on its target from its first frame instead of travelling there.
    EXPECT_EQ(direct->object->transform()->position(), engine::Vector3(5, 2, 0));
    // A Tower shot's order is not simply its depth plus one, as it is for the directed effect
    // further down, where -100 gives -99.
    EXPECT_EQ(tower->object->GetComponent<engine::SpriteRenderer>()->sortingOrder, 101);
    // It belongs to the enemy side but is not turned around, unlike the aimed enemy shots below,
    // which face 180.
    EXPECT_NEAR(tower->object->transform()->localEulerAngles().y, 0, 1e-3f);
    // About 0.67 s, which is past both the 0.51 s end of the flights and the 0.2 s removal time of
    // the timed shot.
    engine::Application::RunFrames(40);
    EXPECT_FALSE(pass->object);   // flight time 0.5 s + 0.01
    EXPECT_FALSE(tower->object);
    EXPECT_FALSE(timed->object);  // its own removal time
    EXPECT_TRUE(direct->object);  // a Direct shot with no removal time stays
}

TEST_F(FactoryTest, AimedShotTurnsToTheRealAngleOfItsTarget) {
    BootFactory();
    // Angles come from the offset to the target: (1,1) to (4,4) is 3 across and 3 up, so 45. For
    // the enemy shot from (5,1) to (2,4) the -3 across is mirrored to 3, which gives 45 again.
    struct {
        engine::Vector2 from, to;
        AI_Type side;
        float degrees;
    } cases[] = {{{1, 1}, {4, 4}, AI_Type::Ally, 45},
                 {{1, 1}, {1, 5}, AI_Type::Ally, 90},
                 {{1, 1}, {5, 1}, AI_Type::Ally, 0},
                 // A mirrored enemy shot aims along its mirrored x: straight left is 0, up-left 45.
                 {{5, 1}, {1, 1}, AI_Type::Enemy, 0},
                 {{5, 1}, {2, 4}, AI_Type::Enemy, 45}};
    for (auto& c : cases) {
        FactoryTicket t = Shot(AttackAttribute::Defaut, c.from, c.to, c.side, 0, 0, false, true);
        // 20 frames are 0.33 s, after the turn has finished but before the 0.5 s flight ends and
        // the object is removed.
        engine::Application::RunFrames(20); // the 0.25 s turn
        ASSERT_TRUE(t->object);
        engine::Transform* tr = t->object->transform();
        EXPECT_NEAR(tr->localEulerAngles().z, c.degrees, 0.5f) << c.degrees;
        // The shot's +x, after the turn and any mirroring, points at the target.
        const float z = tr->localEulerAngles().z * 3.14159265f / 180;
        // Mirroring flips x only. For the up-left shot, cos 45 * -1 = -0.707 and sin 45 = 0.707,
        // which is the unit vector of (-3, 3).
        const float sx = tr->IsMirrored() ? -1.0f : 1.0f;
        engine::Vector2 dir = c.to - c.from;
        dir = dir / dir.magnitude();
        EXPECT_NEAR(std::cos(z) * sx, dir.x, 1e-2f);
        EXPECT_NEAR(std::sin(z), dir.y, 1e-2f);
    }
    // With shooter and target on the same point there is no direction, and the angle is defined as
    // 0.
    EXPECT_FLOAT_EQ(BillBoardManager::AimAngle({0, 0}, {0, 0}, false), 0);
}

TEST_F(FactoryTest, AnAimedShotTakesItsFacingFromTheShootersSideAndStartsItsTurnFromLevel) {
    BootFactory();
    // A tilted template, so a kept tilt would show.
    engine::Templates::Register("Test/Tilted", [] {
        auto* o = new engine::GameObject("tilted");
        o->AddComponent<engine::SpriteRenderer>();
        o->transform()->SetLocalEulerAngles(engine::Vector3(0, 0, 30));
        return o;
    });
    // Has to come after BootFactory, which refills the whole bullet list.
    bb->bulletList[4] = {"Test/Tilted", {}};
    struct Case {
        AI_Type side;
        bool notRotate;
        float y;
    } cases[] = {{AI_Type::Ally, false, 0}, {AI_Type::Enemy, false, 180}, {AI_Type::Enemy, true, 180}};
    for (const Case& c : cases) {
        FactoryTicket t = bb->CreateBullet(static_cast<BulletName>(4), c.side, 0, {5, 1}, {2, 4}, 0,
                                           AttackAttribute::Defaut, 0.5f, 0, false, 1, true, c.notRotate, 1);
        engine::Application::RunFrame();
        ASSERT_TRUE(t->object);
        engine::Transform* tr = t->object->transform();
        EXPECT_NEAR(tr->localEulerAngles().y, c.y, 1e-3f) << c.y << c.notRotate;
        // The turn starts level: at most a frame of the 0.25 s turn has passed.
        const float z = tr->localEulerAngles().z;
        const float theta = BillBoardManager::AimAngle({5, 1}, {2, 4}, c.side == AI_Type::Enemy);
        // The full angles are 135 for the ally and 45 for the enemy, so the limits are 14 and 5
        // degrees. One of the turn's 15 frames covers at most about 9 and 3 if it is even, while a
        // kept 30 degree tilt would break both limits.
        EXPECT_LE(std::fabs(z), std::fabs(theta) * 0.1f + 0.5f) << c.y << c.notRotate;
        engine::Application::RunFrames(20);
        // Checked again before tr is used, because tr is a raw pointer that is only good while the
        // shot exists.
        ASSERT_TRUE(t->object);
        EXPECT_NEAR(tr->localEulerAngles().z, theta, 0.5f);
    }
}

TEST_F(FactoryTest, BossCirclesAndOutOfRangeKindsFallBackToTheFirstEntry) {
    BootFactory();
    FactoryTicket boss = bb->CreateMagic(UseItemKind::StoneBoss3Magic, 0, {3, 0}, 0, false, false);
    // 107 lies beyond the circle lists, so the factory must choose a fallback entry instead of
    // indexing past the end.
    FactoryTicket past = bb->CreateMagic(static_cast<UseItemKind>(107), 0, {3, 0}, 0, false, false);
    engine::Application::RunFrame();
    // The request was for height 0 and the first boss entry adds 1. The second entry would have
    // given 2.
    EXPECT_EQ(boss->object->transform()->position(), engine::Vector3(3, 1, 0));
    EXPECT_EQ(past->object->transform()->position(), engine::Vector3(3, 1, 0));
    EXPECT_EQ(boss->object->transform()->parent(), bb->magicAdminList->transform());
}

TEST_F(FactoryTest, DirectedEffectMovesToItsTargetAndIsRemoved) {
    BootFactory();
    // This one has a target and a time but not the final flag that the next call passes, and it is
    // still there after its 0.2 s.
    FactoryTicket stay = bb->CreateEffect(0, 0, {1, 1}, 0, engine::Vector3(1, 1, 1), 0.2f);
    FactoryTicket fly = bb->CreateEffect(0, 0, {1, 1}, -100, engine::Vector3(4, 5, 0), 0.2f, 2.0f, true);
    engine::Application::RunFrame();
    EXPECT_EQ(fly->object->GetComponent<engine::SpriteRenderer>()->sortingOrder, -99);
    EXPECT_FLOAT_EQ(fly->object->transform()->localScale().x, 2);
    // Half a second, well past the 0.2 s flight, so the flying effect must be gone.
    engine::Application::RunFrames(30);
    EXPECT_TRUE(stay->object);
    EXPECT_FALSE(fly->object);
}

TEST_F(RegistryTest, ContentTemplatesFillEverySlot) {
    Boot(StageCurrent::PlayBattle);
    // Fills the lists of the factory that Boot created, so it has to run after Boot.
    content::SetUpBillBoardManager(*bb);
    EXPECT_EQ(bb->effectList.size(), 42u);
    EXPECT_EQ(bb->bulletList.size(), 50u);
    EXPECT_EQ(bb->etcList.size(), 20u);
    FactoryTicket coin = bb->CreateItem(ItemKind::Coin, engine::BigInt(5), 0, {3, 3}, 0, false, false, 0, 1, 1);
    FactoryTicket fx = bb->CreateEffect(EffectName::AttackStone, 0, {2, 2}, 0);
    engine::Application::RunFrame();
    ASSERT_TRUE(coin->made && fx->made);
    // Pickups and effects end by themselves.
    engine::Application::RunFrames(120);
    EXPECT_FALSE(coin->object);
    EXPECT_FALSE(fx->object);
}

TEST_F(RegistryTest, ContentPickupsShowTheirAmountAndFlyToTheirCounter) {
    DataManager* hub = Boot(StageCurrent::PlayMain);
    content::SetUpBillBoardManager(*bb);
    // Amounts are written as text and parsed into the big number type. The band is the index of
    // the picture expected for that size, out of six: 5 shows the first, 5000000000000000 the
    // last.
    struct Case {
        const char* amount;
        bool leftUI;
        int band;
    } cases[] = {{"5", false, 0}, {"2000000", true, 2}, {"5000000000000000", false, 5}};
    for (const Case& c : cases) {
        FactoryTicket t =
            bb->CreateItem(ItemKind::Dia, *engine::BigInt::Parse(c.amount), 0, {3, 3}, 0, c.leftUI, false, 0, 1, 1);
        ASSERT_TRUE(t);
        engine::Application::RunFrame();
        ASSERT_TRUE(t->made && t->object) << c.amount;
        EXPECT_EQ(t->object->transform()->parent(), bb->itemAdminList->transform());
        auto* pickup = t->object->GetComponent<RandJumpDestroyObject>();
        ASSERT_NE(pickup, nullptr) << c.amount;
        ASSERT_EQ(pickup->list.size(), 6u);
        ASSERT_TRUE(pickup->spRender);
        // Comparing with the entry in the pickup's own list checks the choice of band without
        // depending on what the picture is.
        EXPECT_EQ(pickup->spRender->sprite, pickup->list[static_cast<size_t>(c.band)]) << c.amount;
        EXPECT_TRUE(pickup->spRender->enabled);
        EXPECT_EQ(pickup->mIsLeftUI, c.leftUI);
        // Hop (0.5 s), then the flight to the counter's point (0.42 s), then gone.
        const engine::Vector3 target = pickup->FlightTarget();
        // Hop and flight take 0.92 s, about 55 frames. At 56 the pickup has just arrived and still
        // exists, and three frames later it must be gone, so changing either duration means
        // changing these counts.
        engine::Application::RunFrames(30 + 26);
        ASSERT_TRUE(t->object) << c.amount;
        EXPECT_NEAR(t->object->transform()->position().x, target.x, 0.05f) << c.amount;
        EXPECT_NEAR(t->object->transform()->position().y, target.y, 0.05f) << c.amount;
        EXPECT_GT(target.y, hub->centerPos.y) << "the counters sit high on the screen";
        engine::Application::RunFrames(3);
        EXPECT_FALSE(t->object) << c.amount;
    }
    // Each kind's flight ends over its own counter's icon (the top bar's pills at 1280 x 720).
    const struct {
        ItemKind kind;
        float iconLeft;
    } counters[] = {{ItemKind::Coin, 602}, {ItemKind::Dia, 826}, {ItemKind::Stone, 1050}};
    for (const auto& c : counters) {
        FactoryTicket t = bb->CreateItem(c.kind, engine::BigInt(5), 0, {3, 3}, 0, false, false, 0, 1, 1);
        engine::Application::RunFrame();
        ASSERT_TRUE(t && t->object);
        // FlightRatio gives a fraction of the screen width, so multiplying by 1280 turns it into
        // pixels. The icons are taken as 48 wide: a coin must end between 602 and 650.
        const float x = t->object->GetComponent<RandJumpDestroyObject>()->FlightRatio(hub->screenOrtho).x * 1280;
        EXPECT_GE(x, c.iconLeft) << static_cast<int>(c.kind);
        EXPECT_LE(x, c.iconLeft + 48) << static_cast<int>(c.kind);
    }
    // The left counter is further left.
    RandJumpDestroyObject probe;
    // The probe is a bare object that was never spawned, and only mIsLeftUI changes between the
    // two calls, so the difference in x comes from that flag alone.
    const float right = probe.FlightRatio(hub->screenOrtho).x;
    probe.mIsLeftUI = true;
    EXPECT_LT(probe.FlightRatio(hub->screenOrtho).x, right);
}

} // namespace
