#pragma once
#include <array>
#include <vector>
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/DrawList.h"
#include "engine/time/Routine.h"
#include "hub/Enums.h"

namespace engine {
class GameObject;
class Image;
} // namespace engine
class PlayBattleStateManager;

// The simulated PvP opponent, beside the battle controller: rates the opponent against the player, plans the
// spells it casts (run by the controller's enemy spell routines) and the legend heroes it brings, and trades
// emotes with the player: four buttons on a sliding panel, the opponent's own emotes, replies and moods.
class PvpOpponent : public engine::Behaviour {
public:
    static constexpr int kSpellKinds = 9;
    static constexpr float kEmoteHold = 3.7f;
    static constexpr float kEmoteFree = 0.15f;
    static constexpr float kPanelClosedX = 305;

    engine::Ref<PlayBattleStateManager> battle;
    engine::Ref<engine::GameObject> emoticonObject;
    // The versus plate, shown in PvP only.
    engine::Ref<engine::GameObject> versusPlate;
    engine::Ref<engine::GameObject> leftEmoticon;
    engine::Ref<engine::GameObject> rightEmoticon;
    engine::Ref<engine::Image> leftEmoticonImgage;
    engine::Ref<engine::Image> rightEmoticonImgage;
    // emotion1List .. emotion4List: eight frames of each emote picture.
    std::array<std::vector<engine::SpritePtr>, 4> emotionList;
    bool mIsEmoBtnActive = false;
    bool mIsEmoBtnActiveAni = false;
    bool mIsEmoAllyActiveAni = false;
    bool mIsEmoEnemyActiveAni = false;
    float emoAniWaitTime = 0.05f;
    // The spells of the current plan, by number (0 heal .. 8 hypnosis), in the order drawn.
    std::vector<int> plannedSpells;
    // The heroes the opponent brings (empty: none).
    std::vector<ObjectAllyHeroName> plannedHeroes;

    PvpOpponent();
    void Start() override;

    void PvpModeInit();
    void SetPvpEnemyAutoUseMagic();
    void GetEnemyHeroRandNum();
    engine::Routine RandTimeSummonEnemyHero(std::vector<ObjectAllyHeroName> _selectList, int _num);
    engine::Routine EnemyEmoticonCol();
    void EmoticonActiveButtonDown();
    void EmoticonButtonDown(int _emoNum);
    engine::Routine EmotionAllyAni(int _emoNum);
    engine::Routine EmotionEnemyAni(int _emoNum);
    engine::Routine EmotionEnemyReflect();
    void ResetBtnEmoAni();
    void ResetEmoAllyAni();
    void ResetEmoEnemyAni();
    void ResetEmoAllyAniInvoke();
    void ResetEmoEnemyAniInvoke();

    // --- the rules, with the random draws passed in ---
    // The opponent's offset for a draw in [-50 x losing streak, 50 x winning streak); 0 when the opponent's
    // rating would leave 1 .. 14999.
    [[nodiscard]] static int RatingOffset(int _rating, int _draw);
    [[nodiscard]] static int DrawRatingOffset(int _rating, int _winningStreak, int _losingStreak);
    // How many spells an opponent of a tier casts (random where the tier allows a range).
    [[nodiscard]] static int DrawSpellCount(PvpRatingType _opponentTier);
    // _count different spell numbers of 0 .. 8.
    [[nodiscard]] static std::vector<int> DrawSpells(int _count);
    // The least roll of 0 .. 99 at which the opponent of a player of this tier brings heroes.
    [[nodiscard]] static int HeroRollThreshold(PvpRatingType _playerTier);
    // _count different heroes of the pool (Hero4 never; Hero5 and Hero6 only past the Stone era).
    [[nodiscard]] static std::vector<ObjectAllyHeroName> DrawHeroes(int _count, bool _stoneOnly);
    // The opponent's mood: 4 or 5 while its side is smaller, 6 or 7 otherwise.
    [[nodiscard]] int MoodEmote() const;

private:
    [[nodiscard]] bool Playing() const;
    [[nodiscard]] bool BattleEnded() const;
    engine::Routine AnimateEmote(int _picture, engine::Ref<engine::Image> _img, bool _left);
};
