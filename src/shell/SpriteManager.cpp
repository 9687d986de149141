/*
 * Looks up era-dependent pictures and returns null instead of reading outside a list. Lookups that
 * name no era take it from the hub, then go through ListsOf, which picks the era's four lists and
 * may have them painted first. SpecialIndexOf turns a unit kind into a position in the special
 * lists, so kinds and special indexes must not be mixed. The PvP pictures do not depend on the era
 * and bypass that path.
 */
#include "shell/SpriteManager.h"
#include <iterator>
#include <string>
#include "engine/util/Log.h"
#include "hub/DataManager.h"

SpriteManager::~SpriteManager() = default;

Orvanta SpriteManager::CurrentOrvanta() {
    return DataManager::IsAble() ? DataManager::Instance()->GetOrvanta() : Orvanta::Stone;
}

SpriteManager::EraLists SpriteManager::ListsOf(Orvanta _orvanta) {
    // Casting this number back to Orvanta below relies on Stone, MiddleAges and Modern being 0, 1
    // and 2.
    const int era = _orvanta == Orvanta::MiddleAges ? 1 : (_orvanta == Orvanta::Modern ? 2 : 0);
    if (eraSpriteFill && !mEraFillTried[era]) {
        // Marked before the nested ListsOf call, which would otherwise recurse without end. While
        // eraSpriteFill is unset the mark stays clear, so a filler assigned later still gets its
        // turn.
        mEraFillTried[era] = true;
        const EraLists now = ListsOf(static_cast<Orvanta>(era));
        if (now.icon.empty() && now.special.empty() && now.backGround.empty() && now.backGroundBlack.empty())
            eraSpriteFill(*this, static_cast<Orvanta>(era));
    }
    switch (_orvanta) {
    case Orvanta::MiddleAges:
        return {middleCharactorIconImgList, middleCharactorSpecialIconImgList, middleCharactorStoreBackGroundImgList,
                middleCharactorStoreBackGroundBlackImgList};
    case Orvanta::Modern:
        return {modernCharactorIconImgList, modernCharactorSpecialIconImgList, modernCharactorStoreBackGroundImgList,
                modernCharactorStoreBackGroundBlackImgList};
    default:
        return {stoneCharactorIconImgList, stoneCharactorSpecialIconImgList, stoneCharactorStoreBackGroundImgList,
                stoneCharactorStoreBackGroundBlackImgList};
    }
}

int SpriteManager::SpecialIndexOf(Orvanta _orvanta, int _kind) {
    switch (_orvanta) {
    case Orvanta::MiddleAges:
        return _kind >= 16 && _kind <= 27 ? _kind - 16 : -1;
    case Orvanta::Modern:
        return _kind >= 16 && _kind <= 31 ? _kind - 16 : -1;
    default: {
        // The position in this table is the special index: kind 18 gives 3, kind 11 gives -1.
        // Reordering it would pair kinds with the wrong pictures.
        static constexpr int kStone[] = {10, 14, 16, 18, 20, 21, 22, 23};
        for (int i = 0; i < static_cast<int>(std::size(kStone)); ++i)
            if (kStone[i] == _kind) return i;
        return -1;
    }
    }
}

int SpriteManager::GetCharactorListCount() { return static_cast<int>(ListsOf(CurrentOrvanta()).icon.size()); }

int SpriteManager::GetSpecialCharactorListCount() {
    // Counts the store backgrounds, not the special icons, so the result follows that list if the
    // two differ in length.
    return static_cast<int>(ListsOf(CurrentOrvanta()).backGround.size());
}

engine::SpritePtr SpriteManager::GetUpgradeIconImg(int _idx, bool _getDefaultImg) {
    return GetUpgradeIconImg(CurrentOrvanta(), _idx, _getDefaultImg);
}

engine::SpritePtr SpriteManager::GetUpgradeIconImg(Orvanta _orvanta, int _idx, bool _getDefaultImg) {
    const EraLists lists = ListsOf(_orvanta);
    // Modern kind 18 reads special entry 2, or unit icon 18 when _getDefaultImg is set. A special
    // list that is too short gives null, with no fallback to the unit icon.
    const int special = _getDefaultImg ? -1 : SpecialIndexOf(_orvanta, _idx);
    const SpriteList& list = special >= 0 ? lists.special : lists.icon;
    const int at = special >= 0 ? special : _idx;
    // A caller passes kinds of the era; a bad one must not read outside the list.
    if (at < 0 || at >= static_cast<int>(list.size())) {
        engine::Log::Error("[Error] 유닛 아이콘 이미지 인덱스 벗어남: " + std::to_string(_idx) + " (시대 " +
                           std::to_string(static_cast<int>(_orvanta)) + ")");
        return nullptr;
    }
    return list[static_cast<size_t>(at)];
}

// Decided from the kind alone; no list is read, so this never triggers the era fill.
bool SpriteManager::IsSpecialCharactorIconImg(int _idx) const { return SpecialIndexOf(CurrentOrvanta(), _idx) >= 0; }

engine::SpritePtr SpriteManager::SpecialEntry(int _idx, bool _black, bool _backGround) {
    const Orvanta era = CurrentOrvanta();
    const std::string what = _black ? "스페셜 아이콘 블랙 이미지 가져오기" : "스페셜 아이콘 이미지 가져오기";
    const char* eraName = nullptr;
    switch (era) {
    case Orvanta::Stone:
        eraName = "(석기)";
        break;
    case Orvanta::MiddleAges:
        eraName = "(중세)";
        break;
    case Orvanta::Modern:
        eraName = "(현대)";
        break;
    default:
        // Unlike GetUpgradeIconImg, an unknown era stops here and does not fall back to the Stone
        // lists.
        engine::Log::Warning(what + " 에러!!");
        return nullptr;
    }
    const EraLists lists = ListsOf(era);
    // _black wins over _backGround. An empty entry within range is returned as null without a log
    // line.
    const SpriteList& list = _black ? lists.backGroundBlack : (_backGround ? lists.backGround : lists.special);
    if (_idx >= 0 && _idx < static_cast<int>(list.size())) return list[static_cast<size_t>(_idx)];
    engine::Log::Warning(what + eraName + " 인덱스 벗어남");
    return nullptr;
}

engine::SpritePtr SpriteManager::GetSpecialIconImg(int _idx) { return SpecialEntry(_idx, false, false); }

engine::SpritePtr SpriteManager::GetSpecialBackGroundImg(int _idx) { return SpecialEntry(_idx, false, true); }

engine::SpritePtr SpriteManager::GetSpecialBackGroundBlackImg(int _idx) { return SpecialEntry(_idx, true, true); }

namespace {
engine::SpritePtr EntryOr(const SpriteManager::SpriteList& _list, int _idx, const char* _what) {
    // An entry that exists but holds no sprite is treated like a bad index, so both are logged.
    if (_idx >= 0 && _idx < static_cast<int>(_list.size()) && _list[static_cast<size_t>(_idx)])
        return _list[static_cast<size_t>(_idx)];
    engine::Log::Warning(std::string("[Error] ") + _what + " 이미지가 없습니다: " + std::to_string(_idx));
    return nullptr;
}
} // namespace

engine::SpritePtr SpriteManager::GetPvpRatingSprite(PvpRatingType _tier) const {
    return EntryOr(pvpSymbolList, static_cast<int>(_tier), "PvP 등급");
}

engine::SpritePtr SpriteManager::GetPvpRatingBackgroundSprite(bool _highest) const {
    return EntryOr(pvpSymbolBackGroundList, _highest ? 1 : 0, "PvP 등급 배경");
}
