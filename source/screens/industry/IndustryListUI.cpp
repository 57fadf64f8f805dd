/*
 * Asks the data center for sector rankings and day summaries and shows them as six lists with
 * bars. The request chain sends the requests; replies come back through OnMessage, and a good
 * short ranking or summary reply makes BuildLists read the records. BuildLists fills m_rows and,
 * from the same sorted rows, three item strings a row. The item painter works from those strings,
 * while a press looks up its row in m_rows, so both must keep the same order. OnShow needs the
 * controls that OnCreate bound.
 */
#include "screens/industry/IndustryListUI.h"

#include "datacenter/GameCenter.h"
#include "datacenter/records/SectorRecords.h"
#include "engine/tables/StringPreset.h"
#include "engine/text/TextParse.h"
#include "globalfunc/NumberFormat.h"
#include "globalfunc/TaiwanTime.h"
#include "graphics/controls/VCButton.h"
#include "graphics/controls/VCListBox.h"
#include "graphics/controls/VCObject.h"
#include "graphics/controls/VCObjectList.h"
#include "graphics/display/Redraw.h"
#include "screens/frame/MainFrameUI.h"
#include "screens/industry/IndustryTiles.h"
#include "screens/industry/SignColour.h"
#include "screens/stocklist/FrameFit.h"
#include "ui/CMessageBoxUI.h"
#include "ui/ControlBinding.h"
#include "ui/UIMessage.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>

namespace industry_list {

constexpr int32_t kUnauthorized = 401;
// The bar fraction's format: it must read back as a number.
constexpr int32_t kFractionText = 9;
constexpr int32_t kDecimals = 2;
const VCColor kGrey { 0.3f, 0.3f, 0.3f, 1 };
const VCColor kBlack { 0, 0, 0, 1 };
// Indexed by ListIndex, so the order must follow that enum: an even index is the left list of a
// pair, and index / 2 is the pair.
const char* const kListNames[IndustryListUI::kLists] = { "SpreadListBox0", "SpreadListBox1", "RatioListBox0",
                                                         "RatioListBox1",  "DifListBox0",    "DifListBox1" };

// A row of list `list` (its value by the pair it belongs to).
IndustryListRow MakeRow(const GameCenter::Industry& record, int32_t list)
{
    IndustryListRow row;
    row.name = record.name;
    // Lists 0 and 1 give pair 0, 2 and 3 give pair 1, 4 and 5 give pair 2. A row of list 3 thus
    // takes value68, while list 4 takes value160, the same figure as changePercent.
    const int32_t pair = list / 2;
    row.value = pair == 0 ? record.value60 : pair == 1 ? record.value68 : record.value160;
    row.change = record.value152;
    row.changePercent = record.value160;
    return row;
}

// The texts of one list's rows: each column in the unit of its largest
// figure, so the amounts of a column read against each other.
void FormatColumns(std::deque<IndustryListRow>& rows, int32_t list)
{
    // Magnitudes are compared, so a large negative figure sets the unit as well as a large
    // positive one. With values 300 and -5000 the unit is chosen for 5000, and 300 is written in
    // that unit too.
    double largestValue = 0, largestChange = 0;
    for (const IndustryListRow& row : rows) {
        largestValue = std::max(largestValue, std::fabs(double(row.value)));
        largestChange = std::max(largestChange, std::fabs(double(row.change)));
    }
    const bool percent = list / 2 != 0;
    for (IndustryListRow& row : rows) {
        FormatAmountInUnitOf(row.valueText, kDecimals, true, row.value, largestValue);
        if (percent)
            row.valueText += "%";
        FormatAmountInUnitOf(row.changeText, kDecimals, true, row.change, largestChange);
    }
}

// Moves the pen and leaves the canvas colour black, so the painters call it after they have drawn
// their text. The header asks for the top line as well as the bottom one.
void Separator(VCListBox& list, const DisplayRect& cell, bool top)
{
    list.Canvas.Color = kGrey;
    if (top) {
        list.Canvas.MoveTo(cell.left, cell.top);
        list.Canvas.LineTo(cell.right, cell.top);
    }
    list.Canvas.MoveTo(cell.left, cell.bottom);
    list.Canvas.LineTo(cell.right, cell.bottom);
    list.Canvas.Color = kBlack;
}

// Right-aligned text centred on the row's middle at the list's margin.
void RightText(VCListBox& list, const DisplayRect& cell, const std::string& text)
{
    list.Canvas.Font = list.Font;
    list.Canvas.Font.HAlign = VCFontStyle::ALIGN_RIGHT;
    list.Canvas.Font.VAlign = VCFontStyle::VALIGN_MIDDLE;
    list.Canvas.MoveTo(cell.right - list.TextPadding, cell.top + list.ItemHeight / 2);
    list.Canvas.DrawText(text);
}

} // namespace industry_list

// The steps stand in the order of ChainStep, because Start and Arm name a step by its place. A
// good long ranking reply leads on to ShortStep; the other two steps lead nowhere.
IndustryListUI::IndustryListUI() : CustomUI("IndustryListUI")
{
    using Outcome = RequestChain::Outcome;
    m_chain.SetSteps({
        { GameCenter::kSectorLongRankingMessage,
          [this] {
              GameCenter* center = Center();
              tm now {};
              GetTaiwanNow(now);
              const bool ask = center->isTradingDay && IsTradingSession(now);
              if (ask)
                  center->RequestMainSectorLongRanking(true, ClassName());
              // Armed whether or not anything was asked. Outside the session the step ends without
              // a request but still comes round every 30 seconds, so the ranking starts by itself
              // once a session opens.
              m_chain.Arm(LongStep, kRankingPeriod);
              return ask ? Outcome::Asked : Outcome::Ended;
          },
          ShortStep, RequestChain::kSoon },
        { GameCenter::kSectorShortRankingMessage,
          [this] {
              Center()->RequestMainSectorShortRanking(true, ClassName());
              return Outcome::Asked;
          },
          RequestChain::kNone },
        { GameCenter::kSectorSummaryMessage,
          [this] {
              Center()->RequestMainSectorSummary(true, ClassName());
              return Outcome::Asked;
          },
          RequestChain::kNone },
    });
    m_chain.RetryFailures();
}

IndustryListUI::~IndustryListUI()
{
    for (auto& rows : m_rows)
        rows.clear();
}

GameCenter* IndustryListUI::Center() const { return MainFrameUI::DataCenter(); }

void IndustryListUI::OnCreate(UICreateContext& context)
{
    CustomUI::OnCreate(context);
    m_bgPanel = BindControl(*this, "BgPanel");
    if (VCObject* anchor = Controls().FindByName("BgPanel"); anchor && anchor->GetComponent())
        context.anchor = anchor;
    BindControl(*this, "ExpPanel");
    for (int32_t i = 0; i < kLists; ++i) {
        VCListBox* list = dynamic_cast<VCListBox*>(BindControl(*this, industry_list::kListNames[i]));
        m_lists[i] = list;
        if (!list)
            continue;
        list->MouseDownHandler = [this](VisualComponent* c, int32_t, int32_t, int32_t) { OnListDown(c); };
        list->DrawItemHandler = [this](VisualComponent* c, const VCHandlerArgs& a) { PaintItem(c, a); };
        // Used here to paint header cells, whatever the name suggests: PaintHeader takes the
        // argument's Index as a place in Headers.
        list->LinkHoverHandler = [this](VisualComponent* c, const VCHandlerArgs& a) { PaintHeader(c, a); };
        if (list->VScrollBar)
            AddScrollRegion(list, list->VScrollBar);
    }
    for (int32_t i = 0; i < 3; ++i)
        m_separators[i] = BindControl(*this, industry::Numbered("SeperatePanel%d", i));
    if (VisualComponent* title = BindControl(*this, "MainLabel"))
        SetControlVisible(title, false);
    for (int32_t i = 0; i < kDateButtons; ++i)
        if ((m_dateButtons[i] = dynamic_cast<VCButton*>(BindControl(*this, industry::Numbered("DateButton%d", i)))))
            m_dateButtons[i]->ClickHandler = [this](VisualComponent* b) { OnDateButton(b); };
    if ((m_backButton = dynamic_cast<VCButton*>(BindControl(*this, "BackButton"))))
        m_backButton->ClickHandler = [this](VisualComponent*) { OnBack(); };
    AdoptMessageBox(CMessageBoxUI::Make());
}

void IndustryListUI::FitToFrame()
{
    if (!m_bgPanel)
        return;
    FitHeightToFrame(*m_bgPanel);
    const int32_t bottom = m_bgPanel->Top + m_bgPanel->Height;
    std::vector<float> proportions;
    if (m_lists[Spread0]) {
        // The first spread list's Hint holds the column widths as fractions separated by white
        // space, and they serve all six lists. Reading stops at the first text that is no number.
        // A fraction of 0.25 in a list 400 wide gives a column of 100.
        std::istringstream in(m_lists[Spread0]->Hint);
        float f = 0;
        while (in >> f)
            proportions.push_back(f);
    }
    for (VCListBox* list : m_lists) {
        if (!list)
            continue;
        list->ColumnWidths.clear();
        for (float f : proportions)
            list->ColumnWidths.push_back(int32_t(float(list->Width) * f));
        list->LayoutDirty = true;
    }
    VisualComponent* left = FindControl(*this, "LeftPanel");
    for (const char* name : { "LeftPanel", "CenterPanel", "RightPanel" })
        if (VisualComponent* side = FindControl(*this, name); side && left)
            side->Height = std::max(0, bottom - left->Top);
    // The ratio and difference lists take the top of the spread list on their own side: lists 2
    // and 4 use list 0, lists 3 and 5 use list 1.
    for (int32_t pair = 0; pair < 3; ++pair)
        for (int32_t side = 0; side < 2; ++side) {
            VCListBox* list = m_lists[pair * 2 + side];
            VCListBox* spread = m_lists[side];
            if (list && spread)
                list->Height = std::max(0, bottom - spread->Top);
        }
    for (VisualComponent* s : m_separators)
        if (s)
            s->Height = std::max(0, bottom - s->Top);
}

void IndustryListUI::OnShow(bool visible)
{
    CustomUI::OnShow(visible);
    if (!visible)
        return;
    FitToFrame();
    m_chain.Start(LongStep, RequestChain::kSoon);
    if (m_bgPanel)
        SetClientSize(m_bgPanel->Width, m_bgPanel->Height);
    OnDateButton(m_dateButtons[m_dateTab]);
}

void IndustryListUI::OnDateButton(VisualComponent* clicked)
{
    int32_t index = -1;
    for (int32_t i = 0; i < kDateButtons; ++i)
        if (m_dateButtons[i]) {
            m_dateButtons[i]->Down = m_dateButtons[i] == clicked;
            if (m_dateButtons[i] == clicked)
                index = i;
        }
    if (index < 0)
        return;
    // Stored before the build, since BuildLists chooses its source by m_dateTab. If the summaries
    // have to be asked for, SummaryStep is armed instead and its reply calls BuildLists.
    m_dateTab = index;
    industry::BuildOrAskSummaries(m_dateTab, Center(), [this] { BuildLists(); },
                                  [this](GameCenter&) { m_chain.Arm(SummaryStep); });
}

void IndustryListUI::BuildLists()
{
    // Rows and items are emptied first, so without a data center the lists stay empty and a press
    // finds no row of an earlier tab.
    for (int32_t i = 0; i < kLists; ++i) {
        if (m_lists[i])
            m_lists[i]->SetItems({});
        m_rows[i].clear();
    }
    GameCenter* center = Center();
    if (!center)
        return;
    auto fill = [this](const RecordList<GameCenter::Industry>& source, std::initializer_list<int32_t> lists) {
        for (size_t i = 0;; ++i) {
            RefPtr<GameCenter::Industry> record = source.At(i);
            if (!record)
                break;
            if (record->name.empty()) // a row that did not parse names no sector
                continue;
            for (int32_t list : lists)
                m_rows[list].push_back(industry_list::MakeRow(*record, list));
        }
    };
    // Tab 0 is today, so a day tab reads the summary one lower: tab 2 reads sectorSummaries[1]. A
    // tab beyond kSectorSummaryPeriods would leave the lists empty.
    if (m_dateTab == 0) {
        fill(center->sectorLongRankings, { Spread0, Ratio0, Dif0 });
        fill(center->sectorShortRankings, { Spread1, Ratio1, Dif1 });
    } else if (m_dateTab >= 1 && m_dateTab <= GameCenter::kSectorSummaryPeriods) {
        fill(center->sectorSummaries[m_dateTab - 1], { Spread0, Spread1, Ratio0, Ratio1, Dif0, Dif1 });
    }
    for (int32_t i = 0; i < kLists; ++i) {
        std::deque<IndustryListRow>& rows = m_rows[i];
        const bool largestFirst = i % 2 == 0;
        // Equal values keep the reply's order, as the sort is stable. Sorting also brings the
        // largest magnitude to one of the ends: 5, 2, -8 has 5 in front and -8 at the back, so the
        // bar scale taken from the ends is 8.
        std::stable_sort(rows.begin(), rows.end(), [largestFirst](const IndustryListRow& a, const IndustryListRow& b) {
            return largestFirst ? a.value > b.value : a.value < b.value;
        });
        industry_list::FormatColumns(rows, i);
        if (rows.empty() || !m_lists[i])
            continue;
        // With every value 0 the bars are all empty, never not-a-number.
        const double m = std::max(std::fabs(double(rows.front().value)), std::fabs(double(rows.back().value)));
        // Item i belongs to row i / 3 and column i % 3. Column 0 carries the bar fraction as text,
        // which PaintItem does not draw; BarWidth reads it back for the cell to its right.
        std::vector<std::string> items;
        items.reserve(rows.size() * kColumns);
        for (const IndustryListRow& row : rows) {
            items.push_back(GetText(industry_list::kFractionText, industry::BarFraction(row.value, m)));
            // The amount has to come before the name, because PaintItem parses the start of this
            // text to choose the bar's colour.
            items.push_back(row.valueText + " " + row.name);
            items.push_back(row.changeText);
        }
        m_lists[i]->SetItems(items);
    }
}

int32_t IndustryListUI::ListOf(const VisualComponent* list) const
{
    for (int32_t i = 0; i < kLists; ++i)
        if (m_lists[i] && m_lists[i] == list)
            return i;
    return -1;
}

int32_t IndustryListUI::BarWidth(const VCListBox& list, int32_t index, int32_t cellWidth) const
{
    // A bar belongs to a column 1 item, and its fraction is the item before it. Item 4 is such a
    // cell (4 % 3 = 1) and reads item 3; a fraction of 0.25 in a cell 120 wide gives 30.
    if (index < 1 || index % kColumns != 1 || size_t(index) >= list.Items.size())
        return -1;
    float f = 0;
    ParseFloatPrefix(list.Items[size_t(index - 1)], f);
    // std::clamp lets a NaN through, and converting one to an integer is undefined, so anything
    // not finite becomes an empty bar.
    if (!std::isfinite(f))
        f = 0;
    return int32_t(float(cellWidth) * std::clamp(f, 0.0f, 1.0f));
}

void IndustryListUI::PaintItem(VisualComponent* control, const VCHandlerArgs& args)
{
    auto* list = dynamic_cast<VCListBox*>(control);
    if (!list || args.Index < 0 || size_t(args.Index) >= list->Items.size())
        return;
    const std::string& text = list->Items[size_t(args.Index)];
    const DisplayRect& cell = args.Rect;
    const int32_t column = args.Index % kColumns;
    if (column == 1) {
        float v = 0;
        ParseFloatPrefix(text, v);
        // The pen already stands where the text is to go, and the MoveTo for the bar would lose
        // that place; pen and colour are put back before DrawText.
        const int32_t penX = list->Canvas.PenX, penY = list->Canvas.PenY;
        const VCColor saved = list->Canvas.Color;
        list->Canvas.Color = industry::SignColour(v);
        const int32_t h = cell.bottom - cell.top;
        // The bar fills the middle half of the cell's height: in a cell 40 high it starts 10 below
        // the top and is 20 high.
        list->Canvas.MoveTo(cell.left, cell.top + h / 4);
        list->Canvas.FillRect(std::max(0, BarWidth(*list, args.Index, cell.right - cell.left)), h / 2);
        list->Canvas.Color = saved;
        list->Canvas.PenX = penX;
        list->Canvas.PenY = penY;
        list->Canvas.DrawText(text);
    } else if (column == 2) {
        industry_list::RightText(*list, cell, text);
    }
    industry_list::Separator(*list, cell, false);
}

void IndustryListUI::PaintHeader(VisualComponent* control, const VCHandlerArgs& args)
{
    auto* list = dynamic_cast<VCListBox*>(control);
    if (!list || args.Index < 0 || size_t(args.Index) >= list->Headers.size())
        return;
    const std::string& caption = list->Headers[size_t(args.Index)];
    if (args.Index == 2)
        industry_list::RightText(*list, args.Rect, caption);
    else
        list->Canvas.DrawText(caption);
    industry_list::Separator(*list, args.Rect, true);
}

void IndustryListUI::OnListDown(VisualComponent* control)
{
    const int32_t index = ListOf(control);
    if (index < 0)
        return;
    const int32_t row = m_lists[index]->RowIndex;
    // BuildLists makes the shown items from m_rows in the same order, so the list's row number is
    // also the index here. The range test covers a press where no row is.
    if (row < 0 || size_t(row) >= m_rows[index].size())
        return;
    const std::string name = m_rows[index][size_t(row)].name;
    if (name.empty())
        return;
    if (MainFrameUI* frame = MainFrameUI::Instance())
        frame->OpenIndustryByName(name);
}

void IndustryListUI::OnBack()
{
    // The industry page opened this one and is where it goes back to.
    if (MainFrameUI* frame = MainFrameUI::Instance())
        frame->OpenPendingPage(true);
}

void IndustryListUI::Update(float seconds)
{
    CustomUI::Update(seconds);
    // Without a data center nothing counts down.
    if (Center())
        m_chain.Update(seconds);
}

void IndustryListUI::ReplyFailed(int32_t result, bool emptyTag)
{
    if (result == industry_list::kUnauthorized) {
        if (GameCenter* center = Center())
            center->RequestDataToken(true, emptyTag ? std::string() : ClassName());
        return;
    }
    // Asked again quietly by the chain: the member heard of the first failure.
    if (m_chain.TellsFailure())
        ShowErrorCode(result);
}

void IndustryListUI::OnMessage(UIMessage& message, bool& handled)
{
    if (!IsVisible())
        return;
    const int32_t result = int32_t(message.p1);
    switch (message.id) {
    case UIMessageId::Back:
        if (MainFrameUI* frame = MainFrameUI::Instance())
            frame->OpenPendingPage(true);
        handled = true;
        return;
    case GameCenter::kSectorLongRankingMessage:
        // These replies mark no redraw themselves: the lists are drawn
        // again for each one.
        MarkRedraw();
        // A good long ranking builds nothing yet. The chain goes on to the short ranking, whose
        // reply builds the lists, so both sides come from the same round.
        m_chain.Reply(message.id, result);
        if (result != 0)
            ReplyFailed(result, false);
        handled = true;
        return;
    case GameCenter::kSectorShortRankingMessage:
        MarkRedraw();
        // The chain learns the result before ReplyFailed, which asks it through TellsFailure
        // whether this failure is to be told.
        m_chain.Reply(message.id, result);
        if (result == 0)
            BuildLists();
        else
            ReplyFailed(result, false);
        handled = true;
        return;
    case GameCenter::kSectorSummaryMessage:
        m_chain.Reply(message.id, result);
        if (result == 0)
            BuildLists();
        else
            ReplyFailed(result, true);
        handled = true;
        return;
    case UIMessageId::DailyReset:
        // The new day begins with a fresh long ranking, and the summaries are dropped so that a
        // date button does not reuse the old ones. The base class gets the message too, as handled
        // is not set.
        m_chain.Start(LongStep, RequestChain::kSoon);
        if (GameCenter* center = Center())
            for (auto& summary : center->sectorSummaries)
                summary.Clear();
        break;
    default: break;
    }
    if (!handled)
        CustomUI::OnMessage(message, handled);
}
