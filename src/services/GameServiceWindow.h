#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class GameObject;
class Text;
} // namespace engine

// The game service's own screens, drawn in the game's window skin: a dimmed full-screen root, a framed
// panel with its title and a close button. Each screen lives in the scene it was opened in and is destroyed
// when it closes.
class GameServiceWindow : public engine::Behaviour {
public:
    ~GameServiceWindow() override;
    engine::Ref<engine::Text> titleText;
    engine::Ref<engine::Button> closeBtn;
    engine::Ref<engine::GameObject> panel;

    // The close button and the back key: the screen goes away.
    virtual void Close();
    [[nodiscard]] bool isOpen() const;

protected:
    // Builds the frame under _parent (a canvas object) and adds the behaviour T to its root.
    template <class T>
    static T* CreateFrame(engine::GameObject* _parent, const std::string& _name, const std::string& _title);

private:
    static engine::GameObject* BuildFrame(engine::GameObject* _parent, const std::string& _name);
    void WireFrame(const std::string& _title);
};

// Leaderboards and achievements: one row per entry, a name on the left and a value on the right. The values
// are read again while the screen is open, so answers that come later show up.
class GameServiceBoardWindow : public GameServiceWindow {
public:
    struct Row {
        std::string name;
        std::function<std::string()> value;
    };
    std::vector<engine::Ref<engine::Text>> valueTexts;

    void Update() override;
    void Refresh();
    static GameServiceBoardWindow* Create(engine::GameObject* _parent, const std::string& _name,
                                          const std::string& _title, std::vector<Row> _rows);

private:
    std::vector<Row> mRows;
    int mFrames = 0;
};

// The saved-game picker: the newest slots (at most maxSlots) and empty places. Choosing a slot answers its
// name, choosing an empty place (when creating is allowed) answers "" for a new slot, closing answers nullopt.
// Every opening answers exactly once, also when the screen is destroyed with its scene.
class SavedGamePicker : public GameServiceWindow {
public:
    using Callback = std::function<void(std::optional<std::string>)>;
    static constexpr int maxSlots = 4;
    std::vector<engine::Ref<engine::Button>> slotBtns;
    std::vector<engine::Ref<engine::Button>> deleteBtns;
    std::vector<engine::Ref<engine::Text>> slotTexts;

    void Choose(int _row);
    void Delete(int _row);
    void Close() override;
    void OnDestroy() override;
    [[nodiscard]] const std::vector<std::string>& shownSlots() const { return mSlots; }

    static SavedGamePicker* Create(engine::GameObject* _parent, const std::string& _title, bool _allowCreate,
                                   bool _allowDelete, Callback _callback);

private:
    void Fill();
    void Answer(std::optional<std::string> _choice);
    std::vector<std::string> mSlots;
    bool mAllowCreate = false;
    bool mAllowDelete = false;
    Callback mCallback;
};
