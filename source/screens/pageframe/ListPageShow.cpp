// The shared showing and match-reply reading of the list pages.
#include "screens/pageframe/ListPageShow.h"

#include "datacenter/records/EtfCalendarRecords.h"
#include "screens/frame/MainFrameUI.h"
#include "screens/pageframe/ViewPageframeUI.h"

namespace list_page {

// CustomUI::OnShow is named in full, which turns off virtual dispatch: a page can call this from
// its own OnShow override without coming back into that override.
void ShowPage(ViewPageframeUI& page, int32_t titleButtons)
{
    page.CustomUI::OnShow(true);
    ShowTitleBar(titleButtons);
    page.FitToFrame();
}

void ShowTitleBar(int32_t titleButtons)
{
    if (MainFrameUI* frame = MainFrameUI::Instance()) {
        frame->SetTitleButtons(titleButtons);
        frame->ShowTaggedButtons(false);
        frame->SetTitle(std::string());
    }
}

std::map<std::string, std::string> MatchContents(const RecordList<GameCenter::Match>& matches, bool keepUnnamed)
{
    std::map<std::string, std::string> contents;
    // The walk has no count to stop at; the first null from At ends it.
    for (uint64_t i = 0;; ++i) {
        RefPtr<GameCenter::Match> match = matches.At(i);
        if (!match)
            break;
        // emplace leaves a symbol that is already a key untouched, so a later reply cannot replace
        // an earlier one.
        if (keepUnnamed || !match->symbol.empty())
            contents.emplace(match->symbol, match->content);
    }
    return contents;
}

} // namespace list_page
