#pragma once

#include "datacenter/GameCenter.h"
#include "engine/tables/RecordList.h"

#include <cstdint>
#include <map>
#include <string>

class ViewPageframeUI;

// Pieces the list pages built on the page frame share (the futures spread
// page and the convertible-bond pages), and the title bar every page on the
// frame shows. Main thread only.
namespace list_page {

// The visible half of a list page's OnShow: the page itself shown (without
// the page frame's own stock and strategy state), the main frame's title
// bar set to `titleButtons` with no tagged buttons and no title, and the
// page fitted to the frame.
void ShowPage(ViewPageframeUI& page, int32_t titleButtons);

// The main frame's title bar as a page shows it: `titleButtons`, no tagged
// buttons and no title.
void ShowTitleBar(int32_t titleButtons);

// The content of every match reply by its symbol; the first of a symbol
// wins, and a reply without a symbol is kept under "" only when
// `keepUnnamed`.
std::map<std::string, std::string> MatchContents(const RecordList<GameCenter::Match>& matches, bool keepUnnamed);

} // namespace list_page
