// The news page and the free-standing news screen made at sign-in.
#include "screens/information/NewsUI.h"

#include "datacenter/GameCenter.h"
#include "graphics/controls/UI_ScrollCtrl.h"
#include "graphics/controls/VCLabel.h"
#include "graphics/controls/VCListBox.h"
#include "graphics/controls/VCObjectList.h"
#include "screens/information/InformationFrame.h"
#include "screens/information/InformationLinks.h"
#include "screens/pageframe/InductionScreenKit.h"
#include "ui/ControlBinding.h"
#include "ui/StripScroll.h"
#include "ui/UIMessage.h"

#include <algorithm>
#include <cstdlib>
#include <sstream>

namespace news_ui {

// Shows market news in a list whose rows open their links. A showing starts the request chain, the
// reply comes back through OnMessage, and a good one makes the center's items into flat list cells
// and a parallel vector of links. Painting finds a cell's column from its index and a tap finds
// its link from the row number, so cells and links have to be filled together. The second screen
// reuses this and changes the layout and the way it is shown.
constexpr int32_t kUnauthorised = 401;
constexpr int32_t kDateColumn = 0;
constexpr int32_t kSourceColumn = 2;
const VCColor kSourceColour { 134 / 255.0f, 135 / 255.0f, 152 / 255.0f, 1 };
const std::string kAllNews = "all";

} // namespace news_ui

NewsUI::NewsUI(const char* name) : CustomUI(name)
{
    // The chain has this single step, so OnMessage speaks of step 0. Without a center, or when
    // RequestNews returns false, the step ends and no reply is waited for.
    m_newsAsk.SetSteps({ { GameCenter::kNewsMessage,
                           [this] {
                               GameCenter* center = Center();
                               return center && center->RequestNews(news_ui::kAllNews, kNewsCount, true, ClassName())
                                          ? RequestChain::Outcome::Asked
                                          : RequestChain::Outcome::Ended;
                           },
                           RequestChain::kNone } });
    m_newsAsk.RetryFailures();
}

GameCenter* NewsUI::Center() const { return screen_kit::WindowCenter(); }

void NewsUI::Update(float seconds)
{
    CustomUI::Update(seconds);
    // The chain gets its time here; its delayed retries depend on this call.
    m_newsAsk.Update(seconds);
}

void NewsUI::OnCreate(UICreateContext& context)
{
    CustomUI::OnCreate(context);
    m_bgPanel = BindControl(*this, "BgPanel");
    BindControl(*this, "ExpPanel");
    m_list = dynamic_cast<VCListBox*>(BindControl(*this, "NewsList"));
    if (m_bgPanel)
        if (VCObject* entry = Controls().FindByName("BgPanel"))
            context.anchor = entry;
    // A layout without the list is tolerated: the methods that use m_list test it again.
    if (!m_list)
        return;
    m_list->MouseMoveHandler = [this](VisualComponent* c, int32_t x, int32_t y) { OnListDrag(c, x, y); };
    m_list->MouseDownHandler = [this](VisualComponent* c, int32_t b, int32_t x, int32_t y) { OnListPress(c, b, x, y); };
    m_list->MouseUpHandler = [this](VisualComponent* c, int32_t b, int32_t x, int32_t y) { OnListRelease(c, b, x, y); };
    m_list->DrawItemHandler = [this](VisualComponent* c, const VCHandlerArgs& args) { PaintCell(c, args); };
    AddScrollRegion(m_list, m_list->VScrollBar);
}

void NewsUI::RequestLatest() { m_newsAsk.Start(); }

void NewsUI::OnShow(bool visible)
{
    CustomUI::OnShow(visible);
    if (!visible)
        return;
    ShowUnderFrameTitle(*this, kTitleButtons);
    RequestLatest();
}

void NewsUI::OnMessage(UIMessage& message, bool& handled)
{
    // A hidden screen leaves the message to the base class; a visible one takes it whatever the
    // result.
    if (IsVisible() && message.id == GameCenter::kNewsMessage) {
        handled = true;
        const int32_t result = int32_t(message.p1);
        if (result == 0) {
            // Unlike the failure paths this does not test Waiting, so a good reply fills the list
            // even when this screen's own step is not waiting.
            m_newsAsk.ReplyTo(0, 0);
            FillList();
        } else if (result == news_ui::kUnauthorised) {
            // The refused token is invalidated before the step is asked again, and also when this
            // screen waits for nothing. No error is shown on this path.
            if (GameCenter* center = Center())
                center->InvalidateDataToken();
            if (m_newsAsk.Waiting(0))
                m_newsAsk.RefusedAskAgain(0);
        } else if (m_newsAsk.Waiting(0) && m_newsAsk.Failed(0, result)) {
            // Failed takes note of the failure and its return value decides whether the user is
            // told, so it is called just for a step that waits.
            ShowErrorCode(result);
        }
    }
    if (!handled)
        CustomUI::OnMessage(message, handled);
}

void NewsUI::FillNewsRows(CustomUI& screen, VCListBox& list, std::vector<std::string>& links, GameCenter* center,
                          bool withSource)
{
    list.Items.clear();
    links.clear();
    if (center)
        for (const GameCenter::NewsItem& news : center->newsItems) {
            // The texts are picked by position: 4 is the date, 1 the title, 3 the source and 2 the
            // address. With the source, item 2 fills cells 6 to 8 and link 2.
            list.Items.push_back(information_links::NewsDateCell(news.texts[4]));
            list.Items.push_back(news.texts[1]);
            if (withSource)
                list.Items.push_back(news.texts[3]);
            links.push_back(news.texts[2]);
        }
    // The old selection would otherwise point at a row of the new list.
    list.RowIndex = -1;
    list.LayoutDirty = true;
    screen.GetScrollCtrl()->SetTarget(list.VScrollBar, false);
}

void NewsUI::FillList()
{
    if (m_list)
        FillNewsRows(*this, *m_list, links, Center(), true);
}

// Draws one cell of a three-column list: index 7 is 7 % 3 = 1, a title, drawn with the list's own
// font settings, while dates and sources are centred.
void NewsUI::PaintCell(VisualComponent* control, const VCHandlerArgs& args)
{
    auto* list = dynamic_cast<VCListBox*>(control);
    if (!list || args.Index < 0)
        return;
    // The drawn index is translated to a place in Items, and one outside the vector draws nothing.
    const int32_t stored = list->StoredIndex(args.Index);
    if (stored < 0 || size_t(stored) >= list->Items.size())
        return;
    const std::string& text = list->Items[size_t(stored)];
    const int32_t column = args.Index % kColumns;
    if (column != news_ui::kDateColumn && column != news_ui::kSourceColumn) {
        list->Canvas.DrawText(text);
        return;
    }
    // The list's own font again for the next cell: it sets it per cell.
    if (column == news_ui::kSourceColumn)
        list->Canvas.Font.TextColor = news_ui::kSourceColour;
    list->Canvas.Font.HAlign = VCFontStyle::ALIGN_CENTER;
    list->Canvas.Font.VAlign = VCFontStyle::VALIGN_MIDDLE;
    // Centred text is placed by its middle: a cell from 0 to 80 across and 10 to 40 down gives the
    // point (40, 25).
    list->Canvas.MoveTo((args.Rect.left + args.Rect.right) / 2, (args.Rect.top + args.Rect.bottom) / 2);
    list->Canvas.DrawText(text);
}

void NewsUI::OnListPress(VisualComponent*, int32_t, int32_t x, int32_t y) { GetScrollCtrl()->OnPress(x, y); }

void NewsUI::OnListDrag(VisualComponent*, int32_t x, int32_t y) { GetScrollCtrl()->OnDrag(x, y); }

void NewsUI::OnListRelease(VisualComponent*, int32_t, int32_t x, int32_t y)
{
    // The end of a drag is not a tap and opens nothing.
    if (!strips::ReleaseIsTap(GetScrollCtrl(), x, y) || !m_list)
        return;
    // FillNewsRows leaves the row at -1, which the test below rejects along with rows past the
    // links.
    const int32_t row = m_list->RowIndex;
    if (row >= 0 && size_t(row) < links.size())
        information_links::OpenWebLink(links[size_t(row)]);
}

// The hint "0.25 0.5 0.25" at width 401 gives 100, 200 and 100; truncation can leave the sum a
// little under the width.
std::vector<int32_t> NewsUI::ColumnWidthsFromHint(const std::string& hint, int32_t width)
{
    std::vector<int32_t> widths;
    std::istringstream in(hint);
    std::string word;
    while (in >> word) {
        char* end = nullptr;
        const double fraction = std::strtod(word.c_str(), &end);
        // Nothing was read from the word. One that merely starts with a number, such as "0.5x",
        // still counts as 0.5.
        if (end == word.c_str())
            break;
        widths.push_back(int32_t(double(width) * fraction));
    }
    return widths;
}

void NewsUI::FitToFrame()
{
    if (!m_list || !m_bgPanel)
        return;
    if (IMainFrame* frame = CustomUI::MainFrame()) {
        const DisplayRect content = frame->GetContentRect(true);
        m_bgPanel->Height = content.bottom - content.top;
    }
    // The list reaches down to the panel's bottom, so the panel's height is set first. Panel top
    // 10 and height 700 with the list at 60 give 650.
    m_list->Height = std::max(0, m_bgPanel->Top + m_bgPanel->Height - m_list->Top);
    FitClientTo(*m_bgPanel);
    m_list->ColumnWidths = ColumnWidthsFromHint(m_list->Hint, m_list->Width);
    m_list->LayoutDirty = true;
}

// -- the screen made at sign-in ------------------------------------------------

void GlobalNewsUI::OnCreate(UICreateContext& context)
{
    NewsUI::OnCreate(context);
    m_stdLabel = dynamic_cast<VCLabel*>(BindControl(*this, "StdLabel"));
    // The label stays hidden and serves OnResize as the measure of the side columns.
    ShowControl(m_stdLabel, false);
}

void GlobalNewsUI::OnShow(bool visible)
{
    // Calls CustomUI directly, passing over NewsUI::OnShow and its placing under the frame title,
    // and so has to ask for the news itself.
    CustomUI::OnShow(visible);
    if (visible)
        RequestLatest();
}

void GlobalNewsUI::OnResize(int32_t width, int32_t height)
{
    if (!IsLoaded())
        return;
    ScaleLayout(width, height, 0, 0);
    for (VisualComponent* c : { m_bgPanel, static_cast<VisualComponent*>(m_list) })
        if (c) {
            c->Width = width;
            c->Height = height;
        }
    if (m_list && m_stdLabel) {
        const int32_t side = m_stdLabel->Width;
        // The title column takes what the two sides leave: width 1000 with a label of 120 gives
        // 120, 760 and 120.
        m_list->ColumnWidths = { side, width - 2 * side, side };
        m_list->LayoutDirty = true;
    }
    int32_t x = 0, y = 0;
    GetPosition(x, y);
    // The screen fills its whole area from the origin, so a position left by an earlier move is
    // cleared.
    if (x != 0 || y != 0) {
        SetPosition(0, 0);
        Controls().ResetOrigin();
    }
}
