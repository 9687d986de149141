/*
 * Writes the player's saved numbers and the current era's state into tagged widgets, and runs the
 * barracks production that one gauge shows. Init resolves the tags and then starts RealTimeUpdate,
 * a coroutine that wakes once per frame. UpdateUI redraws the whole display for the current stage,
 * while the coroutine only steps the barracks and refreshes the battle line. Both read their
 * numbers from DataManager on each pass, so the display keeps little of its own beyond the widget
 * references. The stage decides which of those references FindTag fills, so the drawing code has
 * to accept empty ones.
 */
#include "mainscreen/UIManager.h"
#include <limits>
#include "engine/core/GameObject.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "hub/CurrencyConverter.h"
#include "hub/DataManager.h"
#include "mainscreen/IncomeSceneButtons.h"
#include "objects/Guage.h"
#include "objects/ObjectManager.h"
#include "save/OrvantaInfoData.h"
#include "save/SavePlayerData.h"
#include "shell/SpriteManager.h"

namespace {

// Era-store row holding the seconds per barracks unit.
constexpr auto kSummonSpeedRow = static_cast<StoreOrvantaContentType>(2);

// An index past the end of the saved list reads as "off", so a record with a shorter list than the
// enum needs no padding.
bool FeatureOn(const SavePlayerData& _record, InAppActiveType _type) {
    const auto i = static_cast<size_t>(_type);
    return i < _record.inAppActiveList.size() && _record.inAppActiveList[i];
}

// Null means either that no object carries the tag or that the object lacks the component; callers
// cannot tell the two apart.
template <class T> T* ComponentOnTag(const std::string& _tag) {
    engine::GameObject* o = engine::GameObject::FindWithTag(_tag);
    return o ? o->GetComponent<T>() : nullptr;
}

// An empty reference is skipped, which lets UpdateUI write to widgets that the current stage does
// not have.
void SetText(const engine::Ref<engine::Text>& _text, const std::string& _value) {
    // unchanged texts keep their laid-out lines
    if (engine::Text* t = _text.get(); t && t->text != _value) t->text = _value;
}

// Prefers the anchored position and falls back to the local one for a text without a
// RectTransform. A counter at (500, 300) gives (140, -300, 0).
engine::Vector3 CounterPos(const engine::Ref<engine::Text>& _text) {
    const engine::Text* t = _text.get();
    if (!t) return {1, 1, 1};
    const auto* rt = t->gameObject()->GetComponent<engine::RectTransform>();
    const engine::Vector2 p =
        rt ? rt->anchoredPosition
           : engine::Vector2(t->transform()->localPosition().x, t->transform()->localPosition().y);
    return {640 - p.x, -p.y, 0};
}

} // namespace

UIManager::~UIManager() = default;

// The tags come first because RealTimeUpdate reads personDownImg before its first wait, to restore
// the saved gauge.
void UIManager::Init() {
    FindTag();
    HeadsUpDisplay::Init();
    StartRoutine(RealTimeUpdate(), "RealTimeUpdate");
}

void UIManager::PublishCounters() {
    // Pointers to the references, so the table copies none of them; it lives only for this call.
    const std::pair<ItemKind, const engine::Ref<engine::Text>*> counters[] = {
        {ItemKind::Coin, &coinText}, {ItemKind::Dia, &diaText}, {ItemKind::Stone, &enhancedStoneText}};
    for (const auto& [kind, text] : counters) {
        engine::Vector2 at;
        // The lookup goes by the widget's object name, not its tag. A counter that is absent or
        // cannot be located is not published at all, rather than published at a default spot.
        if (*text && engine::EventSystem::FindWidgetScreenCenter((*text)->gameObject()->name, at))
            PublishCounter(kind, at);
    }
}

// The three currency counters are looked up on every stage, the rest only where the stage uses
// them. References belonging to other stages are left as they were.
void UIManager::FindTag() {
    coinText = GetText("coinText");
    diaText = GetText("diaText");
    enhancedStoneText = GetText("enhancedStoneText");
    const StageCurrent stage = DataManager::Instance()->GetStageType();
    if (stage == StageCurrent::PlayMain || stage == StageCurrent::PlayIncome) {
        personText = GetText("personText");
        citizenText = GetText("citizenText");
        levelText = GetText("levelText");
        levelImg = GetImage("levelImg");
        // Cleared before the walk, since the walk assigns only when some parent has an image.
        citizenImg = nullptr;
        // the badge picture sits on the nearest parent of its label that has one
        for (engine::Transform* p = citizenText ? citizenText->transform()->parent() : nullptr; p; p = p->parent())
            if (auto* img = p->gameObject()->GetComponent<engine::Image>()) {
                citizenImg = img;
                break;
            }
    }
    if (stage == StageCurrent::PlayMain) {
        personDownText = GetText("personDownText");
        personDownImg = GetGuage("personDownImg");
    }
    if (stage == StageCurrent::PlayBattle) stageText = GetText("stageText");
}

// The stored level counts from 0 and the shown one from 1. With a maximum of 10, a stored 8 shows
// as 9, while a stored 9 becomes 10 and gives the text of row 14 without a number. The largest int
// is not raised, because adding 1 would overflow.
std::string UIManager::LevelLine(int _storedLevel, int _maxLevel) {
    DataManager* hub = DataManager::Instance();
    const int shown = _storedLevel < std::numeric_limits<int>::max() ? _storedLevel + 1 : _storedLevel;
    if (shown < _maxLevel) return hub->GetLocalStringData(10).word + "." + DataManager::AddingCommaToNumber(shown);
    return hub->GetLocalStringData(14).word;
}

std::string UIManager::CountLine(long _count, long _cap) {
    return DataManager::AddingCommaToNumber(_count) + " / " + DataManager::AddingCommaToNumber(_cap);
}

void UIManager::UpdateUI() {
    DataManager* hub = DataManager::Instance();
    SavePlayerData* record = hub->savePlayerData.get();
    // Without a save record nothing is redrawn, so the widgets keep their last contents.
    if (!record) return;
    SetText(coinText, CurrencyConverter::GetCurrencyIntoString(record->coin));
    SetText(diaText, CurrencyConverter::GetCurrencyIntoString(record->dia));
    SetText(enhancedStoneText, CurrencyConverter::GetCurrencyIntoString(record->stone));

    const StageCurrent stage = hub->GetStageType();
    if (stage == StageCurrent::PlayMain || stage == StageCurrent::PlayIncome) {
        std::shared_ptr<OrvantaInfoData> era = hub->GetOrvantaCurData();
        if (stage == StageCurrent::PlayIncome) {
            SetText(personText, CountLine(era ? era->incomeWorkmanLevel : 0, hub->GetIncomeWorkManMax()));
        } else {
            SetText(personText, CountLine(hub->GetHaveCharactor(hub->GetOrvanta()), hub->GetMaxCharactor()));
            const bool triple = FeatureOn(*record, InAppActiveType::tripleReward);
            // Index of the first of two neighbouring faces: 0 and 1 for the plain button, 2 and 3
            // for the triple reward. The size test below therefore asks for two entries or for
            // four, and a shorter list leaves the button as it is.
            const size_t face = triple ? 2 : 0;
            if (summonBtn && summonBtnSpriteList.size() >= face + 2)
                if (auto* img = summonBtn->gameObject()->GetComponent<engine::Image>())
                    ChangeBtnImg(img, summonBtnSpriteList[face], summonBtnSpriteList[face + 1]);
            if (tripleReward) tripleReward->SetActive(triple);
            if (doubleSummon) doubleSummon->SetActive(FeatureOn(*record, InAppActiveType::DoubleMake));
            SetText(personDownText, CountLine(hub->GetHaveBarracksCharactor(), hub->GetMaxBarracksCharactor()));
            if (MoveIncomScene* move = moveIncomScene.get()) move->IsOpenAble();
        }
        // Without era data the stored level counts as 0, which LevelLine shows as level 1.
        SetText(levelText, LevelLine(era ? era->level : 0, hub->maxOrvantaLevel));
        if (levelImg) levelImg->SetFillAmount(hub->GetOrvatnaLvGuage());
        SetText(citizenText, TextCitizen());
        if (citizenImg && hub->spriteManager) {
            SpriteManager* sprites = hub->spriteManager.get();
            // The era serves as an index into both sprite lists. A negative value would turn into
            // a huge size_t and fail the same bounds test.
            const auto e = static_cast<size_t>(record->orvanta);
            if (e < sprites->citizenFrontBtnList.size() && e < sprites->citizenBackBtnList.size()) {
                ChangeBtnImg(citizenImg.get(), sprites->citizenFrontBtnList[e], sprites->citizenBackBtnList[e]);
                // the badge takes its picture's own size
                if (citizenImg->sprite) citizenImg->SetNativeSize();
            }
        }
    }
    // Draws the line at once; after that RealTimeUpdate refreshes it every frame.
    if (stage == StageCurrent::PlayBattle) BattleUI();
}

// Builds the text without touching a widget. When it returns false, _out has not been written.
bool UIManager::StageLine(std::string& _out) {
    DataManager* hub = DataManager::Instance();
    auto word = [hub](int _key) { return hub->GetLocalStringData(_key).word; };
    switch (hub->gameMode) {
    case GameMode::Bagic: {
        std::shared_ptr<OrvantaInfoData> era = hub->GetOrvantaCurData();
        ObjectManager* registry = hub->objectManager.get();
        // Enemies are counted as children of the registry's enemy container, and a missing
        // registry or container counts as none.
        const int alive = registry && registry->enemyTranfrom ? registry->enemyTranfrom->transform()->childCount() : 0;
        _out = word(35) + " " + std::to_string(era ? era->stageFirstNum : 0) + " - " +
               std::to_string(era ? era->stageLastNum : 0) + "\r\n" + word(39) + " " + std::to_string(alive);
        return true;
    }
    case GameMode::Pvp:
        _out = word(36);
        return true;
    case GameMode::Boss:
        // A challenge number of 0 or less leaves the mode's word alone, without a second line.
        _out = hub->bossChallengeNum <= 0 ? word(38)
                                          : word(38) + "\r\n" + std::to_string(hub->bossChallengeNum) + word(139);
        return true;
    case GameMode::Dps:
        _out = word(140);
        return true;
    case GameMode::Quest:
        // The quest index counts from 0 in steps of ten stages: index 0 shows 10, index 2 shows
        // 30.
        _out = word(156) + "\r\n" + std::to_string(hub->curBuyQuestIdx * 10 + 10) + hub->NumberWordGap() + word(35);
        return true;
    default:
        return false;
    }
}

// Runs every frame in battle; SetText compares first, so an unchanged line costs no new layout.
void UIManager::BattleUI() {
    if (!stageText) return;
    std::string line;
    if (StageLine(line)) SetText(stageText, line);
}

std::string UIManager::TextCitizen() const {
    DataManager* hub = DataManager::Instance();
    switch (hub->GetOrvanta()) {
    case Orvanta::MiddleAges:
        return hub->GetLocalStringData(8).word;
    case Orvanta::Modern:
        return hub->GetLocalStringData(9).word;
    default:
        return hub->GetLocalStringData(7).word;
    }
}

// Asking also consumes: a full gauge is emptied by the call. Make it the last condition of a test,
// or the fill is lost when a later condition fails.
bool UIManager::IsNewParsonAble() {
    Guage* g = personDownImg.get();
    if (!g || !g->IsMaxGuage()) return false;
    g->SetGuage(0);
    return true;
}

engine::Text* UIManager::GetText(const std::string& _tag) { return ComponentOnTag<engine::Text>(_tag); }
engine::Image* UIManager::GetImage(const std::string& _tag) { return ComponentOnTag<engine::Image>(_tag); }
Guage* UIManager::GetGuage(const std::string& _tag) { return ComponentOnTag<Guage>(_tag); }

// The pressed face doubles as the disabled one. An image without a Button only changes its
// picture.
void UIManager::ChangeBtnImg(engine::Image* _img, const engine::SpritePtr& _normal, const engine::SpritePtr& _down) {
    if (!_img) return;
    _img->sprite = _normal;
    if (auto* b = _img->gameObject()->GetComponent<engine::Button>()) {
        b->spriteState.pressedSprite = _down;
        b->spriteState.disabledSprite = _down;
    }
}

engine::Vector3 UIManager::GetCoinPos() const { return CounterPos(coinText); }
engine::Vector3 UIManager::GetDiaPos() const { return CounterPos(diaText); }
engine::Vector3 UIManager::GetStonePos() const { return CounterPos(enhancedStoneText); }

// Advances two measures of the same wait: the saved timer in seconds and the gauge as a share of
// the interval. The gauge decides when a unit is made; the timer lets RealTimeUpdate restore the
// gauge in a later scene.
void UIManager::BarracksStep(float _dt) {
    DataManager* hub = DataManager::Instance();
    SavePlayerData* record = hub->savePlayerData.get();
    Guage* gauge = personDownImg.get();
    if (!record || !gauge) return;
    mSpawnMaxTime = hub->GetOrvantaUpgradeCalData(kSummonSpeedRow, -1);
    // a broken interval would divide by zero: the barracks simply stops
    if (!(mSpawnMaxTime > 0)) {
        if (!mBadIntervalReported)
            hub->SetLogText("[Dangerous] 병영 소환 간격이 0 이하입니다: " + std::to_string(mSpawnMaxTime));
        mBadIntervalReported = true;
        return;
    }
    if (record->barracksSpawnGugaeTime >= mSpawnMaxTime)
        record->barracksSpawnGugaeTime = 0;
    else
        record->barracksSpawnGugaeTime += _dt;
    // With an interval of 5 seconds and a step of 0.02, the gauge gains 0.004, so it fills in
    // about 250 steps.
    gauge->GuageUp(_dt / mSpawnMaxTime);
    std::shared_ptr<OrvantaInfoData> era = hub->GetOrvantaCurData();
    const int cap = hub->GetMaxBarracksCharactor();
    // The cap is tested before the gauge, since IsNewParsonAble would empty it. At the cap a full
    // gauge stays full, and the next unit appears as soon as there is room.
    if (era && era->charactorSummonBarracksSummonAbleNum < cap && IsNewParsonAble()) {
        era->charactorSummonBarracksSummonAbleNum += 1;
        SetText(personDownText, CountLine(era->charactorSummonBarracksSummonAbleNum, cap));
    }
}

engine::Routine UIManager::RealTimeUpdate() {
    {
        DataManager* hub = DataManager::Instance();
        mSpawnMaxTime = hub->GetOrvantaUpgradeCalData(kSummonSpeedRow, -1);
        // Resumes the gauge where the save left it: 3 saved seconds of a 12-second interval give
        // 0.25. An interval of 0 or less is skipped to avoid the division.
        if (Guage* g = personDownImg.get(); g && hub->savePlayerData && mSpawnMaxTime > 0)
            g->SetGuage(hub->savePlayerData->barracksSpawnGugaeTime / mSpawnMaxTime);
    }
    bool published = false;
    for (;;) {
        co_await engine::NextFrame();
        // the counters stand where the first drawn frame laid them out
        if (!published) {
            PublishCounters();
            published = true;
        }
        // Read again each frame, so the loop follows the stage without being restarted.
        const StageCurrent stage = DataManager::Instance()->GetStageType();
        if (stage == StageCurrent::PlayMain || stage == StageCurrent::PlayIncome) BarracksStep(engine::Time::deltaTime);
        if (stage == StageCurrent::PlayBattle) BattleUI();
    }
}
