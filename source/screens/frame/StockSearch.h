#pragma once

#include <string>

class CustomUI;
class GameCenter;

// The stock search the title bar's search button opens. Its dialog belongs to
// the watch-list screens, which build on the frame, so the shell fills
// `FrameHooks::makeStockSearch` and the frame keeps the search it made.
// Main thread only.
class IStockSearch {
public:
    virtual ~IStockSearch() = default;
    // The dialog, made on first use as a hidden child of the frame, whose
    // children own it from then on; null when its layout does not load.
    virtual CustomUI* Dialog() = 0;
    // The dialog when it was made, without making it.
    virtual CustomUI* PeekDialog() const = 0;
    // The data center whose groups the dialog's add-to-groups changes.
    virtual void SetCenter(GameCenter* center) = 0;
    // The stock code the member chose with Ok; kept until the next pick.
    virtual std::string PickedCode() const = 0;
};
