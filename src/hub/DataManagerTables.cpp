// The hub's data and text tables: loading, the load check and the lookups.
#include "engine/assets/DataAsset.h"
#include "hub/DataManager.h"
#include "save/SavePlayerData.h"

namespace {

// Loads one asset into a new table object, or gives null if the asset cannot be read. Callers
// assign the result straight to their field, so a failed reload also removes the table that was
// there before, and lookups in it then find nothing.
template <class Table> std::shared_ptr<Table> LoadTableAsset(const std::string& _path) {
    auto rows = engine::DataAssets::LoadTable<typename Table::Attribute>(_path);
    if (!rows) return nullptr;
    auto table = std::make_shared<Table>();
    table->list = std::move(*rows);
    return table;
}

// A copy of row _key, or nothing past the end or in an absent table.
template <class Table> std::optional<typename Table::Attribute> RowAt(const std::shared_ptr<Table>& _table, int _key) {
    // _key is the position in the list; a key stored inside the row is not looked at. A table of
    // 20 rows answers 0 to 19. The negative test comes first because the cast to size_t would turn
    // -1 into a huge number. What is returned is a copy, so changing it leaves the table as it
    // was.
    if (!_table || _key < 0 || static_cast<size_t>(_key) >= _table->list.size()) return std::nullopt;
    return _table->list[static_cast<size_t>(_key)];
}

// Text lookups do not return an optional: a missing row or table yields a placeholder that can be
// shown on screen. A caller that must tell the difference can test for key -1.
LocalStringData::Attribute TextAt(const std::shared_ptr<LocalStringData>& _table, int _row) {
    if (auto row = RowAt(_table, _row)) return *row;
    LocalStringData::Attribute none;
    none.key = -1;
    none.word = "NULL";
    return none;
}

// The same fallback for tables with two texts per row; both words are filled, so either one can be
// displayed.
LocalStringTwoData::Attribute TextAt(const std::shared_ptr<LocalStringTwoData>& _table, int _row) {
    if (auto row = RowAt(_table, _row)) return *row;
    LocalStringTwoData::Attribute none;
    none.key = -1;
    none.word1 = "NULL";
    none.word2 = "NULL";
    return none;
}

// General and pack-tab texts are numbered from 1; every number below 2 reads the first row.
int ShiftedRow(int _key) { return _key < 2 ? 0 : _key - 1; }

// The result becomes part of an asset path and must match the file names letter for letter. An era
// without a case of its own gets the Stone files.
const char* EraPart(Orvanta _orvanta) {
    switch (_orvanta) {
    case Orvanta::MiddleAges:
        return "Middle";
    case Orvanta::Modern:
        return "Modern";
    default:
        return "Stone";
    }
}

const char* LanguageLogLine(PhoneLanguage _language) {
    switch (_language) {
    case PhoneLanguage::Korea:
        return "한국어";
    case PhoneLanguage::English:
        return "영어";
    case PhoneLanguage::Japanese:
        return "일본어";
    case PhoneLanguage::Chinese:
        return "중국어";
    case PhoneLanguage::Russian:
        return "러시아어";
    case PhoneLanguage::Thai:
        return "태국어";
    case PhoneLanguage::German:
        return "독일어";
    }
    // Reached for a number outside the enum, such as one cast from a stored integer;
    // SetLocalParsing then writes no log line.
    return nullptr;
}

} // namespace

// These endings are part of the asset names, so they have to stay as the files spell them, for
// example "tai" and "chi". A value outside the enum reads the English files.
std::string DataManager::LanguageSuffix(PhoneLanguage _language) {
    switch (_language) {
    case PhoneLanguage::Korea:
        return "kr";
    case PhoneLanguage::English:
        return "eng";
    case PhoneLanguage::Japanese:
        return "jp";
    case PhoneLanguage::Chinese:
        return "chi";
    case PhoneLanguage::Russian:
        return "rus";
    case PhoneLanguage::Thai:
        return "tai";
    case PhoneLanguage::German:
        return "ger";
    }
    return "eng";
}

// Loads the balance tables, first those with fixed paths, then those of the present era. It must
// run again after an era change, since the second group holds one era at a time. The fixed group
// has separate tables for the three eras, so lookups there can name an era freely.
void DataManager::SetOrvantaParsing() {
    itemUpgradeData = LoadTableAsset<ItemUpgradeData>("Data/itemUpgradeData");
    charactorStoneData = LoadTableAsset<CharactorData>("Data/charactorStoneData");
    charactorMiddleData = LoadTableAsset<CharactorData>("Data/charactorMiddleData");
    charactorModernData = LoadTableAsset<CharactorData>("Data/charactorModernData");
    // The path puts the era after "Upgrade" while the field has it before; both spellings are
    // needed as they stand.
    charactorStoneUpgradeData = LoadTableAsset<CharactorUpgradeData>("Data/charactorUpgradeStoneData");
    charactorMiddleUpgradeData = LoadTableAsset<CharactorUpgradeData>("Data/charactorUpgradeMiddleData");
    charactorModernUpgradeData = LoadTableAsset<CharactorUpgradeData>("Data/charactorUpgradeModernData");
    orvantaData = LoadTableAsset<OrvantaData>("Data/orvantaData");
    slotItemData = LoadTableAsset<SlotItemData>("Data/slotItemData");
    monsterSpeicalData = LoadTableAsset<CharactorData>("Data/monsterSpeicalData");
    monsterSpeicalAddData = LoadTableAsset<EnemyCharactorAddData>("Data/monsterSpeicalAddInfoData");
    charactorSpeicalData = LoadTableAsset<CharactorData>("Data/charactorSpeicalData");
    charactorAllyHeroData = LoadTableAsset<CharactorData>("Data/charactorAllyHeroData");
    relicGetPercent = LoadTableAsset<RelicGetPercent>("Data/relicGetPercentData");
    couponData = LoadTableAsset<CouponData>("Data/couponInfoData");
    pvpAiplayerName = LoadTableAsset<LocalStringData>("Data/pvpAiplayerNameData");
    incomeStoneData = LoadTableAsset<IncomeData>("Data/incomeStoneData");
    incomeMiddleData = LoadTableAsset<IncomeData>("Data/incomeMiddleData");
    incomeModernData = LoadTableAsset<IncomeData>("Data/incomeModernData");
    questRewardInfo = LoadTableAsset<QuestRewardInfo>("Data/questRewardInfoData");

    // The era is read once and used for all the paths below, so these tables belong to the same
    // era. MiddleAges gives, for instance, "Data/monsterMiddleData" and
    // "Data/monsterMiddleAddInfoData".
    const std::string era = EraPart(GetOrvanta());
    orvantaUpgradeData = LoadTableAsset<OrvantaUpgradeData>("Data/orvantaUpgrade" + era + "Data");
    monsterData = LoadTableAsset<CharactorData>("Data/monster" + era + "Data");
    monsterAddData = LoadTableAsset<EnemyCharactorAddData>("Data/monster" + era + "AddInfoData");
    combineCharactorData = LoadTableAsset<CombineCharactorData>("Data/combinecharactor" + era + "Data");
    orvanltaPieceData = LoadTableAsset<OrvanltaPiece>("Data/orvanltaPiece" + era + "Data");

    // This text depends on both era and language and is loaded here only. Modern with Korean reads
    // "Data/charactorTextScriptModern_krData". The language must already be set, and after a later
    // language change this method has to run again, because SetLocalParsing does not reload the
    // script.
    charactorTextScriptStringData = LoadTableAsset<LocalStringData>("Data/charactorTextScript" + era + "_" +
                                                                    LanguageSuffix(phoneLanguage) + "Data");
}

// Switches the language: stores it in the hub and the save record, then replaces the text tables.
// Texts already on screen are not touched here, and neither are strings copied out of the old
// tables.
void DataManager::SetLocalParsing(PhoneLanguage _phoneLanguage) {
    phoneLanguage = _phoneLanguage;
    // The save record may not exist yet; the language then applies to the hub alone.
    if (savePlayerData) savePlayerData->initPhoneLanguageType = static_cast<int32_t>(_phoneLanguage);
    if (const char* line = LanguageLogLine(_phoneLanguage)) SetLogText(line);

    // Shared ending of the paths below: Korean gives "_krData", so the first one is
    // "Data/localFile_krData".
    const std::string s = "_" + LanguageSuffix(_phoneLanguage) + "Data";
    localStringData = LoadTableAsset<LocalStringData>("Data/localFile" + s);
    itemStringData = LoadTableAsset<LocalStringTwoData>("Data/itemName" + s);
    legendItemStringData = LoadTableAsset<LocalStringTwoData>("Data/legendItemName" + s);
    orvantaStringData = LoadTableAsset<LocalStringTwoData>("Data/orvantaName" + s);
    legendHeroStringData = LoadTableAsset<LocalStringTwoData>("Data/legendHeroName" + s);
    skillItemStringData = LoadTableAsset<LocalStringTwoData>("Data/skillItemName" + s);
    charactorStoneStringData = LoadTableAsset<LocalStringData>("Data/charactorNameStone" + s);
    charactorMiddleStringData = LoadTableAsset<LocalStringData>("Data/charactorNameMiddle" + s);
    charactorModernStringData = LoadTableAsset<LocalStringData>("Data/charactorNameModern" + s);
    questRewardData = LoadTableAsset<LocalStringData>("Data/questReward" + s);
    giftboxData = LoadTableAsset<LocalStringTwoData>("Data/giftbox" + s);
    inappData = LoadTableAsset<LocalStringData>("Data/inappInfo" + s);
    tipData = LoadTableAsset<LocalStringData>("Data/tipInfo" + s);
}

// Lists one log line for each table whose pointer is null, in the order of the array. It looks at
// presence only: a table that loaded with no rows counts as present. Run it after both
// SetOrvantaParsing and SetLocalParsing, otherwise tables nobody has tried to load are reported as
// failed. A new table needs a row here to be checked.
std::vector<std::string> DataManager::MissingTableLines() const {
    const std::pair<bool, const char*> checks[] = {
        {static_cast<bool>(charactorStoneData), "[Dangerous] 캐릭터 석기 기본 데이터 로딩실패"},
        {static_cast<bool>(charactorMiddleData), "[Dangerous] 캐릭터 중세 기본 데이터 로딩실패"},
        {static_cast<bool>(charactorModernData), "[Dangerous] 캐릭터 현대 기본 데이터 로딩실패"},
        {static_cast<bool>(charactorStoneUpgradeData), "[Dangerous] 캐릭터 석기 업그레이드 데이터 로딩실패"},
        {static_cast<bool>(charactorMiddleUpgradeData), "[Dangerous] 캐릭터 중세 업그레이드 데이터 로딩실패"},
        {static_cast<bool>(charactorModernUpgradeData), "[Dangerous] 캐릭터 현대 업그레이드 데이터 로딩실패"},
        {static_cast<bool>(monsterData), "[Dangerous] 몬스터 기본 데이터 로딩실패"},
        {static_cast<bool>(combineCharactorData), "[Dangerous] 캐릭터 조합법 데이터 로딩실패"},
        {static_cast<bool>(localStringData), "[Dangerous] 텍스트 로컬 데이터 로딩실패"},
        {static_cast<bool>(charactorStoneStringData), "[Dangerous] 캐릭터 석기 이름 로컬 데이터 로딩실패"},
        {static_cast<bool>(charactorMiddleStringData), "[Dangerous] 캐릭터 중세 이름 로컬 데이터 로딩실패"},
        {static_cast<bool>(charactorModernStringData), "[Dangerous] 캐릭터 현대 이름 로컬 데이터 로딩실패"},
        {static_cast<bool>(itemUpgradeData), "[Dangerous] 아이템 데이터 로딩실패"},
        {static_cast<bool>(orvantaUpgradeData), "[Dangerous] 오르반타 업그레이드 데이터 로딩실패"},
        {static_cast<bool>(charactorTextScriptStringData), "[Dangerous] 캐릭터 대사 로컬 데이터 로딩실패"},
        {static_cast<bool>(itemStringData), "[Dangerous] 아이템 로컬 데이터 로딩실패"},
        {static_cast<bool>(legendItemStringData), "[Dangerous] 레전드 아이템 로컬 데이터 로딩실패"},
        {static_cast<bool>(orvantaStringData), "[Dangerous] 오르반타 로컬 데이터 로딩실패"},
        {static_cast<bool>(legendHeroStringData), "[Dangerous] 레전드 영웅 로컬 데이터 로딩실패"},
        {static_cast<bool>(skillItemStringData), "[Dangerous] 스킬 아이템 로컬 데이터 로딩실패"},
        {static_cast<bool>(pvpAiplayerName), "[Dangerous] PVP AI 플레이어 로컬 데이터 로딩실패"},
        {static_cast<bool>(monsterAddData), "[Dangerous] 몬스터 추가 로컬 데이터 로딩실패"},
        {static_cast<bool>(monsterSpeicalData), "[Dangerous] 스폐셜 몬스터 데이터 로딩실패"},
        {static_cast<bool>(monsterSpeicalAddData), "[Dangerous] 스폐셜 몬스터 추가 데이터 로딩실패"},
        {static_cast<bool>(charactorSpeicalData), "[Dangerous] 스폐셜 캐릭터(인컴) 데이터 로딩실패"},
        {static_cast<bool>(orvantaData), "[Dangerous] 오르반타 업그레이드 데이터 로딩실패"},
        {static_cast<bool>(slotItemData), "[Dangerous] 아이템 슬롯 데이터 로딩실패"},
        {static_cast<bool>(incomeStoneData), "[Dangerous] 인컴 석기 데이터 로딩실패"},
        {static_cast<bool>(incomeMiddleData), "[Dangerous] 인컴 중세 데이터 로딩실패"},
        {static_cast<bool>(incomeModernData), "[Dangerous] 인컴 현대 데이터 로딩실패"},
        {static_cast<bool>(relicGetPercent), "[Dangerous] 유물 뽑기 확률 데이터 로딩실패"},
        {static_cast<bool>(orvanltaPieceData), "[Dangerous] 오르반타 조각 데이터 로딩실패"},
        {static_cast<bool>(questRewardInfo), "[Dangerous] 퀘스트 리워드 데이터 로딩실패"},
        {static_cast<bool>(questRewardData), "[Dangerous] 퀘스트 리워드 로컬 데이터 로딩실패"},
        {static_cast<bool>(giftboxData), "[Dangerous] 기프트박스 로컬 데이터 로딩실패"},
        {static_cast<bool>(charactorAllyHeroData), "[Dangerous] 캐릭터 영웅 데이터 로딩실패"},
        {static_cast<bool>(inappData), "[Dangerous] 인앱 로컬 데이터 로딩실패"},
        {static_cast<bool>(couponData), "[Dangerous] 쿠폰 데이터 로딩실패"},
        {static_cast<bool>(tipData), "[Dangerous] 팁 데이터 로딩실패"},
    };
    // Stays empty when every table in the list is present.
    std::vector<std::string> lines;
    for (const auto& [present, line] : checks)
        if (!present) lines.emplace_back(line);
    return lines;
}

// --- balance lookups ---

std::optional<CharactorData::Attribute> DataManager::GetCharactorData(int _key, Orvanta _orvanta) const {
    // An era without a table gives nothing here, while the name lookup in
    // GetLocalCharactorStringData falls back to Stone. The name can therefore exist where the data
    // does not.
    switch (_orvanta) {
    case Orvanta::Stone:
        return RowAt(charactorStoneData, _key);
    case Orvanta::MiddleAges:
        return RowAt(charactorMiddleData, _key);
    case Orvanta::Modern:
        return RowAt(charactorModernData, _key);
    default:
        return std::nullopt;
    }
}
// This and the next two read a fixed era's table, whatever era the player is in.
std::optional<CharactorData::Attribute> DataManager::GetCharactorStoneData(int _key) const {
    return RowAt(charactorStoneData, _key);
}
std::optional<CharactorData::Attribute> DataManager::GetCharactorMiddleData(int _key) const {
    return RowAt(charactorMiddleData, _key);
}
std::optional<CharactorData::Attribute> DataManager::GetCharactorModernData(int _key) const {
    return RowAt(charactorModernData, _key);
}
// Chooses the table by era as GetCharactorData does, so the same key and era give a unit's base
// row and its upgrade row, provided both tables keep the same row order.
std::optional<CharactorUpgradeData::Attribute> DataManager::GetCharactorUpgradeData(int _key, Orvanta _orvanta) const {
    switch (_orvanta) {
    case Orvanta::Stone:
        return RowAt(charactorStoneUpgradeData, _key);
    case Orvanta::MiddleAges:
        return RowAt(charactorMiddleUpgradeData, _key);
    case Orvanta::Modern:
        return RowAt(charactorModernUpgradeData, _key);
    default:
        return std::nullopt;
    }
}
std::optional<CharactorUpgradeData::Attribute> DataManager::GetCharactorStoneUpgradeData(int _key) const {
    return RowAt(charactorStoneUpgradeData, _key);
}
std::optional<CharactorUpgradeData::Attribute> DataManager::GetCharactorMiddleUpgradeData(int _key) const {
    return RowAt(charactorMiddleUpgradeData, _key);
}
std::optional<CharactorUpgradeData::Attribute> DataManager::GetCharactorModernUpgradeData(int _key) const {
    return RowAt(charactorModernUpgradeData, _key);
}
// monsterData holds the era that was current when SetOrvantaParsing last ran, so the same key can
// give another monster after an era change and reload.
std::optional<CharactorData::Attribute> DataManager::GetMonsterData(int _key) const { return RowAt(monsterData, _key); }
std::optional<EnemyCharactorAddData::Attribute> DataManager::GetMonsterAddData(int _key) const {
    return RowAt(monsterAddData, _key);
}
// The special monsters come from a table with a fixed path, so unlike GetMonsterData the result
// does not depend on the era.
std::optional<CharactorData::Attribute> DataManager::GetMonsterSpecialData(int _key) const {
    return RowAt(monsterSpeicalData, _key);
}
std::optional<EnemyCharactorAddData::Attribute> DataManager::GetMonsterSpecialAddData(int _key) const {
    return RowAt(monsterSpeicalAddData, _key);
}
// The flag selects between two separate tables, so one key means different characters: key 3 is
// row 3 of the hero table or row 3 of the special one.
std::optional<CharactorData::Attribute> DataManager::GetCharactorSpecialData(int _key, bool _isHero) const {
    return _isHero ? RowAt(charactorAllyHeroData, _key) : RowAt(charactorSpeicalData, _key);
}
std::optional<CharactorData::Attribute> DataManager::GetCharactorAllyHeroData(int _key) const {
    return RowAt(charactorAllyHeroData, _key);
}
std::optional<CharactorData::Attribute> DataManager::GetCharactorSpecialData(int _key) const {
    return RowAt(charactorSpeicalData, _key);
}
// Keys count from 0 within each era's own table; a value of _orvanta without a table gives
// nothing.
std::optional<IncomeData::Attribute> DataManager::GetIncomeData(Orvanta _orvanta, int _key) const {
    switch (_orvanta) {
    case Orvanta::Stone:
        return RowAt(incomeStoneData, _key);
    case Orvanta::MiddleAges:
        return RowAt(incomeMiddleData, _key);
    case Orvanta::Modern:
        return RowAt(incomeModernData, _key);
    default:
        return std::nullopt;
    }
}
std::optional<OrvantaData::Attribute> DataManager::GetOrvantaData(int _key) const { return RowAt(orvantaData, _key); }
// Era-bound like monsterData: the rows are those loaded for the era at the last SetOrvantaParsing.
// The same holds for the piece and combine tables below.
std::optional<OrvantaUpgradeData::Attribute> DataManager::GetOrvantaUpgradeData(int _key) const {
    return RowAt(orvantaUpgradeData, _key);
}
std::optional<OrvanltaPiece::Attribute> DataManager::GetOrvanltaPieceData(int _key) const {
    return RowAt(orvanltaPieceData, _key);
}
std::optional<ItemUpgradeData::Attribute> DataManager::GetItemUpgradeData(int _key) const {
    return RowAt(itemUpgradeData, _key);
}
// The enum value is used directly as the row number, so reordering the enum or the rows of the
// item table makes prices and effects point at the wrong item.
std::optional<ItemUpgradeData::Attribute> DataManager::GetItemUpgradeData(StoreBagicItemContentType _key) const {
    return RowAt(itemUpgradeData, static_cast<int>(_key));
}
std::optional<QuestRewardInfo::Attribute> DataManager::GetQuestRewardInfo(int _key) const {
    return RowAt(questRewardInfo, _key);
}
std::optional<SlotItemData::Attribute> DataManager::GetSlotItemData(int _key) const {
    return RowAt(slotItemData, _key);
}
std::optional<CombineCharactorData::Attribute> DataManager::GetCombineCharactorData(int _key) const {
    return RowAt(combineCharactorData, _key);
}
std::optional<CouponData::Attribute> DataManager::GetCouponData(int _key) const { return RowAt(couponData, _key); }
std::optional<RelicGetPercent::Attribute> DataManager::GetRelicGetPercent(int _key) const {
    return RowAt(relicGetPercent, _key);
}

// Maps a special hero's index to a row number for the present era. Index 1 gives 14 in Stone and
// 17 in the other two. An index outside the era's range gives the number of index 0, so a bad
// index is not noticeable from the result.
int DataManager::GetSpecialHeroCharactorDataInIdx(int _idx) const {
    switch (GetOrvanta()) {
    case Orvanta::MiddleAges:
        // Twelve entries, 0 to 11, map to 16 to 27.
        return (_idx >= 0 && _idx <= 11) ? _idx + 16 : 16;
    case Orvanta::Modern:
        // Sixteen entries here, so 15 maps to 31.
        return (_idx >= 0 && _idx <= 15) ? _idx + 16 : 16;
    default: {
        // The Stone numbers have gaps, so they are listed instead of computed. The limit of 7 in
        // the next statement is the last position of this array and has to change with its length.
        static constexpr int stoneSlots[] = {10, 14, 16, 18, 20, 21, 22, 23};
        return (_idx >= 0 && _idx <= 7) ? stoneSlots[_idx] : 10;
    }
    }
}

// --- texts ---

LocalStringData::Attribute DataManager::GetLocalStringData(int _key) const {
    // Text 5 reads row 4. Numbers 1, 0 and below read row 0, so a negative number shows the first
    // text and not the "NULL" placeholder; only a number past the end or an absent table gives
    // that.
    return TextAt(localStringData, ShiftedRow(_key));
}
LocalStringData::Attribute DataManager::GetInAppDataStringData(int _key) const {
    return TextAt(inappData, ShiftedRow(_key));
}
// The key is the row itself, without the shift used for general texts, so it can be the same key
// as in GetCharactorData. An era with no case of its own reads the Stone names.
LocalStringData::Attribute DataManager::GetLocalCharactorStringData(Orvanta _orvanta, int _key) const {
    switch (_orvanta) {
    case Orvanta::MiddleAges:
        return TextAt(charactorMiddleStringData, _key);
    case Orvanta::Modern:
        return TextAt(charactorModernStringData, _key);
    default:
        return TextAt(charactorStoneStringData, _key);
    }
}
// Row numbers start at 0 here and in the lookups below; passing a number counted from 1 would show
// the following entry.
LocalStringData::Attribute DataManager::GetLocalPvpAIPlayerNameStringData(int _key) const {
    return TextAt(pvpAiplayerName, _key);
}
LocalStringData::Attribute DataManager::GetQuestRewardDataStringData(int _key) const {
    return TextAt(questRewardData, _key);
}
LocalStringData::Attribute DataManager::GetTipDataStringData(int _key) const { return TextAt(tipData, _key); }
// Gives the line for the era and language at the last SetOrvantaParsing, not necessarily those in
// force now.
LocalStringData::Attribute DataManager::GetLocalCharactorTextScriptStringData(int _key) const {
    return TextAt(charactorTextScriptStringData, _key);
}
// Returns two texts per key. If the row is missing both read "NULL" and the key is -1, as in the
// two-text lookups that follow.
LocalStringTwoData::Attribute DataManager::GetLocalItemStringData(int _key) const {
    return TextAt(itemStringData, _key);
}
LocalStringTwoData::Attribute DataManager::GetGiftboxDataStringData(int _key) const {
    return TextAt(giftboxData, _key);
}
LocalStringTwoData::Attribute DataManager::GetLocalLegendItemStringData(int _key) const {
    return TextAt(legendItemStringData, _key);
}
LocalStringTwoData::Attribute DataManager::GetLocalLegendHeroStringData(int _key) const {
    return TextAt(legendHeroStringData, _key);
}
LocalStringTwoData::Attribute DataManager::GetLocalSkillItemStringData(int _key) const {
    return TextAt(skillItemStringData, _key);
}
// Language-bound names; the era's figures under GetOrvantaData are in a separate table that a
// language change leaves alone.
LocalStringTwoData::Attribute DataManager::GetLocalOrvantaStringData(int _key) const {
    return TextAt(orvantaStringData, _key);
}
