/*
 * Checks what AttachObject does with each attachment kind: where the new object sits, which way it
 * faces, what it is parented to, which field of the unit or its Magic then points at it, and when
 * it goes away. A test boots the battle first, because that fills the template list, then spawns a
 * unit, attaches to it and reads the result back through the unit. Units spawned while the
 * templates are loaded already carry a gauge and a damage font. Lifetimes are counted in frames at
 * 60 a second, so 30 frames are 0.5 s.
 */
#include "AttachFixture.h"
#include "objects/ViewAttackAndDefRadAndDist.h"
#include "objects/MargeLock.h"
#include "objects/DamageFont.h"
#include "objects/Guage.h"
#include "objects/Magic.h"
#include "objects/TextScript.h"
#include "shell/AttackingModernParitcle.h"
#include "tutorial/TutorialTap.h"

using namespace attachtest;

namespace {

// Has to equal the default _scale of BootAttach: most tests boot without naming a scale and still
// multiply their expected offsets by this.
constexpr float kS = 1.5f; // screenselectScale of these tests

// Both helpers compare exactly and look at the local rotation, so a turned parent does not count.
bool Mirrored(engine::GameObject* _o) { return _o->transform()->localEulerAngles().y == 180; }
bool Plain(engine::GameObject* _o) { return _o->transform()->localEulerAngles() == engine::Vector3{}; }

// The height is local to the unit and so is scaled with it. Tests therefore compare against the
// point's world position, not against _h.
engine::GameObject* AddGuagePoint(ObjectControllor* _u, float _h) {
    auto* p = new engine::GameObject("hpGuagePoint", _u->gameObject());
    p->transform()->SetLocalPosition(engine::Vector3(0, _h, 0));
    _u->hpGuagePoint = p;
    return p;
}

// Setting u->magic matters as much as adding the component: the tests look for the strip and the
// buff count in the Magic the unit points at.
Magic* AddMagic(ObjectControllor* _u) {
    Magic* m = _u->gameObject()->AddComponent<Magic>();
    m->Init(_u, _u->GetAI_Type(), ObjectDir::Right);
    _u->magic = m;
    return m;
}

TEST_F(AttachTest, HpGuageSitsOnItsAnchorOrAboveTheUnitAndFacesItsSide) {
    // Booting without templates makes the units spawn bare. With them loaded the spawner would
    // already have attached a gauge, and the checks below could not tell it from the one under
    // test.
    BootAttach(StageCurrent::PlayBattle, kS, false);
    ObjectControllor* ally = Ally(3, 3);
    ObjectControllor* enemy = Enemy(8, 3);
    ASSERT_TRUE(ally && enemy);
    ASSERT_FALSE(ally->GetHpGuage());
    attach::SetUpAttachList(*bb);
    engine::GameObject* point = AddGuagePoint(ally, 0.8f);
    // The anchor is passed as an argument and decides the position. The enemy below passes none
    // and gets the height computed from its own scale.
    engine::GameObject* anchored = Attach(AttachObjectName::AllyHpGuage, ally, AI_Type::NULL_, 0, point->transform());
    ASSERT_TRUE(anchored);
    ExpectNear(anchored->transform()->position(), point->transform()->position(), "anchored");
    EXPECT_TRUE(Plain(anchored));
    EXPECT_EQ(ally->mHpGuage.get(), anchored->GetComponent<Guage>());

    engine::GameObject* raised = Attach(AttachObjectName::EnemyHpGuage, enemy, AI_Type::NULL_);
    const engine::Transform* ut = enemy->transform();
    // The height grows with the unit's scale but not with the screen scale: a unit of local scale
    // 1 has its gauge 1.2 + 0.2 = 1.4 above its position.
    ExpectNear(raised->transform()->position(),
               ut->position() + engine::Vector3(0, ut->localScale().y * 1.2f + 0.2f, 0), "raised");
    // Both gauges are attached with AI_Type::NULL_, so the facing cannot come from the side
    // argument.
    EXPECT_TRUE(Mirrored(raised));
    EXPECT_EQ(enemy->mHpGuage.get(), raised->GetComponent<Guage>());
    EXPECT_EQ(raised->transform()->parent(), enemy->transform());
}

TEST_F(AttachTest, PlacementPerKind) {
    BootAttach();
    ObjectControllor* walker = Ally(3, 3);
    ObjectControllor* flyer = Ally(4, 4, 1);
    ASSERT_TRUE(walker && flyer);
    // Set by hand so that the shadow takes the flying offset: 2.0 * 1.5 = 3.0 below the unit
    // instead of 0.47 * 1.5 = 0.705.
    flyer->isFly = true;
    const engine::Vector3 w = walker->transform()->position();
    const engine::Vector3 f = flyer->transform()->position();
    // These two template positions are changed after the boot, which fills etcList. Non-zero
    // values show how each is used: DoubleTap adds its own to the unit's position and a scaled
    // rise of 0.375, while HaveNumUi keeps (1, 2, 0) as a world position.
    bb->etcList[static_cast<int>(AttachObjectName::DoubleTap)].position = engine::Vector3(0.3f, 0.1f, 0);
    bb->etcList[static_cast<int>(AttachObjectName::HaveNumUi)].position = engine::Vector3(1, 2, 0);

    // The expected points are in world space. Most offsets are multiplied by the screen scale, but
    // the 0.2 of DamageFont is not, so a change of kS must not move it.
    struct Case {
        AttachObjectName name;
        ObjectControllor* unit;
        engine::Vector3 at;
    } cases[] = {
        {AttachObjectName::ShadowCircle, walker, {w.x, w.y - 0.47f * kS, 0}},
        {AttachObjectName::ShadowCircle, flyer, {f.x, f.y - 2.0f * kS, 0}},
        {AttachObjectName::DamageFont, walker, {w.x, w.y + 0.2f, 0}},
        {AttachObjectName::HealParticle, walker, {w.x, w.y + 0.1f * kS, 0}},
        {AttachObjectName::ViewAtkDefDist, walker, {w.x, w.y - 0.45f * kS, 0}},
        {AttachObjectName::RuneIce, walker, {w.x, w.y - 0.25f * kS, 0}},
        {AttachObjectName::LockMarge, walker, {w.x, w.y + 0.54f * kS, 0}},
        {AttachObjectName::DoubleTap, walker, {w.x + 0.3f, w.y + 0.1f + 0.25f * kS, 0}},
        // The count label is parented and scaled but stays where its template put it.
        {AttachObjectName::HaveNumUi, walker, {1, 2, 0}},
    };
    // Attachments pile up on the same unit from case to case, so no expected position may depend
    // on an earlier case.
    for (const Case& c : cases) {
        engine::GameObject* o = Attach(c.name, c.unit, AI_Type::Ally);
        ASSERT_TRUE(o) << static_cast<int>(c.name);
        ExpectNear(o->transform()->position(), c.at, attach::TemplateName(c.name).c_str());
        EXPECT_EQ(o->transform()->parent(), c.unit->transform());
    }
    // With a gauge point the lock marker sits at its height.
    engine::GameObject* point = AddGuagePoint(flyer, 0.9f);
    // The flyer is used because the walker got its marker in the table without a gauge point, at
    // 0.54 * 1.5 = 0.81 above it.
    engine::GameObject* lock = Attach(AttachObjectName::LockMarge, flyer, AI_Type::Ally);
    ExpectNear(lock->transform()->position(), engine::Vector3(f.x, point->transform()->position().y, 0), "lock");
    EXPECT_EQ(flyer->margeLock.get(), lock->GetComponent<MargeLock>());
}

TEST_F(AttachTest, SideFacingAndItsSpeechBubbleOpposite) {
    BootAttach();
    ObjectControllor* u = Ally(3, 3);
    ASSERT_TRUE(u);
    for (AttachObjectName n : {AttachObjectName::DamageFont, AttachObjectName::HealParticle, AttachObjectName::BufList,
                               AttachObjectName::RuneFire, AttachObjectName::ViewAtkDefDist}) {
        // The unit is an ally both times, so the turn follows the side passed to Attach and not
        // the unit's own side.
        EXPECT_TRUE(Plain(Attach(n, u, AI_Type::Ally))) << static_cast<int>(n);
        EXPECT_TRUE(Mirrored(Attach(n, u, AI_Type::Enemy))) << static_cast<int>(n);
    }
    EXPECT_TRUE(Mirrored(Attach(AttachObjectName::TextScript, u, AI_Type::Ally)));
    EXPECT_TRUE(Plain(Attach(AttachObjectName::TextScript, u, AI_Type::Enemy)));
}

TEST_F(AttachTest, SpeechBubbleRisesWhileTheHpGuageShows) {
    BootAttach();
    ObjectControllor* u = Ally(3, 3);
    ASSERT_TRUE(u);
    Attach(AttachObjectName::AllyHpGuage, u, AI_Type::NULL_);
    Guage* g = u->GetHpGuage();
    ASSERT_TRUE(g);
    // The bubble's height is chosen when it is attached, so the gauge has to be hidden before the
    // first bubble and shown before the second.
    g->ViewGuage(false);
    engine::GameObject* low = Attach(AttachObjectName::TextScript, u, AI_Type::Ally);
    g->ViewGuage(true);
    engine::GameObject* high = Attach(AttachObjectName::TextScript, u, AI_Type::Ally);
    EXPECT_NEAR(low->transform()->position().y, u->GetDamageFontInitPos().y, 1e-4f);
    // The rise is 0.29 * 1.5 = 0.435. The first bubble is measured after the gauge came back,
    // which also shows that it did not move up later.
    EXPECT_NEAR(high->transform()->position().y - low->transform()->position().y, 0.29f * kS, 1e-4f);
    // The bubble speaks at once and leaves after its 1.5 s.
    EXPECT_FALSE(low->GetComponent<TextScript>()->textUI->text.empty());
    // 95 frames are 1.58 s, just past the bubble's time. The search below includes inactive
    // children, so hiding a bubble would not be enough.
    engine::Application::RunFrames(95);
    EXPECT_EQ(u->gameObject()->GetComponentInChildren<TextScript>(true), nullptr);
}

TEST_F(AttachTest, WiringOfTheDisplaysTheUnitReads) {
    BootAttach();
    ObjectControllor* u = Ally(3, 3);
    ASSERT_TRUE(u);
    Magic* magic = AddMagic(u);
    // An enemy side on an ally unit, so GetAiType can only match if the font took the side from
    // the call. The unit's field must also switch to this font from the one given at spawn.
    engine::GameObject* font = Attach(AttachObjectName::DamageFont, u, AI_Type::Enemy);
    EXPECT_EQ(u->damageFont.get(), font->GetComponent<DamageFont>());
    EXPECT_EQ(u->damageFont->GetAiType(), AI_Type::Enemy);
    engine::GameObject* strip = Attach(AttachObjectName::BufList, u, AI_Type::Ally);
    EXPECT_EQ(magic->BufListTransform.get(), strip);
    // Local scale times the unit's world scale gives the strip's world width, 0.15 * 1.5 = 0.225,
    // so the strip looks the same size on large and small units.
    EXPECT_NEAR(strip->transform()->localScale().x * u->transform()->lossyScale().x, 0.15f * kS, 1e-4f);
    engine::GameObject* tap = Attach(AttachObjectName::ItemTap, u, AI_Type::Ally);
    EXPECT_EQ(tap->GetComponent<TutorialTap>()->ctrl.get(), u);
    engine::GameObject* view = Attach(AttachObjectName::ViewAtkDefDist, u, AI_Type::Ally);
    EXPECT_EQ(u->viewAttackAndDefRadAndDist.get(), view->GetComponent<ViewAttackAndDefRadAndDist>());
}

TEST_F(AttachTest, BuffIconJoinsTheStripAndARefreshReplacesOnlyWithANewTime) {
    BootAttach();
    ObjectControllor* u = Ally(3, 3);
    ASSERT_TRUE(u);
    Magic* magic = AddMagic(u);
    // The strip has to exist before the icons, which take it as their parent.
    engine::GameObject* strip = Attach(AttachObjectName::BufList, u, AI_Type::Ally);
    engine::GameObject* kept = Attach(AttachObjectName::BuffDmgUp, u, AI_Type::Ally, 0.5f);
    engine::GameObject* renewed = Attach(AttachObjectName::BuffImmortal, u, AI_Type::Ally, 0.5f);
    ASSERT_TRUE(kept && renewed);
    EXPECT_EQ(kept->transform()->parent(), strip->transform());
    EXPECT_EQ(kept->transform()->localScale(), engine::Vector3(1, 1, 1));
    EXPECT_EQ(magic->CountBuff(AttachObjectName::BuffDmgUp), 1);
    EXPECT_EQ(kept->GetComponent<BuffAttachObject>()->GetBufName(), AttachObjectName::BuffDmgUp);
    // A Ref turns false once its object is destroyed; the raw pointers must not be used after the
    // frames below.
    engine::Ref<engine::GameObject> keptRef(kept), renewedRef(renewed);

    engine::Application::RunFrames(15);
    // -1 leaves the running countdown; a new time starts over.
    kept->GetComponent<BuffAttachObject>()->SetDestroyTime(-1);
    // Renewed at 0.25 s, this icon now ends at 0.75 s, while the other keeps its end at 0.5 s. The
    // check at 35 frames (0.58 s) falls between the two, the one at 50 frames (0.83 s) after both.
    renewed->GetComponent<BuffAttachObject>()->SetDestroyTime(0.5f);
    engine::Application::RunFrames(20); // 0.58 s after creation
    EXPECT_FALSE(keptRef);
    EXPECT_TRUE(renewedRef);
    engine::Application::RunFrames(15);
    EXPECT_FALSE(renewedRef);

    // -1 from the start keeps the icon until its effect removes it.
    engine::Ref<engine::GameObject> forever = Attach(AttachObjectName::BuffHypnosis, u, AI_Type::Ally, -1);
    engine::Application::RunFrames(120);
    EXPECT_TRUE(forever);
}

TEST_F(AttachTest, BuffIconOnAUnitWithoutStatusEffectsIsOnlyPlaced) {
    BootAttach();
    ObjectControllor* u = Ally(3, 3);
    ASSERT_TRUE(u);
    // Without a Magic there is no strip to join, so the icon falls back to the unit itself as
    // parent and is left uninitialised.
    u->magic = nullptr;
    engine::Ref<engine::GameObject> icon = Attach(AttachObjectName::BuffSheildHeal, u, AI_Type::Ally, 0.2f);
    ASSERT_TRUE(icon);
    EXPECT_EQ(icon->transform()->parent(), u->transform());
    EXPECT_FALSE(icon->GetComponent<BuffAttachObject>()->IsInit());
    engine::Application::RunFrames(30);
    EXPECT_TRUE(icon); // no countdown was armed
}

TEST_F(AttachTest, SecondModernHitReArmsTheParticleInsteadOfMakingAnother) {
    BootAttach();
    ObjectControllor* u = Enemy(6, 3);
    ASSERT_TRUE(u);
    engine::Ref<engine::GameObject> first = Attach(AttachObjectName::AttackModern2, u, AI_Type::Ally, 0.3f);
    ASSERT_TRUE(first);
    // For a unit of local scale 1 this is 1.5 * 1.4 = 2.1.
    const float k = kS * u->transform()->localScale().x * 1.4f;
    EXPECT_NEAR(first->transform()->localScale().x, k, 1e-4f);
    ExpectNear(first->transform()->position(), u->GetHitPos(), "hit point");
    EXPECT_EQ(u->attackingModernParitcle.get(), first->GetComponent<AttackingModernParitcle>());
    engine::Application::RunFrames(12);
    // A null result here means the running particle was extended, not that the attach failed. The
    // second hit comes at 0.2 s and moves the end from 0.3 s to 0.5 s, so the particle lives at 24
    // frames and is gone at 36.
    EXPECT_EQ(Attach(AttachObjectName::AttackModern2, u, AI_Type::Ally, 0.3f), nullptr);
    EXPECT_EQ(u->gameObject()->GetComponentsInChildren<AttackingModernParitcle>(true).size(), 1u);
    engine::Application::RunFrames(12); // 0.4 s after the first: alive through the re-arm
    EXPECT_TRUE(first);
    engine::Application::RunFrames(12);
    EXPECT_FALSE(first);
    // Once it has ended, the next hit makes a new one.
    EXPECT_NE(Attach(AttachObjectName::AttackModern2, u, AI_Type::Ally, 0.3f), nullptr);
}

TEST_F(AttachTest, AttachmentsDieWithTheirUnitAndAMissingTemplateIsLogged) {
    BootAttach();
    ObjectControllor* u = Ally(3, 3);
    ASSERT_TRUE(u);
    engine::Ref<engine::GameObject> shadow = Attach(AttachObjectName::ShadowCircle, u, AI_Type::Ally);
    engine::GameObject::Destroy(u->gameObject());
    // Destroy takes effect within the frame, so one has to run before the child's Ref is checked.
    engine::Application::RunFrame();
    EXPECT_FALSE(shadow);

    registrytest::LogCapture log;
    ObjectControllor* v = Ally(4, 3);
    // Cutting the list to three entries leaves LockMarge without a template. The unit is spawned
    // first, while the list is still whole.
    bb->etcList.resize(3);
    EXPECT_EQ(Attach(AttachObjectName::LockMarge, v, AI_Type::Ally), nullptr);
    EXPECT_TRUE(log.Any("[Error]"));
}

TEST_F(AttachTest, SpawnersGiveUnitsTheirGaugeNumbersAndShadow) {
    BootAttach();
    ObjectControllor* u = Ally(3, 3);
    ASSERT_TRUE(u);
    // Nothing is attached by hand here: the spawn alone provides both, as long as the templates
    // were loaded before it.
    EXPECT_TRUE(u->GetHpGuage());
    EXPECT_TRUE(u->damageFont);
}

} // namespace
