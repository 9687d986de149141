#pragma once
#include <functional>
#include <vector>
#include "engine/core/Behaviour.h"
#include "engine/render/DrawList.h"
#include "hub/Enums.h"

// Four pictures of one button: normal, pressed, disabled and waiting.
struct SpriteImgList {
    engine::SpritePtr bagic;
    engine::SpritePtr press;
    engine::SpritePtr disable;
    engine::SpritePtr wait;
};

// The pictures that depend on the era, on the object tagged "WD". Unit icons are indexed by unit kind; special
// icons and the two store backgrounds by special index.
class SpriteManager : public engine::Behaviour {
public:
    using SpriteList = std::vector<engine::SpritePtr>;
    ~SpriteManager() override;

    SpriteList stoneCharactorIconImgList;
    SpriteList stoneCharactorSpecialIconImgList;
    // Its length is the era's count of special kinds.
    SpriteList stoneCharactorStoreBackGroundImgList;
    SpriteList stoneCharactorStoreBackGroundBlackImgList;
    SpriteList middleCharactorIconImgList;
    SpriteList middleCharactorSpecialIconImgList;
    SpriteList middleCharactorStoreBackGroundImgList;
    SpriteList middleCharactorStoreBackGroundBlackImgList;
    SpriteList modernCharactorIconImgList;
    SpriteList modernCharactorSpecialIconImgList;
    SpriteList modernCharactorStoreBackGroundImgList;
    SpriteList modernCharactorStoreBackGroundBlackImgList;
    // By era.
    SpriteList citizenFrontBtnList;
    SpriteList citizenBackBtnList;
    // By PvpRatingType.
    SpriteList pvpSymbolList;
    // 0 ordinary, 1 the highest ratings.
    SpriteList pvpSymbolBackGroundList;
    // Fills the four lists of an era (Stone for a value outside the eras) the first time a lookup reads them while
    // they are all empty, so a scene paints only the eras it shows. Set by the scene content.
    std::function<void(SpriteManager&, Orvanta)> eraSpriteFill;

    [[nodiscard]] int GetCharactorListCount();
    [[nodiscard]] int GetSpecialCharactorListCount();
    // The special icon of a special kind unless _getDefaultImg, else the unit icon; nothing (and a log line)
    // for a kind outside the era's icon list.
    [[nodiscard]] engine::SpritePtr GetUpgradeIconImg(int _idx, bool _getDefaultImg);
    // An era other than MiddleAges and Modern reads the Stone lists.
    [[nodiscard]] engine::SpritePtr GetUpgradeIconImg(Orvanta _orvanta, int _idx, bool _getDefaultImg);
    [[nodiscard]] bool IsSpecialCharactorIconImg(int _idx) const;
    // Entries of the current era's special lists; nothing, with a log line, for a bad era or index.
    [[nodiscard]] engine::SpritePtr GetSpecialIconImg(int _idx);
    [[nodiscard]] engine::SpritePtr GetSpecialBackGroundImg(int _idx);
    [[nodiscard]] engine::SpritePtr GetSpecialBackGroundBlackImg(int _idx);

    // The tier symbol of a PvP tier, and the symbol's backdrop (1 for the highest ratings, else 0); nothing, with
    // a log line, when the scene gave no picture for it.
    [[nodiscard]] engine::SpritePtr GetPvpRatingSprite(PvpRatingType _tier) const;
    [[nodiscard]] engine::SpritePtr GetPvpRatingBackgroundSprite(bool _highest) const;

    // The special index of unit kind _kind of an era (Stone: 10, 14, 16, 18, 20 to 23; MiddleAges: 16 to 27;
    // Modern: 16 to 31), or -1 for a plain kind. An era outside Stone to Modern uses the Stone table.
    [[nodiscard]] static int SpecialIndexOf(Orvanta _orvanta, int _kind);

private:
    struct EraLists {
        const SpriteList& icon;
        const SpriteList& special;
        const SpriteList& backGround;
        const SpriteList& backGroundBlack;
    };
    [[nodiscard]] EraLists ListsOf(Orvanta _orvanta);
    [[nodiscard]] static Orvanta CurrentOrvanta();
    [[nodiscard]] engine::SpritePtr SpecialEntry(int _idx, bool _black, bool _backGround);
    bool mEraFillTried[3] = {false, false, false};
};
