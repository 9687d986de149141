#pragma once
#include <vector>
#include "mainscreen/RelicsCharactorPopupWindow.h"
#include "hub/Enums.h"

// The picture of one soldier kind of the picture book with its name; the book counts the kinds of the three
// eras in a row (Stone, then MiddleAges, then Modern).
class CharactorBookPopupWindow : public PicturePopupWindow {
public:
    ~CharactorBookPopupWindow() override;
    engine::Ref<engine::GameObject> charactorObject;
    engine::Ref<engine::Image> charactorImg;
    engine::Ref<engine::Text> charactorText;
    std::vector<engine::SpritePtr> stonelist;
    std::vector<engine::SpritePtr> middlelist;
    std::vector<engine::SpritePtr> modernlist;
    engine::RoutineHandle relicCol;
    engine::RoutineHandle charactorCol;

    // Book index _idx; an index outside the three eras' lists is refused with a log line.
    void ViewNewChactor(int _idx);
    engine::Routine ViewNewChactorCol(int _idx);
    // The era and kind of a book index; false outside the book.
    [[nodiscard]] static bool BookEntry(int _idx, Orvanta& _era, int& _kind);
    [[nodiscard]] int shownIdx() const { return mShownIdx; }

    static CharactorBookPopupWindow* Create(engine::GameObject* _canvas);

protected:
    void HideHolders() override;

private:
    int mShownIdx = -1;
};
