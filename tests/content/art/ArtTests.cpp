/*
 * Tests generated art in two ways: by inspecting the pixels of icons, portraits and buttons, and
 * by running a clip's drawer for a probe object and reading what lands on the draw list. The
 * fixture empties the clip library and registers the art again before each test, so clips can then
 * be fetched by name. The draw list is shared state: helpers clear it before drawing, and its
 * items must be read before the next draw. Comparing soldier kinds joins both ways, taking the
 * size from a drawn frame and the pixels from a portrait.
 */
#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include <set>
#include "content/art/Art.h"
#include "content/art/UnitLooks.h"
#include "engine/anim/AnimationClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/DrawList.h"

using namespace content;

namespace {

const Orvanta kEras[3] = {Orvanta::Stone, Orvanta::MiddleAges, Orvanta::Modern};

// Pixels are stored as four bytes, RGBA, so the scan starts at byte 3 and steps by 4 to visit
// alpha only. Adding the bool counts the pixels with alpha above 128.
int OpaquePixels(const engine::SpritePtr& _s) {
    int n = 0;
    for (size_t i = 3; i < _s->Pixels().size(); i += 4)
        n += _s->Pixels()[i] > 128;
    return n;
}

// Mean colour of the opaque pixels.
engine::Color MeanColor(const engine::SpritePtr& _s) {
    double r = 0, g = 0, b = 0;
    int n = 0;
    // A pixel with alpha exactly 128 is counted here, although OpaquePixels leaves it out. The
    // sums stay in double and are divided by n and by 255 only at the end, which gives channels in
    // 0..1.
    for (size_t i = 0; i + 3 < _s->Pixels().size(); i += 4) {
        if (_s->Pixels()[i + 3] < 128) continue;
        r += _s->Pixels()[i], g += _s->Pixels()[i + 1], b += _s->Pixels()[i + 2];
        ++n;
    }
    // A picture without opaque pixels has no mean; leaving here avoids dividing by zero.
    if (n == 0) return engine::Color::clear();
    return {float(r / n / 255), float(g / n / 255), float(b / n / 255), 1};
}

// Straight-line distance in RGB with channels in 0..1; alpha is ignored. Black to white gives the
// square root of 3, about 1.73, and a change of 0.04 in one channel alone (about 10 steps of 255)
// gives 0.04.
float ColorDistance(engine::Color _a, engine::Color _b) {
    return std::sqrt((_a.r - _b.r) * (_a.r - _b.r) + (_a.g - _b.g) * (_a.g - _b.g) + (_a.b - _b.b) * (_a.b - _b.b));
}

// The null check must be first and fatal because the later lines dereference the sprite. ASSERT_NE
// returns from this helper only, which is why the function must be void, and the calling test goes
// on to its next picture. A _minOpaque of 0 lets a picture without opaque pixels pass while the
// size checks still apply.
void ExpectSensible(const engine::SpritePtr& _s, const std::string& _what, int _minOpaque = 40) {
    ASSERT_NE(_s, nullptr) << _what;
    EXPECT_GE(_s->width, 8) << _what;
    EXPECT_GE(_s->height, 8) << _what;
    EXPECT_LE(_s->width, 1024) << _what;
    EXPECT_LE(_s->height, 1024) << _what;
    EXPECT_EQ(_s->Pixels().size(), size_t(_s->width) * _s->height * 4) << _what;
    EXPECT_GE(OpaquePixels(_s), _minOpaque) << _what;
}

// Builds the list that the sequence and movement tests loop over: allies then enemies for each
// era, then special enemies, the parts of special enemy 19, workers and heroes. A new family of
// figures is covered by those tests only once it is appended here.
std::vector<std::string> AllUnitClips() {
    std::vector<std::string> names;
    for (Orvanta e : kEras) {
        for (int k = 0; k < AllyKindCount(e); ++k)
            names.push_back(UnitClipName(e, UnitSide::Ally, k));
        for (int k = 0; k < EnemyKindCount(e); ++k)
            names.push_back(UnitClipName(e, UnitSide::Enemy, k));
    }
    for (int i = 0; i < kSpecialEnemyCount; ++i)
        names.push_back(SpecialEnemyClipName(i));
    for (int p = 0; p < SpecialEnemyPartCount(19); ++p)
        names.push_back(SpecialEnemyPartClipName(19, p));
    for (int i = 0; i < kWorkerCount; ++i)
        names.push_back(WorkerClipName(i));
    for (int i = 0; i < kHeroCount; ++i)
        names.push_back(HeroClipName(i));
    return names;
}

// One frame of a template on a cleared draw list, for an object at the origin (facing -1: mirrored, as the
// game turns a figure to face left).
void DrawClip(const std::string& _clip, const std::string& _seq, float _t, float _facing = 1) {
    // The clip must be registered, since its template is used without a check. The draw list stays
    // filled on return, so the caller reads the items and clears them afterwards.
    auto tmpl = engine::ClipLibrary::Get(_clip);
    engine::DrawList::Current().Clear();
    engine::GameObject obj("probe");
    obj.transform()->SetLocalScale({_facing, 1, 1});
    engine::ClipFrame f;
    f.gameObject = &obj;
    f.transform = obj.transform();
    f.sequence = _seq;
    f.normalizedTime = _t;
    tmpl->drawer(f);
}

class ArtTest : public ::testing::Test {
protected:
    // Clearing first keeps a clip registered by an earlier test from hiding one that RegisterArt
    // no longer adds.
    void SetUp() override {
        engine::ClipLibrary::Clear();
        RegisterArt();
    }
};

} // namespace

TEST_F(ArtTest, EveryUnitTemplateHasTheSixStateSequences) {
    // The flag is the looping state each sequence must have: resting and moving repeat, while
    // appearing, striking and dying play once.
    const std::pair<const char*, bool> kSeqs[] = {{"idle", true}, {"magnet", true},    {"new", false},
                                                  {"run", true},  {"attack_1", false}, {"dead", false}};
    auto names = AllUnitClips();
    // The sum is 171 and only this total is compared, so adding a kind, part, worker or hero means
    // updating the matching term.
    EXPECT_EQ(names.size(), size_t(84 + 52 + 20 + 3 + 6 + 6));
    for (auto& n : names) {
        auto t = engine::ClipLibrary::Get(n);
        // Fatal checks here and on the sequence below stop the test with the clip's name before a
        // null pointer is dereferenced.
        ASSERT_NE(t, nullptr) << n;
        ASSERT_TRUE(t->drawer) << n;
        for (auto& [seq, loops] : kSeqs) {
            const engine::ClipSequence* s = t->Find(seq);
            ASSERT_NE(s, nullptr) << n << " " << seq;
            EXPECT_GT(s->duration, 0) << n << " " << seq;
            EXPECT_EQ(s->looping, loops) << n << " " << seq;
        }
    }
}

TEST_F(ArtTest, KindsCarryTheSequencesTheirBehavioursPlay) {
    // Special enemies 3 to 7 are the towers. They need a sequence for being hurt while attacking
    // as well as for each of the two alone.
    for (int tower = 3; tower <= 7; ++tower)
        for (const char* s : {"attack", "damage", "damage_attack", "destroy"})
            EXPECT_NE(engine::ClipLibrary::Get(SpecialEnemyClipName(tower))->Find(s), nullptr) << tower << s;
    // Kinds 0 and 2 are only required to be hurt and destroyed; no attack sequence is demanded of
    // them.
    for (int wall : {0, 2})
        for (const char* s : {"damage", "destroy"})
            EXPECT_NE(engine::ClipLibrary::Get(SpecialEnemyClipName(wall))->Find(s), nullptr) << wall << s;
    for (int boss : {8, 9, 10, 14, 15, 16, 17, 18}) {
        auto dead = engine::ClipLibrary::Get(SpecialEnemyClipName(boss))->Find("dead");
        EXPECT_NE(engine::ClipLibrary::Get(SpecialEnemyClipName(boss))->Find("attack"), nullptr) << boss;
        // a boss is destroyed at the end of its fade (about 1.33 s), so its fall must end before
        EXPECT_LT(dead->duration, 1.33f);
    }
    // Sequence names are put together from weapon and step, such as "gun_in" or "laser_out". Each
    // of the three parts of special enemy 19 must carry all twelve, which makes 36 lookups.
    for (const char* w : {"gun", "missile", "laser"})
        for (const char* step : {"_in", "_idle", "_attack", "_out"})
            for (int p = 0; p < 3; ++p)
                EXPECT_NE(engine::ClipLibrary::Get(SpecialEnemyPartClipName(19, p))->Find(std::string(w) + step),
                          nullptr);
    for (int i = 0; i < kWorkerCount; ++i)
        for (const char* s : {"run_1", "run_2", "work", "fishing_1", "fishing_2", "catch"})
            EXPECT_NE(engine::ClipLibrary::Get(WorkerClipName(i))->Find(s), nullptr) << i << s;
}

TEST_F(ArtTest, EveryIndexedLookExists) {
    // Pictures are requested for each index below the count of their family, so a gap in a look
    // table shows up as a null sprite or an almost empty one. The text passed along names the
    // family, not the index, for most of them.
    for (Orvanta e : kEras) {
        for (int k = 0; k < AllyKindCount(e); ++k) {
            ExpectSensible(UnitIcon(e, k), "icon");
            ExpectSensible(UnitPortrait(e, UnitSide::Ally, k), "ally");
        }
        for (int k = 0; k < EnemyKindCount(e); ++k)
            ExpectSensible(MonsterIcon(e, k), "monster");
        for (int s = 0; s < SpecialKindCount(e); ++s) {
            ExpectSensible(SpecialIcon(e, s), "special icon");
            ExpectSensible(StoreBackground(e, s, false), "store");
            ExpectSensible(StoreBackground(e, s, true), "store dark");
        }
        ExpectSensible(EraPieceIcon(e), "piece");
        ExpectSensible(CitizenButton(e, false), "citizen");
        ExpectSensible(CitizenButton(e, true), "citizen pressed");
        for (int i = 0; i < kEraUpgradeCount; ++i)
            ExpectSensible(EraUpgradeIcon(e, i), "era upgrade");
    }
    for (int i = 0; i < kSpecialEnemyCount; ++i)
        ExpectSensible(SpecialEnemyIcon(i), "special enemy");
    for (int i = 0; i < kWorkerCount; ++i)
        ExpectSensible(WorkerIcon(i), "worker");
    for (int i = 0; i < kHeroCount; ++i)
        ExpectSensible(HeroIcon(i), "hero");
    for (int i = 0; i < kEffectCount; ++i)
        ExpectSensible(EffectSprite(i), EffectLookName(i));
    // Bullets are small pictures, so 20 opaque pixels are enough instead of the default 40.
    for (int i = 0; i < kBulletCount; ++i)
        ExpectSensible(BulletSprite(i), BulletLookName(i), 20);
    // Attachments 2 and 3 get a minimum of 0, which accepts pictures with no pixel above alpha
    // 128; the others need 30. Their null, size and buffer checks stay in force.
    for (int i = 0; i < kAttachCount; ++i)
        ExpectSensible(AttachSprite(i), AttachLookName(i), i == 2 || i == 3 ? 0 : 30);
    for (int i = 0; i < kMagicCircleCount; ++i)
        ExpectSensible(MagicCircleSprite(i), "circle");
    // The boss circles have ids of their own, 100 and 101, and are requested separately from the
    // counted run above.
    ExpectSensible(MagicCircleSprite(100), "boss circle");
    ExpectSensible(MagicCircleSprite(101), "boss circle");
    for (int k = 0; k < 3; ++k)
        for (int s = 0; s < kPickupBands; ++s)
            ExpectSensible(PickupSprite(static_cast<ItemKind>(k), s), "pickup");
    for (int t = 0; t < kTierCount; ++t)
        ExpectSensible(PvpTierPicture(static_cast<PvpRatingType>(t)), "tier");
    ExpectSensible(PvpTierBackground(0), "tier back");
    ExpectSensible(PvpTierBackground(1), "tier back");
    for (int i = 0; i < kRelicCount; ++i)
        ExpectSensible(RelicIcon(i), "relic");
    for (int i = 0; i < kSkillItemCount; ++i)
        ExpectSensible(SkillItemIcon(i), "skill");
    for (int i = 0; i < kGlobalUpgradeCount; ++i)
        ExpectSensible(GlobalUpgradeIcon(i), "upgrade");
    for (int k = 0; k < 3; ++k)
        ExpectSensible(CurrencyIcon(static_cast<ItemKind>(k)), "currency");
    for (auto& n : UiSpriteNames())
        ExpectSensible(UiSprite(n), n);
    // A valid sprite does not prove that a clip was registered for it, so the clip names are
    // looked up as well.
    for (int i = 0; i < kEffectCount; ++i)
        EXPECT_TRUE(engine::ClipLibrary::Has(EffectClipName(i)));
    for (int i = 0; i < kBulletCount; ++i)
        EXPECT_TRUE(engine::ClipLibrary::Has(BulletClipName(i)));
    for (int i = 0; i < kAttachCount; ++i)
        EXPECT_TRUE(engine::ClipLibrary::Has(AttachClipName(i)));
    for (int k = 0; k < 3; ++k)
        EXPECT_TRUE(engine::ClipLibrary::Has(PickupClipName(static_cast<ItemKind>(k))));
}

// SpecialIndexOf turns a kind number into its position within an era, and SpecialKindOf goes the
// other way. Kind 16 is at position 2 in Stone, while kind 15 does not belong there and gives -1.
// Pictures asked for with a position outside the era's range, such as 8 or -1 in Stone, must come
// back null rather than as some other kind's picture.
TEST_F(ArtTest, SpecialKindsFollowTheEraTables) {
    EXPECT_EQ(SpecialIndexOf(Orvanta::Stone, 10), 0);
    EXPECT_EQ(SpecialIndexOf(Orvanta::Stone, 16), 2);
    EXPECT_EQ(SpecialIndexOf(Orvanta::Stone, 15), -1);
    EXPECT_EQ(SpecialKindOf(Orvanta::MiddleAges, 11), 27);
    EXPECT_EQ(SpecialKindOf(Orvanta::Modern, 15), 31);
    EXPECT_EQ(SpecialKindOf(Orvanta::Modern, 16), -1);
    EXPECT_EQ(SpecialIcon(Orvanta::Stone, 8), nullptr);
    EXPECT_EQ(StoreBackground(Orvanta::Stone, -1, false), nullptr);
}

namespace {
// A soldier kind as the field shows it: its picture at rest, repainted at the size its body is drawn at and
// placed feet-down on a common canvas, so two kinds compare as a player sees them side by side.
struct FieldFigure {
    static constexpr int kW = 96, kH = 96;
    // Starts fully transparent, so a figure that was never painted has no opaque pixels.
    std::vector<uint8_t> px = std::vector<uint8_t>(size_t(kW) * kH * 4, 0);
    // Takes a pixel index, not a byte index: pixel 10 has its alpha at byte 43.
    bool Opaque(size_t _i) const { return px[_i * 4 + 3] > 128; }
};

// Screen pixels per painted pixel of a soldier kind's body as the field draws it (painted on a 160 px canvas).
float DrawnFactor(Orvanta _era, int _kind) {
    DrawClip(UnitClipName(_era, UnitSide::Ally, _kind), "idle", 0);
    // The size is read from the drawn frame, from the sprite whose name ends in "/body". A body
    // sprite 40 px wide gives 40 / 160 = 0.25. If no such sprite is drawn the result stays 0,
    // which Placed answers with a blank figure.
    float k = 0;
    for (auto& it : engine::DrawList::Current().items())
        if (it.sprite && it.sprite->name.ends_with("/body")) k = it.sprite->width / 160.0f;
    engine::DrawList::Current().Clear();
    return k;
}

FieldFigure Placed(const engine::SpritePtr& _portrait, float _k) {
    FieldFigure fig;
    // A factor of 0 or a missing portrait yields a blank canvas, so Resampled is never called with
    // either.
    if (_k <= 0 || !_portrait) return fig;
    engine::SpritePtr drawn = art::Resampled(_portrait, _k);
    // The anchor is the middle of the canvas and 4 px above its lower edge, that is (48, 92).
    // Using one anchor for all figures lines up their feet, so the outline comparison measures
    // shape and size rather than placement.
    art::Blit(fig.px, FieldFigure::kW, FieldFigure::kH, *drawn, FieldFigure::kW / 2.0f, FieldFigure::kH - 4.0f, 1);
    return fig;
}

FieldFigure OnField(Orvanta _era, int _kind) {
    return Placed(UnitPortrait(_era, UnitSide::Ally, _kind), DrawnFactor(_era, _kind));
}

// A look painted as the field would draw it at the size of kind _sizeOf.
FieldFigure OnField(const art::Look& _look, Orvanta _era, int _sizeOf) {
    // An altered look has no clip of its own to draw, so its size is borrowed from the registered
    // kind _sizeOf while its picture is built directly from the rig.
    return Placed(art::RestPicture(art::BuildRig(_look, "Test/Copy"), "Test/Copy"), DrawnFactor(_era, _sizeOf));
}

// Share of the two outlines' union that only one of them covers.
float OutlineDifference(const FieldFigure& _a, const FieldFigure& _b) {
    // Counts the pixels covered by at least one figure and those covered by exactly one. With 1000
    // in the union and 300 unshared the result is 0.3; two blank figures give 0, not a division by
    // zero.
    int either = 0, one = 0;
    for (size_t i = 0; i < size_t(FieldFigure::kW) * FieldFigure::kH; ++i) {
        either += _a.Opaque(i) || _b.Opaque(i);
        one += _a.Opaque(i) != _b.Opaque(i);
    }
    return either ? float(one) / either : 0;
}

// Half the L1 distance of the two figures' colour histograms (4 x 4 x 4 bins of the opaque pixels), 0..1.
float ColourDifference(const FieldFigure& _a, const FieldFigure& _b) {
    auto hist = [](const FieldFigure& _f) {
        std::vector<float> h(64, 0);
        int n = 0;
        for (size_t i = 0; i < size_t(FieldFigure::kW) * FieldFigure::kH; ++i)
            if (_f.Opaque(i)) {
                const uint8_t* p = &_f.px[i * 4];
                // Shifting by 6 reduces a channel to 0..3, and the three results form one index in
                // 0..63. The colour (200, 100, 30) becomes 3, 1, 0 and falls into bin 3 * 16 + 1 *
                // 4 + 0 = 52.
                h[(p[0] >> 6) * 16 + (p[1] >> 6) * 4 + (p[2] >> 6)] += 1, ++n;
            }
        // Dividing by the pixel count turns the bins into shares, so a large and a small figure in
        // the same colours compare as equal. The floor of 1 keeps a blank figure's histogram at
        // zeros.
        for (float& v : h)
            v /= std::max(n, 1);
        return h;
    };
    std::vector<float> ha = hist(_a), hb = hist(_b);
    float d = 0;
    for (int i = 0; i < 64; ++i)
        d += std::fabs(ha[i] - hb[i]);
    // Each histogram sums to 1, so figures with no bin in common differ by 2 in total; halving
    // brings that to 1.
    return d / 2;
}
} // namespace

// Two kinds are told apart at a glance when their outlines or their colours differ enough, one making up for
// the other: a full share of either alone, or part of each.
bool ToldApart(const FieldFigure& _a, const FieldFigure& _b) {
    // An outline difference of 0.18 gives 0.6 and a colour difference of 0.2 gives 0.5, together
    // 1.1, which passes. With an outline difference of 0.12 the sum is 0.9 and the two kinds count
    // as too alike.
    return OutlineDifference(_a, _b) / 0.3f + ColourDifference(_a, _b) / 0.4f >= 1;
}

TEST_F(ArtTest, KindsOfOneEraLookDifferent) {
    for (Orvanta e : kEras) {
        const int era = static_cast<int>(e), n = AllyKindCount(e);
        // Figures are prepared once per kind because each is then compared with every other kind
        // of its era.
        std::vector<FieldFigure> figs;
        for (int k = 0; k < n; ++k)
            figs.push_back(OnField(e, k));
        for (int a = 0; a < n; ++a)
            for (int b = a + 1; b < n; ++b)
                EXPECT_TRUE(ToldApart(figs[a], figs[b]))
                    << era << ": " << a << " vs " << b << " outline " << OutlineDifference(figs[a], figs[b])
                    << " colour " << ColourDifference(figs[a], figs[b]);
        // the measure must catch near-copies: a kind repainted one size up with the next number, or recoloured
        for (int k : {0, n / 2, n - 2}) {
            // The samples stop at n - 2 so that kind k + 1 still exists. Badge numbers start at 1,
            // so k + 2 is the number of kind k + 1; for k = 0 the copy carries a 2.
            art::Look copy = art::AllyLook(era, k);
            copy.scale = art::AllyLook(era, k + 1).scale;
            copy.badge = k + 2;
            EXPECT_FALSE(ToldApart(figs[k], OnField(copy, e, k + 1))) << era << ": resized copy of " << k;
            art::Look tinted = art::AllyLook(era, k);
            // Only the main colour is shifted, and the size remains that of kind k, so the outline
            // should add little to the measured difference.
            tinted.main = art::HueShift(tinted.main, 25);
            EXPECT_FALSE(ToldApart(figs[k], OnField(tinted, e, k))) << era << ": recoloured copy of " << k;
        }
    }
}

TEST_F(ArtTest, ErasHaveTheirOwnPalette) {
    // the same kind slot looks different in each era, and icons differ by era background
    for (int k = 0; k < 24; ++k) {
        // The mean covers the whole icon, background included. The loop needs at least 24 ally
        // kinds in each era.
        auto s = MeanColor(UnitIcon(Orvanta::Stone, k)), m = MeanColor(UnitIcon(Orvanta::MiddleAges, k)),
             d = MeanColor(UnitIcon(Orvanta::Modern, k));
        EXPECT_GT(ColorDistance(s, m), 0.04f) << k;
        EXPECT_GT(ColorDistance(m, d), 0.04f) << k;
        EXPECT_GT(ColorDistance(s, d), 0.04f) << k;
    }
}

TEST_F(ArtTest, LevelMarkDiffersPerKind) {
    // the badge corner of two icons of kinds with the same look frame must differ: it shows the kind number
    for (Orvanta e : kEras) {
        // The set merges identical corner blocks, so its size equals the number of kinds only when
        // no two blocks match. Each block is 28 x 28 pixels of 4 bytes, 3136 in all, and the icon
        // must be at least 118 px in both directions for it to fit.
        std::set<std::vector<uint8_t>> corners;
        for (int k = 0; k < AllyKindCount(e); ++k) {
            auto s = UnitIcon(e, k);
            std::vector<uint8_t> c;
            for (int y = 90; y < 118; ++y)
                for (int x = 90; x < 118; ++x)
                    for (int ch = 0; ch < 4; ++ch)
                        c.push_back(s->Pixels()[(size_t(y) * s->width + x) * 4 + ch]);
            corners.insert(c);
        }
        EXPECT_EQ(corners.size(), size_t(AllyKindCount(e)));
    }
}

namespace {
// Summary of one frame. The corners are kept as a flat x, y list in drawing order, so comparing
// two lists for equality tells whether anything moved.
struct Drawn {
    float height = 0, width = 0, maxAlpha = 0;
    std::vector<float> corners;
};

// The extent of what one frame of a template puts on the draw list.
Drawn DrawFrame(const std::string& _clip, const std::string& _seq, float _t) {
    DrawClip(_clip, _seq, _t);
    Drawn d;
    // The bounds start inverted so that the first corner replaces them all. If nothing was drawn
    // they stay that way and both extents come out hugely negative, which fails the minimum size
    // checks.
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (auto& it : engine::DrawList::Current().items()) {
        d.maxAlpha = std::max(d.maxAlpha, it.color.a);
        for (auto& c : it.corners) {
            x0 = std::min(x0, c.x), x1 = std::max(x1, c.x), y0 = std::min(y0, c.y), y1 = std::max(y1, c.y);
            d.corners.push_back(c.x);
            d.corners.push_back(c.y);
        }
    }
    d.width = x1 - x0;
    d.height = y1 - y0;
    engine::DrawList::Current().Clear();
    return d;
}
} // namespace

TEST_F(ArtTest, SequencesMoveTheFigure) {
    for (auto& n : AllUnitClips()) {
        // The moments are chosen inside each motion, as a strike may begin or end in the resting
        // pose. "new" is sampled at its very start and "dead" at its very end, where the figure
        // should be mostly or wholly faded out.
        Drawn idle = DrawFrame(n, "idle", 0.25f), attack = DrawFrame(n, "attack_1", 0.45f);
        Drawn born = DrawFrame(n, "new", 0.0f), gone = DrawFrame(n, "dead", 1.0f);
        ASSERT_FALSE(idle.corners.empty()) << n;
        EXPECT_GT(idle.maxAlpha, 0.9f) << n;
        EXPECT_NE(idle.corners, attack.corners) << n;
        EXPECT_LT(born.maxAlpha, 0.5f) << n;
        EXPECT_LT(gone.maxAlpha, 0.05f) << n;
        // walls, towers and dolls stand still; everything else steps, rolls, hops or flies
        bool still = n.rfind("Unit/Special/", 0) == 0 &&
                     (n.find("/Part/") != std::string::npos || n == "Unit/Special/19" || std::stoi(n.substr(13)) <= 7 ||
                      (std::stoi(n.substr(13)) >= 11 && std::stoi(n.substr(13)) <= 13));
        // The number starts at character 13, right after "Unit/Special/". Parts are tested before
        // the number is parsed because a part of 19 would read as 19, which neither range covers.
        // Kinds up to 7, 11 to 13 and 19 may stand still; the rest must move. Running is compared
        // with idling at the same moment, 0.25, so the difference comes from the sequence.
        if (!still) {
            EXPECT_NE(DrawFrame(n, "run", 0.25f).corners, idle.corners) << n;
        }
    }
}

namespace {
// Everything one frame of a template puts on the draw list, value by value.
std::vector<float> DrawnValues(const std::string& _clip, const std::string& _seq, float _t) {
    DrawClip(_clip, _seq, _t);
    std::vector<float> v;
    for (auto& it : engine::DrawList::Current().items()) {
        // Each item adds 21 numbers: its order, four corners with their texture coordinates, and
        // its colour. The sprite itself is not recorded, so frames that differ only in which
        // picture is used compare as equal.
        v.push_back(static_cast<float>(it.sortingOrder));
        for (int i = 0; i < 4; ++i)
            v.insert(v.end(), {it.corners[i].x, it.corners[i].y, it.uv[i].x, it.uv[i].y});
        v.insert(v.end(), {it.color.r, it.color.g, it.color.b, it.color.a});
    }
    engine::DrawList::Current().Clear();
    return v;
}
} // namespace

TEST_F(ArtTest, SequenceNamesThatPoseAlikeDrawAlikeAndOthersApart) {
    // Each row lists names that must draw exactly like the first. The last row shows that names
    // are matched whole and by case: "Run" and "idle_" must draw like "unknown", not like "run" or
    // "idle".
    const std::pair<const char*, std::vector<const char*>> kAlike[] = {
        {"idle", {"fishing_2", "gun_idle", "missile_idle", "laser_idle"}},
        {"run", {"run_1"}},
        {"attack_1", {"attack", "catch", "work", "fishing_1", "gun_attack", "missile_attack", "laser_attack"}},
        {"dead", {"destroy"}},
        {"", {"unknown", "idle_", "Run", "d"}},
    };
    // These nine names give 36 pairs per clip, and no pair may draw the same frame at 0.45.
    const char* kApart[] = {"idle", "magnet", "new", "run", "run_2", "attack_1", "damage", "dead", ""};
    std::vector<std::string> clips;
    for (Orvanta e : kEras) {
        clips.push_back(UnitClipName(e, UnitSide::Ally, 0));
        clips.push_back(UnitClipName(e, UnitSide::Enemy, EnemyKindCount(e) - 1));
    }
    clips.push_back(WorkerClipName(0));
    clips.push_back(HeroClipName(kHeroCount - 1));
    clips.push_back(SpecialEnemyClipName(8));
    for (auto& clip : clips) {
        for (float t : {0.0f, 0.3f, 0.55f, 0.9f})
            for (auto& [canonical, names] : kAlike) {
                // Exact float equality is intended: names that share a pose should go through the
                // same arithmetic.
                const auto want = DrawnValues(clip, canonical, t);
                for (const char* n : names)
                    EXPECT_EQ(DrawnValues(clip, n, t), want) << clip << " " << n << " at " << t;
            }
        for (size_t i = 0; i < std::size(kApart); ++i)
            for (size_t j = i + 1; j < std::size(kApart); ++j)
                EXPECT_NE(DrawnValues(clip, kApart[i], 0.45f), DrawnValues(clip, kApart[j], 0.45f))
                    << clip << " " << kApart[i] << " / " << kApart[j];
        // a hurt figure striking keeps the strike's pose under the hurt tint
        EXPECT_NE(DrawnValues(clip, "damage_attack", 0.45f), DrawnValues(clip, "attack_1", 0.45f)) << clip;
    }
}

TEST_F(ArtTest, SizeGrowsWithKindAndBossesAreBig) {
    for (Orvanta e : kEras) {
        // Heights are compared as ratios, so they can stay in draw list units without the field
        // scale.
        float first = DrawFrame(UnitClipName(e, UnitSide::Ally, 0), "idle", 0).height;
        float last = DrawFrame(UnitClipName(e, UnitSide::Ally, AllyKindCount(e) - 1), "idle", 0).height;
        EXPECT_GT(last, first * 1.1f) << static_cast<int>(e);
    }
    float monster = DrawFrame(UnitClipName(Orvanta::Stone, UnitSide::Enemy, 0), "idle", 0).height;
    for (int boss : {8, 9, 10, 14, 15, 16, 17, 18, 19})
        EXPECT_GT(DrawFrame(SpecialEnemyClipName(boss), "idle", 0).height, monster * 1.6f) << boss;
}

// At the template scale (0.3), on a field of 100 px to the unit as a 1280 x 720 screen shows it.
constexpr float kOnField = 0.3f;

TEST_F(ArtTest, FiguresStandAtATappableSizeOnTheField) {
    for (Orvanta e : kEras) {
        for (int k = 0; k < AllyKindCount(e); ++k) {
            Drawn d = DrawFrame(UnitClipName(e, UnitSide::Ally, k), "idle", 0);
            // A drawn height of 300 becomes 90 px on the field. The limits of 64 and 115 px
            // therefore allow heights from about 213 to 383 in draw list units.
            EXPECT_GE(d.height * kOnField, 64) << static_cast<int>(e) << " " << k;
            EXPECT_LE(d.height * kOnField, 115) << static_cast<int>(e) << " " << k;
            EXPECT_GE(d.width * kOnField, 44) << static_cast<int>(e) << " " << k;
        }
    }
    float soldier = DrawFrame(UnitClipName(Orvanta::Stone, UnitSide::Ally, 0), "idle", 0).height;
    EXPECT_GT(DrawFrame(HeroClipName(0), "idle", 0).height, soldier * 1.2f);
    for (int tower = 3; tower <= 7; ++tower) {
        // towers fill most of the battle band (165 px from the far feet line to the near one) and no more
        float h = DrawFrame(SpecialEnemyClipName(tower), "idle", 0).height * kOnField;
        EXPECT_GT(h, 100) << tower;
        EXPECT_LT(h, 165) << tower;
    }
}

TEST_F(ArtTest, FigurePartsArePaintedNoLargerThanTheyAreDrawn) {
    for (const std::string& clip : {UnitClipName(Orvanta::Modern, UnitSide::Ally, 0),
                                    UnitClipName(Orvanta::MiddleAges, UnitSide::Enemy, 3), SpecialEnemyClipName(4)}) {
        DrawClip(clip, "idle", 0);
        ASSERT_FALSE(engine::DrawList::Current().items().empty()) << clip;
        for (auto& it : engine::DrawList::Current().items()) {
            if (!it.sprite) continue;
            // The length of the edge from corner 0 to corner 1 is the drawn width even when the
            // part is rotated. With an edge of 200 the part is 60 px wide on the field, so its
            // sprite may be from 36 to 62 px wide.
            float across = std::hypot(it.corners[1].x - it.corners[0].x, it.corners[1].y - it.corners[0].y);
            EXPECT_LE(it.sprite->width, across * kOnField + 2) << clip << " " << it.sprite->name;
            // and not blown up from a smaller picture either
            EXPECT_GE(it.sprite->width, across * kOnField * 0.6f) << clip << " " << it.sprite->name;
        }
        engine::DrawList::Current().Clear();
    }
}

TEST_F(ArtTest, LevelBadgeReadsTheRightWayOnAFigureFacingEitherWay) {
    // the game turns a figure to face left by mirroring its transform; the badge's number must not mirror
    for (float facing : {1.0f, -1.0f}) {
        DrawClip(UnitClipName(Orvanta::Stone, UnitSide::Ally, 19), "idle", 0, facing);
        int badges = 0;
        for (auto& it : engine::DrawList::Current().items()) {
            if (!it.sprite) continue;
            const bool badge = it.sprite->name.ends_with("/badge");
            badges += badge;
            // the picture's left edge (u = 0) lies on the screen's left side, unless the part is mirrored
            const bool leftOnLeft = (it.corners[0].x < it.corners[1].x) == (it.uv[0].x < it.uv[1].x);
            // The body must mirror with the figure, which proves that the facing took effect; the
            // badge must read the same in both cases.
            if (badge || it.sprite->name.ends_with("/body"))
                EXPECT_EQ(leftOnLeft, badge || facing > 0) << facing << " " << it.sprite->name;
        }
        EXPECT_EQ(badges, 1) << facing;
        engine::DrawList::Current().Clear();
    }
}

TEST_F(ArtTest, GenerationIsDeterministic) {
    // These are copies of the pixel buffers, so they remain valid after the cache is cleared and
    // can be compared with the repainted pictures.
    auto a = UnitIcon(Orvanta::Modern, 20)->Pixels();
    auto e = EffectSprite(18)->Pixels();
    auto u = UiButton(180, 70, UiColor::Orange, UiState::Pressed)->Pixels();
    ClearArtCache();
    EXPECT_EQ(UnitIcon(Orvanta::Modern, 20)->Pixels(), a);
    EXPECT_EQ(EffectSprite(18)->Pixels(), e);
    EXPECT_EQ(UiButton(180, 70, UiColor::Orange, UiState::Pressed)->Pixels(), u);
}

TEST_F(ArtTest, ClipsKeepTheirPictureUntilTheArtCacheIsCleared) {
    // the first picture each clip puts on the draw list
    auto picture = [](const std::string& _clip) {
        auto tmpl = engine::ClipLibrary::Get(_clip);
        engine::GameObject obj("probe");
        engine::ClipFrame f;
        f.gameObject = &obj;
        f.transform = obj.transform();
        f.sequence = "idle";
        engine::DrawList::Current().Clear();
        tmpl->drawer(f);
        // a world quad's pointer counts no owner (the list holds the sprite): kept past the clear through its owners
        engine::SpritePtr s = engine::DrawList::Current().items().at(0).sprite->shared_from_this();
        engine::DrawList::Current().Clear();
        return s;
    };
    for (const std::string& clip : {AttachClipName(3), AttachClipName(0), EffectClipName(7)}) {
        // Holding the first picture through the clear keeps its address in use, so a repainted
        // sprite cannot land on the same address and make the pointer comparison below misleading.
        engine::SpritePtr first = picture(clip);
        ASSERT_TRUE(first) << clip;
        EXPECT_EQ(picture(clip), first) << clip;
        // after a clear the clip shows the picture painted anew, not the one the cache let go
        ClearArtCache();
        engine::SpritePtr fresh = picture(clip);
        EXPECT_NE(fresh, first) << clip;
        EXPECT_EQ(fresh->Pixels(), first->Pixels()) << clip;
    }
}

TEST_F(ArtTest, ButtonStatesAndSizesDiffer) {
    auto n = UiButton(200, 80, UiColor::Green, UiState::Normal),
         p = UiButton(200, 80, UiColor::Green, UiState::Pressed),
         d = UiButton(200, 80, UiColor::Green, UiState::Disabled), r = UiButton(200, 80, UiColor::Red);
    EXPECT_NE(n->Pixels(), p->Pixels());
    // A disabled or differently coloured button must differ in overall colour, while for a pressed
    // one any changed pixel is enough.
    EXPECT_GT(ColorDistance(MeanColor(n), MeanColor(d)), 0.1f);
    EXPECT_GT(ColorDistance(MeanColor(n), MeanColor(r)), 0.1f);
    auto panel = UiPanel(300, 120);
    EXPECT_EQ(panel->width, 300);
    EXPECT_EQ(panel->height, 120);
    EXPECT_EQ(UiSprite("no_such_piece"), nullptr);
}
