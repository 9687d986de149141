/*
 * Carries the player between the main screen and the income scene, and sets up the backdrop of the
 * current era there. Both scene buttons set the game mode first and then ask the loading manager
 * for the scene. The way in is refused with a message until the era has a charactor and the server
 * time is known.
 */
#include "mainscreen/IncomeSceneButtons.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "hub/DataManager.h"
#include "shell/LoadingManager.h"

MoveIncomScene::~MoveIncomScene() = default;
BackIncomScene::~BackIncomScene() = default;
IncomeEraParticle::~IncomeEraParticle() = default;

void MoveIncomScene::Start() {
    if (!IsOpenAble()) return;
    // Two sprites per era: era number 1 takes 2 and 3. If the list is too short for the pair, the
    // button keeps its own picture.
    const size_t e = static_cast<size_t>(DataManager::Instance()->GetOrvantaNum()) * 2;
    if (e + 1 < spList.size()) ChangeBtnImg(spList[e], spList[e + 1]);
}

bool MoveIncomScene::IsOpenAble() {
    const bool open = DataManager::Instance()->QuestIncomeOpen();
    // Start relies on this call for hiding a closed button, and then skips the sprites.
    if (auto* b = targetBtn.get()) b->gameObject()->SetActive(open);
    return open;
}

bool MoveIncomScene::BuyAbleList() const {
    DataManager* hub = DataManager::Instance();
    if (hub->stageCurrent != StageCurrent::PlayMain || hub->GetOrvanta() != Orvanta::Stone) return false;
    return hub->incomeStoneReadyDia || hub->incomeStoneReadyStone;
}

void MoveIncomScene::ChangeBtnImg(const engine::SpritePtr& _basic, const engine::SpritePtr& _down) {
    auto* b = targetBtn.get();
    if (!b) return;
    // The normal picture belongs to the Image on the button's object, the pressed one to the
    // button's sprite state.
    if (auto* img = b->gameObject()->GetComponent<engine::Image>()) img->sprite = _basic;
    b->spriteState.pressedSprite = _down;
}

void MoveIncomScene::ButtonDown() {
    DataManager* hub = DataManager::Instance();
    hub->ClearPickingObject();
    if (hub->GetHaveCharactor(hub->GetOrvanta()) > 0 && hub->serverTimeInit) {
        hub->SetGameMode(GameMode::InCome);
        if (LoadingManager* loading = hub->loadingManager.get()) loading->LoadScene("PlayBattleIncome");
        return;
    }
    const std::string text = hub->GetLocalStringData(225).word + "\r\n" + hub->GetLocalStringData(226).word;
    // The refusal opens a window only on the main screen; elsewhere it becomes a log line.
    if (hub->stageCurrent == StageCurrent::PlayMain)
        hub->SetExceptionWindow(text, hub->GetLocalStringData(84).word);
    else
        hub->WriteLog(text, 0);
}

void BackIncomScene::ButtonDown() {
    DataManager* hub = DataManager::Instance();
    hub->SetGameMode(GameMode::Null);
    if (LoadingManager* loading = hub->loadingManager.get()) loading->LoadScene("PlayMainState");
}

void IncomeEraParticle::Start() {
    DataManager* hub = DataManager::Instance();
    if (hub->GetOrvanta() != mEra) {
        gameObject()->SetActive(false);
        return;
    }
    const float s = hub->screenselectScale * initLocalScale;
    transform()->SetLocalScale(engine::Vector3(s, s, s));
    // Only the height is scaled: a ratio of 0.95 turns a centre y of 10 into 9.5.
    transform()->SetPosition(engine::Vector3(hub->centerPos.x, hub->centerPos.y * mHeightRatio, 0));
}
