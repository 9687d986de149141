/*
 * Shows one unit of the character book, addressed by a single index that runs through the three
 * eras in turn. ViewNewChactor checks the index, activates the window and restarts the opening
 * routine; the callback given to Opening then fills in picture and name. BookEntry does the index
 * arithmetic for both, and Create builds the window with its holder, image and caption.
 */
#include "mainscreen/CharactorBookPopupWindow.h"
#include "content/art/Art.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "hub/DataManager.h"
#include "save/SavePlayerData.h"

CharactorBookPopupWindow::~CharactorBookPopupWindow() = default;

void CharactorBookPopupWindow::HideHolders() {
    if (charactorObject) charactorObject->SetActive(false);
}

// Subtracts the sizes of the earlier eras from the index. Were the sizes 10, 8 and 6, index 12
// would be MiddleAges kind 2, and 24 would be refused. On false the outputs are left untouched.
bool CharactorBookPopupWindow::BookEntry(int _idx, Orvanta& _era, int& _kind) {
    const int s = SavePlayerData::charactorStoneNum;
    const int m = SavePlayerData::charactorMiddleNum;
    const int n = SavePlayerData::charactorModernNum;
    if (_idx < 0 || _idx >= s + m + n) return false;
    if (_idx < s) {
        _era = Orvanta::Stone;
        _kind = _idx;
    } else if (_idx < s + m) {
        _era = Orvanta::MiddleAges;
        _kind = _idx - s;
    } else {
        _era = Orvanta::Modern;
        _kind = _idx - s - m;
    }
    return true;
}

void CharactorBookPopupWindow::ViewNewChactor(int _idx) {
    Orvanta era = Orvanta::Stone;
    int kind = 0;
    // past the last era's list there is no picture to show
    if (!BookEntry(_idx, era, kind)) {
        DataManager::Instance()->SetLogText("[Error] 도감 인덱스 범위 밖: " + std::to_string(_idx));
        return;
    }
    mShownIdx = _idx;
    gameObject()->SetActive(true);
    Restart(charactorCol, ViewNewChactorCol(_idx));
}

engine::Routine CharactorBookPopupWindow::ViewNewChactorCol(int _idx) {
    // The callback may outlive the window, so it holds a Ref and tests it instead of using this.
    engine::Ref<CharactorBookPopupWindow> self(this);
    return Opening(charactorObject, charactorImg, [self, _idx] {
        Orvanta era = Orvanta::Stone;
        int kind = 0;
        if (!self || !BookEntry(_idx, era, kind)) return;
        // Taken by reference, so pictures painted below stay in the window's own list for later
        // openings.
        std::vector<engine::SpritePtr>& list = era == Orvanta::Stone
                                                   ? self->stonelist
                                                   : (era == Orvanta::MiddleAges ? self->middlelist : self->modernlist);
        // an era's pictures are painted the first time one of them is asked for
        if (list.empty())
            for (int k = 0; k < content::AllyKindCount(era); ++k)
                list.push_back(content::UnitIcon(era, k));
        // A list that was already filled but is shorter than the era's kinds gives a null picture
        // here instead of a read past its end.
        PlacePicture(self->charactorImg.get(), kind < static_cast<int>(list.size()) ? list[kind] : nullptr);
        if (self->charactorText)
            self->charactorText->text = DataManager::Instance()->GetLocalCharactorStringData(era, kind).word;
    });
}

CharactorBookPopupWindow* CharactorBookPopupWindow::Create(engine::GameObject* _canvas) {
    PicturePopupWindow* base = nullptr;
    engine::GameObject* frame =
        picturepopup::MakeFrame(_canvas, "CharactorBookPopupWindow", base,
                                [](engine::GameObject* _o) { return _o->AddComponent<CharactorBookPopupWindow>(); });
    // The downcast holds because the callback above adds exactly this class to the frame.
    auto* window = static_cast<CharactorBookPopupWindow*>(base);
    engine::Image* img = nullptr;
    engine::Text* caption = nullptr;
    window->charactorObject = picturepopup::MakeHolder(frame, "CharactorObject", img, caption);
    window->charactorImg = img;
    window->charactorText = caption;
    return window;
}
