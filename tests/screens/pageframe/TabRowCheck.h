#pragma once

// The analysis tab row a member reads on a page frame: every shown caption
// once, and the one tab drawn down is the page's current tab.
#include "graphics/controls/VCButton.h"
#include "screens/pageframe/ViewPageframeUI.h"
#include "ui/ControlBinding.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

inline void ExpectOneRowOfTabs(ViewPageframeUI& page)
{
    std::set<std::string> captions;
    int down = 0;
    for (int i = 0; i < ViewPageframeUI::kTabButtons; ++i) {
        auto* tab = dynamic_cast<VCButton*>(FindControl(page, "PageButton" + std::to_string(i)));
        if (!tab || !tab->Visible)
            continue;
        EXPECT_TRUE(captions.insert(tab->Caption).second) << page.ClassName() << " shows " << tab->Caption << " twice";
        if (!tab->Down)
            continue;
        ++down;
        ASSERT_LT(size_t(page.CurrentTab()), page.Tabs().size());
        EXPECT_EQ(page.Tabs()[size_t(page.CurrentTab())].button, tab) << page.ClassName();
    }
    EXPECT_GE(captions.size(), 2u) << page.ClassName();
    EXPECT_EQ(down, 1) << page.ClassName() << ": tabs drawn down";
}
