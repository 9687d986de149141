/*
 * Runs the simulated opponent of a PvP battle: its rating, spells, heroes and emotes. Start calls
 * PvpModeInit, which does nothing outside PvP; otherwise it draws a rating offset, turns the
 * resulting tier into spell routines that run on the battle controller, and may schedule heroes.
 * Emotes run beside this until the battle ends, from a timed loop and from replies to the player.
 * They all pass through EmoticonButtonDown, where a busy flag per side is held until two chained
 * Invokes release it.
 */
#include "battle/PvpOpponent.h"
#include <algorithm>
#include <string>
#include "battle/PlayBattleStateManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/util/Random.h"
#include "hub/DataManager.h"
#include "objects/ObjectManager.h"
#include "save/SavePlayerData.h"

namespace {

DataManager* Hub() { return DataManager::IsAble() ? DataManager::Instance() : nullptr; }

// A container that is not there counts as zero units.
int Children(const engine::Ref<engine::GameObject>& _container) {
    const engine::GameObject* g = _container.get();
    return g ? g->transform()->childCount() : 0;
}

// The opponent's spells by number: the routine that casts it, and its name in the developer log.
struct Spell {
    const char* name;
    const char* log;
    engine::Routine (PlayBattleStateManager::*make)();
};
using B = PlayBattleStateManager;
// The index is the number DrawSpells yields, so the order matters: entry 7 has to stay the shield,
// because the coin toss swaps that number for kShieldAndHeal.
const Spell kSpells[PvpOpponent::kSpellKinds] = {
    {"UseMagicHeal", "힐", &B::UseMagicHeal},
    {"UseMagicDeathBall", "데스볼", &B::UseMagicDeathBall},
    {"UseMagicDeathBallFlux", "융단폭격", &B::UseMagicDeathBallFlux},
    {"UseMagicFire", "불", &B::UseMagicFire},
    {"UseMagicIce", "아이스", &B::UseMagicIce},
    {"UseMagicStorm", "번개", &B::UseMagicStorm},
    {"UseMagicPowerUp", "파워업", &B::UseMagicPowerUp},
    {"UseMagicSheild", "쉴드", &B::UseMagicSheild},
    {"UseMagicHypnosis", "최면", &B::UseMagicHypnosis},
};
// Spell 7 is the shield or, on a coin toss, the shield with heal.
const Spell kShieldAndHeal = {"UseMagicSheildAndHeal", "쉴드 + 힐", &B::UseMagicSheildAndHeal};

} // namespace

// Invoke finds these methods by string, so each name has to match the one used in the Invoke calls
// below.
PvpOpponent::PvpOpponent() {
    RegisterInvoke("ResetBtnEmoAni", &PvpOpponent::ResetBtnEmoAni);
    RegisterInvoke("ResetEmoAllyAni", &PvpOpponent::ResetEmoAllyAni);
    RegisterInvoke("ResetEmoEnemyAni", &PvpOpponent::ResetEmoEnemyAni);
    RegisterInvoke("ResetEmoAllyAniInvoke", &PvpOpponent::ResetEmoAllyAniInvoke);
    RegisterInvoke("ResetEmoEnemyAniInvoke", &PvpOpponent::ResetEmoEnemyAniInvoke);
}

void PvpOpponent::Start() { PvpModeInit(); }

bool PvpOpponent::Playing() const {
    const DataManager* hub = Hub();
    return hub && hub->gamePlaying;
}

// With no battle controller the battle counts as over, which lets the emote loop stop.
bool PvpOpponent::BattleEnded() const {
    const PlayBattleStateManager* b = battle.get();
    return !b || b->IsGameEnd();
}

// --- rules -------------------------------------------------------------------------------------------------

int PvpOpponent::RatingOffset(int _rating, int _draw) {
    // A draw that takes the sum outside 1 to 14999 is dropped whole, not trimmed to the edge:
    // rating 30 with a draw of -50 gives -20, so the offset is 0. The 64-bit sum cannot overflow.
    const int64_t sum = static_cast<int64_t>(_rating) + _draw;
    return sum >= 1 && sum <= 14999 ? _draw : 0;
}

int PvpOpponent::DrawRatingOffset(int _rating, int _winningStreak, int _losingStreak) {
    // a damaged streak reads as the nearest valid one, so the draw stays within the streak table
    const int win = std::clamp(_winningStreak, 0, 4);
    const int lose = std::clamp(_losingStreak, 0, 4);
    // An integer Range leaves out its upper bound. Three wins and no losses draw 0 to 149; two
    // losses and no wins draw -100 to -1, so a losing player tends to meet a weaker opponent.
    return RatingOffset(_rating, engine::Random::Range(-50 * lose, 50 * win));
}

int PvpOpponent::DrawSpellCount(PvpRatingType _opponentTier) {
    switch (_opponentTier) {
    case PvpRatingType::Bronze:
    case PvpRatingType::Silver:
        // Gives 2 or 3 spells; the next two tiers get 3 to 6, and any other tier a fixed 6.
        return engine::Random::Range(2, 4);
    case PvpRatingType::Gold:
    case PvpRatingType::Platinum:
        return engine::Random::Range(3, 7);
    default:
        return 6;
    }
}

std::vector<int> PvpOpponent::DrawSpells(int _count) {
    std::vector<int> out;
    // The loop needs this limit to end: a number is kept only if it is new, so asking for more
    // than kSpellKinds of them would spin forever.
    _count = std::clamp(_count, 0, kSpellKinds);
    while (static_cast<int>(out.size()) < _count) {
        const int n = engine::Random::Range(0, kSpellKinds);
        if (std::find(out.begin(), out.end(), n) == out.end()) out.push_back(n);
    }
    return out;
}

int PvpOpponent::HeroRollThreshold(PvpRatingType _playerTier) {
    // Indexed by the tier's value. A roll of 0 to 99 below the entry means no heroes, so 90 leaves
    // a 10% chance, 40 leaves 60%, and 0 lets every roll through.
    static constexpr int kThreshold[] = {90, 70, 40, 10, 2, 0, 0};
    return kThreshold[std::clamp(static_cast<int>(_playerTier), 0, 6)];
}

std::vector<ObjectAllyHeroName> PvpOpponent::DrawHeroes(int _count, bool _stoneOnly) {
    using H = ObjectAllyHeroName;
    std::vector<H> pool = {H::Hero1, H::Hero2, H::Hero3};
    if (!_stoneOnly) pool.insert(pool.end(), {H::Hero5, H::Hero6});
    // The pool holds 3 heroes for a stone-only player and 5 otherwise. The count may not exceed
    // that, or the search for distinct heroes would not finish.
    _count = std::clamp(_count, 0, static_cast<int>(pool.size()));
    std::vector<H> out;
    while (static_cast<int>(out.size()) < _count) {
        const H h = pool[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(pool.size())))];
        if (std::find(out.begin(), out.end(), h) == out.end()) out.push_back(h);
    }
    return out;
}

int PvpOpponent::MoodEmote() const {
    const DataManager* hub = Hub();
    const ObjectManager* om = hub ? hub->objectManager.get() : nullptr;
    const int player = om ? Children(hub->playerRightSpawn ? om->enemyTranfrom : om->allyTranfrom) : 0;
    const int opponent = om ? Children(hub->playerRightSpawn ? om->allyTranfrom : om->enemyTranfrom) : 0;
    // Fewer opponent units than player units gives emote 4 or 5. An equal or larger army, or no
    // object manager (0 against 0), gives 6 or 7.
    const int low = opponent < player ? 4 : 6;
    return low + engine::Random::Range(0, 2);
}

// --- set-up ------------------------------------------------------------------------------------------------

void PvpOpponent::PvpModeInit() {
    DataManager* hub = Hub();
    PlayBattleStateManager* b = battle.get();
    if (!hub || !b || hub->gameMode != GameMode::Pvp || !hub->savePlayerData) return;
    SavePlayerData* record = hub->savePlayerData.get();
    // no real-time rooms here: the player's army always stands on the left
    hub->playerRightSpawn = false;
    // Has to come before SetPvpEnemyAutoUseMagic, which reads this offset to find the tier and
    // from it the number of spells.
    b->pvpEnemyRatingCal = DrawRatingOffset(record->pvpRating, record->pvpWinningStreak, record->pvpLosingStreak);
    if (engine::GameObject* fast = b->fastButton.get()) fast->SetActive(false);
    SetPvpEnemyAutoUseMagic();
    StartRoutine(EnemyEmoticonCol(), "EnemyEmoticonCol");
    GetEnemyHeroRandNum();
    if (engine::GameObject* panel = emoticonObject.get()) panel->SetActive(true);
    if (engine::GameObject* plate = versusPlate.get()) plate->SetActive(true);
    emoAniWaitTime = 0.05f;
    // Counted at set-up, so a battle that is left early still counts as a challenge.
    record->pvpChallengeNum += 1;
}

void PvpOpponent::SetPvpEnemyAutoUseMagic() {
    DataManager* hub = Hub();
    PlayBattleStateManager* b = battle.get();
    if (!hub || !b || !hub->gamePlaying || hub->gameMode != GameMode::Pvp) return;
    const bool shieldWithHeal = engine::Random::Range(0, 2) == 1;
    const PvpRatingType tier = hub->GetPvpRating(b->pvpEnemyRatingCal);
    const int count = DrawSpellCount(tier);
    // The casts were started on the battle controller, so they are stopped there too. Dropping the
    // old handles makes a second call replace the plan instead of stacking another on top.
    for (auto it = b->enemyMagicColList.rbegin(); it != b->enemyMagicColList.rend(); ++it)
        b->StopRoutine(*it);
    b->enemyMagicColList.clear();
    plannedSpells = DrawSpells(count);
    const int rating = hub->savePlayerData ? hub->savePlayerData->pvpRating + b->pvpEnemyRatingCal : 0;
    hub->SetLogText("적 계급: " + hub->GetPvpRatingText(b->pvpEnemyRatingCal) + "(" + std::to_string(rating) +
                    "), +  갯수: " + std::to_string(count) + " 뽑은 마법갯수: " + std::to_string(plannedSpells.size()));
    for (int n : plannedSpells) {
        const Spell& spell = n == 7 && shieldWithHeal ? kShieldAndHeal : kSpells[std::clamp(n, 0, kSpellKinds - 1)];
        b->enemyMagicColList.push_back(b->StartRoutine((b->*spell.make)(), spell.name));
        hub->SetLogText(std::string("마법이름: ") + spell.log + ", 사용 마법번호: " + std::to_string(n));
    }
}

void PvpOpponent::GetEnemyHeroRandNum() {
    DataManager* hub = Hub();
    if (!hub || !hub->savePlayerData) return;
    plannedHeroes.clear();
    const int r = engine::Random::Range(0, 100);
    if (r < HeroRollThreshold(hub->pvpRatingCurrent)) return;
    // One or two heroes.
    const int n = engine::Random::Range(1, 3);
    plannedHeroes = DrawHeroes(n, hub->savePlayerData->orvantaMax == static_cast<int32_t>(Orvanta::Stone));
    StartRoutine(RandTimeSummonEnemyHero(plannedHeroes, n), "RandTimeSummonEnemyHero");
}

// The list is taken by value because the routine outlives the call that starts it, and
// plannedHeroes may change while it waits. The hub is fetched anew for each hero, as it may be
// gone after a wait.
engine::Routine PvpOpponent::RandTimeSummonEnemyHero(std::vector<ObjectAllyHeroName> _selectList, int _num) {
    co_await engine::Seconds(engine::Random::Range(2.5f, 5.0f));
    const int n = std::min(_num, static_cast<int>(_selectList.size()));
    for (int i = 0; i < n; ++i) {
        DataManager* hub = Hub();
        if (!hub) co_return;
        hub->AddHeroEnemyObject(_selectList[static_cast<size_t>(i)]);
        co_await engine::Seconds(engine::Random::Range(0.25f, 1.5f));
    }
}

// --- emotes ------------------------------------------------------------------------------------------------

engine::Routine PvpOpponent::EnemyEmoticonCol() {
    co_await engine::NextFrame();
    for (;;) {
        if (!Playing() || BattleEnded()) co_return;
        co_await engine::Seconds(engine::Random::Range(1.25f, 7.5f));
        // Tested again because up to 7.5 seconds have passed and the battle may have finished
        // meanwhile.
        if (BattleEnded()) co_return;
        if (engine::Random::Range(0, 2) == 0) continue;
        // Half of the turns are silent. Of the others, half pick freely from emotes 4 to 7 and
        // half follow the state of the armies.
        EmoticonButtonDown(engine::Random::Range(0, 2) == 0 ? engine::Random::Range(4, 8) : MoodEmote());
    }
}

void PvpOpponent::EmoticonButtonDown(int _emoNum) {
    if (!mIsEmoAllyActiveAni) {
        mIsEmoAllyActiveAni = true;
        Invoke("ResetEmoAllyAni", kEmoteHold);
        // Emotes 0 to 3 belong to the left bubble, 4 to 7 to the right one.
        if (_emoNum >= 0 && _emoNum <= 3) {
            StartRoutine(EmotionAllyAni(_emoNum));
            return;
        }
    }
    if (!mIsEmoEnemyActiveAni) {
        mIsEmoEnemyActiveAni = true;
        Invoke("ResetEmoEnemyAni", kEmoteHold);
        if (_emoNum >= 4 && _emoNum <= 7) StartRoutine(EmotionEnemyAni(_emoNum));
    }
}

engine::Routine PvpOpponent::AnimateEmote(int _picture, engine::Ref<engine::Image> _img, bool _left) {
    const std::vector<engine::SpritePtr>& frames = emotionList[static_cast<size_t>(std::clamp(_picture, 0, 3))];
    size_t f = 0;
    // The side's flag ends the loop. It clears only kEmoteFree after the bubble was hidden, so the
    // last frames change a picture that is no longer visible.
    while (Playing() && (_left ? mIsEmoAllyActiveAni : mIsEmoEnemyActiveAni)) {
        if (engine::Image* img = _img.get(); img && !frames.empty()) {
            img->sprite = frames[f % frames.size()];
            // the first picture takes each frame's own size; the others keep the bubble's
            if (_picture == 0) img->SetNativeSize();
        }
        // The counter runs 0 to 7 and the modulo above fits it to shorter lists: with 4 frames, f
        // = 5 shows frame 1.
        f = (f + 1) % 8;
        co_await engine::Seconds(emoAniWaitTime);
    }
}

engine::Routine PvpOpponent::EmotionAllyAni(int _emoNum) {
    co_await engine::NextFrame();
    if (engine::GameObject* bubble = leftEmoticon.get()) bubble->SetActive(true);
    // Started before the animation is awaited, since that wait lasts until the flag clears and
    // would hold the reply back.
    if (Playing() && !BattleEnded()) StartRoutine(EmotionEnemyReflect(), "EmotionEnemyReflect");
    co_await AnimateEmote(_emoNum % 4, leftEmoticonImgage, true);
}

engine::Routine PvpOpponent::EmotionEnemyAni(int _emoNum) {
    co_await engine::NextFrame();
    if (engine::GameObject* bubble = rightEmoticon.get()) bubble->SetActive(true);
    // The remainder maps emotes 4 to 7 onto pictures 0 to 3, so emote 6 shows the same picture as
    // the player's emote 2.
    co_await AnimateEmote(_emoNum % 4, rightEmoticonImgage, false);
}

engine::Routine PvpOpponent::EmotionEnemyReflect() {
    co_await engine::Seconds(engine::Random::Range(0.85f, 1.75f));
    // A coin toss decides whether to answer. The mood is read after the delay, so it reflects the
    // armies at that moment.
    if (engine::Random::Range(0, 2) == 1) EmoticonButtonDown(MoodEmote());
}

// First of two steps: the bubble goes now, and the side is freed kEmoteFree later, which leaves a
// pause between emotes.
void PvpOpponent::ResetEmoAllyAni() {
    if (engine::GameObject* bubble = leftEmoticon.get()) bubble->SetActive(false);
    Invoke("ResetEmoAllyAniInvoke", kEmoteFree);
}

void PvpOpponent::ResetEmoEnemyAni() {
    if (engine::GameObject* bubble = rightEmoticon.get()) bubble->SetActive(false);
    Invoke("ResetEmoEnemyAniInvoke", kEmoteFree);
}

void PvpOpponent::ResetEmoAllyAniInvoke() { mIsEmoAllyActiveAni = false; }

void PvpOpponent::ResetEmoEnemyAniInvoke() { mIsEmoEnemyActiveAni = false; }

void PvpOpponent::ResetBtnEmoAni() { mIsEmoBtnActiveAni = false; }

void PvpOpponent::EmoticonActiveButtonDown() {
    if (mIsEmoBtnActiveAni) return;
    mIsEmoBtnActiveAni = true;
    // The 0.3 s lock outlasts the 0.28 s slide below, so a tap while the panel is moving is
    // ignored.
    Invoke("ResetBtnEmoAni", 0.3f);
    // Read before the flag flips: an open panel heads for kPanelClosedX, a closed one for 0.
    const float target = mIsEmoBtnActive ? kPanelClosedX : 0;
    mIsEmoBtnActive = !mIsEmoBtnActive;
    if (engine::GameObject* panel = emoticonObject.get())
        if (auto* rt = panel->GetComponent<engine::RectTransform>()) engine::DOAnchorPosX(rt, target, 0.28f);
}
