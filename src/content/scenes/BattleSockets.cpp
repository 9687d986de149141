/*
 * Builds the battle's item sockets and appends them, with the face sets they draw from, to the
 * battle controller. Face sets go in first, one per item kind in kind order, so a kind number is
 * also an index into the controller's sprite list. The six sockets follow on a canvas of their
 * own, each made of a button face, a cool-down cover, a title and a count. Presses run from the
 * button through a checked reference to the SocketBtn, and shaded faces and the cover picture are
 * painted once and shared.
 */
#include "content/scenes/BattleSockets.h"
#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include "battle/PlayBattleStateManager.h"
#include "battle/SocketBtn.h"
#include "content/art/Art.h"
#include "engine/core/GameObject.h"
#include "engine/render/Painter.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "objects/Guage.h"
#include "shell/ShellUi.h"

namespace content {
namespace {

using engine::GameObject;
using engine::Vector2;

// The row starts at x 500 and steps by 128, so the sixth 112-wide socket ends at 1252 of 1280. A
// seventh would run off the right edge.
constexpr int kSockets = 6;
constexpr float kSize = 112;

// A rect given as top-left x, y and size on the 1280 x 720 reference, as the centre position the builders take.
Vector2 At(float _x, float _y, float _w, float _h) { return {_x + _w / 2 - 640, 360 - (_y + _h / 2)}; }

// A copy of a face with its colours scaled: the pressed face a little darker, the disabled one much darker.
engine::SpritePtr Shaded(const engine::SpritePtr& _face, float _k, const std::string& _name) {
    // The name alone is the key: a second call with the same name returns the first copy, whatever
    // face or factor it passes. A null face returns null and is not stored, so a later call can
    // still fill the entry.
    static std::map<std::string, engine::SpritePtr> cache;
    if (auto it = cache.find(_name); it != cache.end()) return it->second;
    if (!_face) return nullptr;
    auto copy = std::make_shared<engine::Sprite>(*_face);
    copy->name = _name;
    // Pixels are four bytes each and the fourth, alpha, is left alone, so the shaded face keeps
    // its outline. With a factor of 0.8 a channel of 200 becomes 160.
    for (size_t i = 0; i + 3 < copy->pixels.size(); i += 4)
        for (size_t c = 0; c < 3; ++c)
            copy->pixels[i + c] = static_cast<uint8_t>(std::clamp(copy->pixels[i + c] * _k, 0.0f, 255.0f));
    // The copied sprite starts with its source's version number, so the number is raised once the
    // pixels differ.
    ++copy->version;
    cache[_name] = copy;
    return copy;
}

engine::SpritePtr WaitOverlay() {
    static engine::SpritePtr overlay;
    if (overlay) return overlay;
    engine::Painter p(112, 112);
    p.FillRoundedRect(4, 4, 104, 104, 20, engine::Color(0.05f, 0.05f, 0.12f, 0.62f));
    overlay = p.ToSprite("Socket/wait");
    return overlay;
}

// Keys carry the kind, as in "Socket/3/press", which keeps two kinds from sharing a shaded copy.
// The wait picture is set just for kinds that SocketBtn counts as timed; for the others it stays
// unset.
SpriteImgList KindFaces(int _kind) {
    const engine::SpritePtr face = SkillItemIcon(_kind);
    const std::string key = "Socket/" + std::to_string(_kind);
    SpriteImgList s;
    s.bagic = face;
    s.press = Shaded(face, 0.8f, key + "/press");
    s.disable = Shaded(face, 0.42f, key + "/disable");
    if (SocketBtn::IsWaitTimeItem(static_cast<UseItemKind>(_kind))) s.wait = WaitOverlay();
    return s;
}

SocketBtn* BuildSocket(GameObject* _parent, int _i) {
    const float x = 500 + 128.0f * static_cast<float>(_i);
    GameObject* root =
        shellui::MakeRect(_parent, "Socket" + std::to_string(_i), At(x, 592, kSize, kSize), {kSize, kSize});
    auto* socket = root->AddComponent<SocketBtn>();

    auto* face = new GameObject("SocketBtn" + std::to_string(_i), root);
    face->AddComponent<engine::RectTransform>()->Stretch();
    auto* img = face->AddComponent<engine::Image>();
    img->sprite = UiButton(112, 112, UiColor::Gray, UiState::Disabled);
    auto* button = face->AddComponent<engine::Button>();
    button->transition = engine::Button::Transition::SpriteSwap;
    // The click holds a checked reference, not the bare pointer, so a press after the socket is
    // gone does nothing.
    engine::Ref<SocketBtn> ref(socket);
    button->onClick.AddListener([ref] {
        if (ref) ref->ButtonDown();
    });
    socket->button = button;
    socket->mainImg = img;

    // The cool-down cover empties from the top, with the seconds left on it.
    auto* waitObject = new GameObject("WaitImg", root);
    waitObject->AddComponent<engine::RectTransform>()->Stretch();
    auto* wait = waitObject->AddComponent<engine::Image>();
    wait->type = engine::Image::Type::Filled;
    wait->fillMethod = engine::Image::FillMethod::Vertical;
    wait->fillOrigin = 1;
    wait->raycastTarget = false;
    wait->SetFillAmount(0);
    auto* guage = waitObject->AddComponent<Guage>();
    guage->guageImg = wait;
    guage->timeText = shellui::MakeText(waitObject, "WaitTime", {0, 0}, {kSize, 48}, "", 34,
                                        engine::TextAnchor::MiddleCenter, engine::Color::white());
    guage->timeText->raycastTarget = false;
    // The cover is switched off after Guage has its image and text; the socket reaches it through
    // waitImg.
    waitObject->SetActive(false);
    socket->waitImg = wait;

    socket->titleText = shellui::MakeText(root, "TitleText", {0, kSize / 2 + 16}, {kSize + 12, 28}, "", 22,
                                          engine::TextAnchor::MiddleCenter, engine::Color(1, 0.96f, 0.85f, 1));
    socket->titleText->resizeTextForBestFit = true;
    socket->titleText->resizeTextMinSize = 11;
    socket->titleText->raycastTarget = false;

    // The pill's centre at (28, -42) puts its right and bottom edges at 56 and -56, flush with the
    // socket's lower right corner.
    engine::Image* pill =
        shellui::MakePanel(root, "NumBack", {kSize / 2 - 28, -kSize / 2 + 14}, {56, 28}, PanelStyle::Dark);
    pill->raycastTarget = false;
    socket->numBackImg = pill;
    socket->numText = shellui::MakeText(pill->gameObject(), "NumText", {0, 0}, {52, 26}, "0", 20,
                                        engine::TextAnchor::MiddleCenter, engine::Color::white());
    socket->numText->resizeTextForBestFit = true;
    socket->numText->resizeTextMinSize = 10;
    socket->numText->raycastTarget = false;
    pill->gameObject()->SetActive(false);
    return socket;
}

} // namespace

// Everything is appended, so a second call on the same controller would add the faces and sockets
// again and shift nothing out.
void BuildBattleSockets(PlayBattleStateManager* _battle) {
    GameObject* canvas = shellui::MakeCanvas("BattleSocketCanvas", 40)->gameObject();
    for (int k = 0; k < kSkillItemCount; ++k)
        _battle->socketSkillImgList.push_back(KindFaces(k));
    _battle->socketImgBagicUnLockSprite.bagic = UiButton(112, 112, UiColor::Gray);
    _battle->socketImgBagicUnLockSprite.press = UiButton(112, 112, UiColor::Gray, UiState::Pressed);
    for (int i = 0; i < kSockets; ++i)
        _battle->socketBtnList.emplace_back(BuildSocket(canvas, i));
}

} // namespace content
