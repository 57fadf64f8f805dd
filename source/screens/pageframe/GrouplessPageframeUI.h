#pragma once

#include "screens/pageframe/ViewPageframeUI.h"

#include <string>

// A page of the watch-list page frame that fills its stock list from its own
// grid or filters and keeps no watch-list groups: reloading the groups and
// resetting the selection leave the page as it is. Main thread only.
class GrouplessPageframeUI : public ViewPageframeUI {
public:
    void ReloadGroups() override { }
    void ResetSelection() override { }

protected:
    explicit GrouplessPageframeUI(const std::string& name) : ViewPageframeUI(name) { }
};
