// The directors-and-supervisors page: controls, placement, the refresh cycle
// and messages, the distribution pie and list, and the company-basics list.
#include "screens/chips/AnalyseSupervisorUI.h"

#include "datacenter/GameCenter.h"
#include "datacenter/GameCenterSlot.h"
#include "datacenter/records/FinancialRecords.h"
#include "engine/core/CheckedNumber.h"
#include "engine/core/Clock.h"
#include "engine/tables/StockPreset.h"
#include "engine/tables/StringPreset.h"
#include "engine/text/TextParse.h"
#include "globalfunc/Geometry.h"
#include "globalfunc/NumberFormat.h"
#include "graphics/controls/TemplateDrawing.h"
#include "graphics/controls/VCBitPanel.h"
#include "graphics/controls/VCLabel.h"
#include "graphics/controls/VCListBox.h"
#include "graphics/controls/VCObjectList.h"
#include "graphics/controls/VCScrollBar.h"
#include "graphics/display/GLDraw.h"
#include "graphics/html/HTMLDocument.h"
#include "graphics/html/HTMLGrammar.h"
#include "graphics/html/HTMLLine.h"
#include "graphics/html/VCHTMLViewer.h"
#include "screens/chips/ChipsPageKit.h"
#include "screens/frame/MainFrameUI.h"
#include "screens/pageframe/InductionScreenKit.h"
#include "screens/pageframe/ViewPageframeUI.h"
#include "ui/ControlBinding.h"
#include "ui/DetachedWindowFit.h"
#include "ui/GameContext.h"
#include "ui/UIManager.h"
#include "ui/UIMessage.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace supervisor_ui {

constexpr int32_t kLoadingText = 87;
constexpr int32_t kNoDataText = 88;
constexpr int32_t kPercentText = 9;
constexpr int32_t kSharesText = 16;
constexpr int32_t kUnauthorised = 401;
constexpr float kDailyResetDelay = 1.0f;
// Lives for the whole program so that Symbol, which returns a reference, has something to refer to
// when the page has no owner.
const std::string kNoSymbol;
const std::string kNoShares = "- -";
const std::string kLinkSeparator = " , ";

// Paired by index with the share counts that FillDistribution gathers, so the table and that array
// must keep the same order.
struct EntryStyle {
    int32_t text;
    const char* colour;
};
// Entry 1 is listed with its part but has no sector; 2 to 5 make the pie.
const EntryStyle kEntries[AnalyseSupervisorUI::kEntries] = {
    { 191, "#5858a3" }, { 192, "#ffa03d" }, { 193, "#6171c7" }, { 194, "#c2e597" }, { 195, "#91d8a0" },
};
// Title k belongs to contents[k] in BuildDataList. Moving a title without its content would label
// the wrong value.
const int32_t kDataTitles[AnalyseSupervisorUI::kDataEntries] = { 1101, 1102, 1103, 1104, 1105, 1106, 1107, 1108,
                                                                  1116, 1109, 1110, 1111, 1112, 1113, 1114, 1115 };
const VCColor kRule { 0.3f, 0.3f, 0.3f, 1 };

std::string OrBlank(const std::string& text) { return text.empty() ? std::string(" ") : text; }

} // namespace supervisor_ui


DataListItem::DataListItem() : Document(std::make_unique<HTMLDocument>()) { }

// Defined here because the header only forward-declares HTMLDocument, and the unique_ptr needs the
// complete type to delete it.
DataListItem::~DataListItem() = default;

AnalyseSupervisorUI::AnalyseSupervisorUI(ViewPageframeUI* owner) : CustomUI("AnalyseSupervisorUI"), m_owner(owner)
{
}

// The body runs before m_dataList is destroyed, so the item documents are still alive while the
// viewer is switched back to its own.
AnalyseSupervisorUI::~AnalyseSupervisorUI()
{
    // The viewer must not keep showing a document that goes.
    if (m_contentViewer)
        m_contentViewer->SetDocument(m_contentViewer->OwnDocument(), true);
}

VisualComponent* AnalyseSupervisorUI::Control(const std::string& name) { return FindControl(*this, name); }

const std::string& AnalyseSupervisorUI::Symbol() const
{
    return m_owner ? m_owner->CurrentCode() : supervisor_ui::kNoSymbol;
}

GameCenter* AnalyseSupervisorUI::Center() const { return screen_kit::WindowCenter(); }

namespace {

// The par value as the reply writes it; a figure no par value is (not
// finite, none or below) reads "—".
std::string ParValueText(const std::string& text)
{
    const char* begin = text.c_str();
    char* end = nullptr;
    // The text counts as a number only if strtod read something and stopped at its end. "10" stays
    // as written, "0", "-5" and "nan" give the dash, and an empty text or one with words after the
    // figure passes through escaped.
    const double value = std::strtod(begin, &end);
    if (end != begin && *end == '\0' && !(std::isfinite(value) && value > 0))
        return kNoNumberText;
    return HtmlEscape(text);
}

} // namespace

void AnalyseSupervisorUI::OnCreate(UICreateContext& context)
{
    CustomUI::OnCreate(context);
    // A part that is missing or of another type ends as a null pointer after the cast, which is
    // why the later methods test each control before use. The parts bound with true serve as
    // templates that the paint handlers draw, the row controls once for each visible row.
    auto any = [this](const std::string& name, bool hide) { return BindChipsPart(*this, name, hide); };
    auto text = [&any](const char* name, bool hide) { return dynamic_cast<VCLabel*>(any(name, hide)); };
    m_bgPanel = any("BgPanel", false);
    m_leftBasePanel = any("LeftBasePanel", false);
    m_rightBasePanel = any("RightBasePanel", false);
    m_piePanel = any("PiePanel", false);
    m_colorPanel = any("ColorPanel", true);
    m_distribListBox = dynamic_cast<VCListBox*>(any("DistribListBox", false));
    m_sharesTitleLabel = text("SharesTitleLabel", false);
    m_sharesLabel = text("SharesLabel", false);
    m_dataListPanel = any("DataListPanel", false);
    m_linePanel = any("LinePanel", true);
    m_titleLabel = text("TitleLabel", true);
    m_contentLabel = text("ContentLabel", true);
    m_noDataLabel = text("NoDataLabel", true);
    m_contentViewer = dynamic_cast<VCHTMLViewer*>(any("ContentViewer", true));
    m_scrollBar = dynamic_cast<VCScrollBar*>(any("ScrollBar", false));
    if (m_bgPanel)
        if (VCObject* entry = Controls().FindByName("BgPanel"))
            context.anchor = entry;
    // The handlers capture this page by plain pointer, so they must not be called after it is
    // gone.
    if (m_piePanel)
        m_piePanel->PaintHandler = [this](VisualComponent* panel) { PaintPie(panel); };
    if (m_distribListBox)
        m_distribListBox->DrawItemHandler = [this](VisualComponent* list, const VCHandlerArgs& args) {
            PaintDistribCell(list, args);
        };
    if (m_dataListPanel) {
        m_dataListPanel->PaintHandler = [this](VisualComponent* panel) { PaintDataList(panel); };
        m_dataListPanel->MouseDownHandler = [this](VisualComponent* panel, int32_t button, int32_t x, int32_t y) {
            OnDataListPress(panel, button, x, y);
        };
        if (m_scrollBar)
            AddScrollRegion(m_dataListPanel, m_scrollBar);
    }
}

void AnalyseSupervisorUI::OnRelease() { ClearDistribution(); }

// Puts the page back into its loading state and asks for a refresh at the next Update. The flags
// and pending are set before the label test, so the refresh happens even in a layout without that
// label. Without a stock both halves are marked as having no data at once.
void AnalyseSupervisorUI::ResetWaiting()
{
    listNoData = pieNoData = false;
    pending = true;
    if (!m_noDataLabel)
        return;
    m_noDataLabel->Caption = GetText(supervisor_ui::kLoadingText);
    if (Symbol().empty()) {
        m_noDataLabel->Caption = GetText(supervisor_ui::kNoDataText);
        listNoData = pieNoData = true;
    }
}

void AnalyseSupervisorUI::OnShow(bool visible)
{
    CustomUI::OnShow(visible);
    if (!visible)
        return;
    ClearDistribution();
    ShowControl(m_sharesTitleLabel, true);
    if (m_sharesLabel)
        m_sharesLabel->Caption = supervisor_ui::kNoShares;
    ShowControl(m_sharesLabel, true);
    // Drops a wait left from a daily reset; otherwise Update would hold back the first load until
    // it ran out.
    countdown = 0;
    ResetWaiting();
    // ResetWaiting returns early when there is no label, so the flags for an empty symbol are set
    // here too.
    if (Symbol().empty())
        listNoData = pieNoData = true;
}

// Runs the refresh cycle. A set pending flag is used up by one pass, in which each half of the
// page either asks the centre for its data or fills itself from what is held. Requested data
// arrives through OnMessage, which then does the filling.
void AnalyseSupervisorUI::Update(float seconds)
{
    CustomUI::Update(seconds);
    // While the countdown runs nothing is refreshed, even if pending is already set. The frame
    // that ends it only sets pending, and the work follows in the next Update.
    if (countdown > 0) {
        if (CountDown(countdown, seconds))
            pending = true;
        return;
    }
    if (!pending)
        return;
    pending = false;
    const std::string code = Symbol();
    GameCenter* center = Center();
    // A list held for another stock counts as empty.
    auto holds = [&code](const auto& list) {
        RefMutexLock lock(list.mutex());
        return list.Key() == code && list.Count() > 0;
    };
    if (center && !code.empty() && !holds(center->supervisors))
        center->RequestSupervisorData(code, kRequestCount, true, ClassName());
    else
        FillDistribution();
    if (center && !code.empty() && !holds(center->basics))
        center->RequestBasicData(code, kRequestCount, true, ClassName());
    else
        BuildDataList();
}

void AnalyseSupervisorUI::OnMessage(UIMessage& message, bool& handled)
{
    // Messages that come while the page is hidden are dropped. Nothing is lost by that, since
    // OnShow clears the distribution and starts a new refresh.
    if (!IsVisible())
        return;
    const int32_t result = int32_t(message.p1);
    switch (message.id) {
    // The old stock's figures go at once, so they are not shown under the new one while its data
    // is on the way. handled stays as it was, so the base class can still get the message.
    case ViewPageframeUI::MsgStockShown:
        ClearDistribution();
        ClearDataList();
        ResetWaiting();
        break;
    case GameCenter::kSupervisorMessage:
        handled = true;
        // A refused request is not repeated here. It asks for a new token, and the token message
        // with result 0 sets pending, so the next Update requests whatever is still not held.
        if (result == supervisor_ui::kUnauthorised) {
            if (GameCenter* center = Center())
                center->RequestDataToken(true, ClassName());
        } else if (result == 0) {
            FillDistribution();
        }
        break;
    case GameCenter::kBasicDataMessage:
        handled = true;
        if (result == supervisor_ui::kUnauthorised) {
            if (GameCenter* center = Center())
                center->RequestDataToken(true, std::string());
        } else if (result == 0) {
            BuildDataList();
        }
        break;
    case GameCenter::kDataTokenMessage:
        if (result == 0)
            pending = true;
        break;
    // Delays the refresh by one second, counted down in Update.
    case UIMessageId::DailyReset: countdown = supervisor_ui::kDailyResetDelay; break;
    default: break;
    }
    if (!handled)
        CustomUI::OnMessage(message, handled);
}

void AnalyseSupervisorUI::OnResize(int32_t width, int32_t height)
{
    if (!IsLoaded())
        return;
    // Must come first: the placement below reads the panel's top and height after the fit.
    FitPageToArea(*this, m_bgPanel, width, height);
    const int32_t bgTop = m_bgPanel ? m_bgPanel->Top : 0;
    const int32_t h = m_bgPanel ? m_bgPanel->Height : height;
    for (VisualComponent* c : { m_leftBasePanel, m_rightBasePanel })
        if (c)
            c->Height = h;
    // Keeps the list box on the bottom edge of the background. With a top of 0, a height of 600
    // and a list 150 high it starts at 450.
    if (m_distribListBox)
        m_distribListBox->Top = bgTop + h - m_distribListBox->Height;
    if (m_sharesLabel && m_distribListBox && m_piePanel) {
        const int32_t top = m_sharesLabel->Top + m_sharesLabel->Height;
        // The pie goes between the shares label and the list box. With a gap of 200 and a pie 120
        // high it starts 40 below the label. With a gap of 80 it becomes an 80 by 80 square
        // directly below the label, centred across the list box.
        const int32_t gap = m_distribListBox->Top - top;
        int32_t pieTop = top + (gap - m_piePanel->Height) / 2;
        const bool fits = gap >= m_piePanel->Height;
        int32_t side = 0, left = 0;
        if (!fits) {
            pieTop = top;
            side = std::max(0, gap);
            left = m_distribListBox->Left + (m_distribListBox->Width - side) / 2;
        }
        // The pie panel and the colour picture get the same place and size, because PaintPie is
        // called for the first but draws with the box of the second.
        for (VisualComponent* c : { m_piePanel, m_colorPanel }) {
            if (!c)
                continue;
            c->Top = pieTop;
            if (!fits) {
                c->Width = c->Height = side;
                c->Left = left;
            }
        }
    }
    if (m_dataListPanel) {
        const int32_t listHeight = std::max(0, bgTop + h - m_dataListPanel->Top);
        m_dataListPanel->Height = listHeight;
        if (m_scrollBar)
            m_scrollBar->Height = listHeight;
    }
    // Row heights and the scroll range depend on the sizes just set, so the list is laid out
    // again, which also scrolls it back to the top.
    BuildDataList();
    if (m_bgPanel)
        SetClientSize(m_bgPanel->Width, m_bgPanel->Height);
}

// -- distribution --------------------------------------------------------------

void AnalyseSupervisorUI::ClearDistribution() { m_distribution.clear(); }

// Rebuilds the entries, the list box texts and the pie sectors from the row held for the current
// stock. It starts by clearing the old result, so each early return leaves an empty distribution,
// and PaintPie and PaintDistribCell then draw no entries.
void AnalyseSupervisorUI::FillDistribution()
{
    ClearDistribution();
    if (m_distribListBox)
        m_distribListBox->Items.clear();
    ShowControl(m_sharesTitleLabel, true);
    ShowControl(m_sharesLabel, true);
    if (m_sharesLabel)
        m_sharesLabel->Caption = supervisor_ui::kNoShares;
    GameCenter* center = Center();
    const std::string& code = Symbol();
    bool held = false;
    if (center) {
        RefMutexLock lock(center->supervisors.mutex());
        // The key has to match as well, since the list may still hold the stock shown before.
        held = center->supervisors.Count() > 0 && center->supervisors.Key() == code;
    }
    if (!held) {
        ShowControl(m_sharesTitleLabel, false);
        ShowControl(m_sharesLabel, false);
        return;
    }
    RefPtr<GameCenter::SupervisorData> row = center->supervisors.At(0);
    if (!row) {
        pieNoData = true;
    } else {
        const int32_t total = row->cell5;
        // The total is the divisor for the percentages below, so zero or less must leave before
        // them.
        if (total <= 0) {
            ShowControl(m_sharesTitleLabel, false);
            ShowControl(m_sharesLabel, false);
            return;
        }
        if (m_sharesLabel)
            m_sharesLabel->Caption = FormatIntWithCommas(total);
        // The fifth entry is what the directors and the three institutions
        // leave of all the shares, so the five parts make all the shares;
        // computed wide so that odd cells cannot overflow.
        const int64_t rest = int64_t(total) - row->cell1 - row->cell2 - row->cell3 - row->cell4;
        // Takes the order of the entry table. With a total of 1000 and cells of 200, 300, 50 and
        // 10 the rest is 440, and the percentages are 20, 30, 5, 1 and 44.
        const int32_t shares[kEntries] = { row->cell1, row->cell2, row->cell3, row->cell4,
                                           int32_t(std::clamp<int64_t>(rest, INT32_MIN, INT32_MAX)) };
        for (int32_t k = 0; k < kEntries; ++k) {
            auto item = std::make_unique<DistribItem>();
            item->Name = GetText(supervisor_ui::kEntries[k].text);
            item->Shares = shares[k];
            item->Percent = float(shares[k]) * 100.0f / float(total);
            const ColorRGBA colour = ParseColor(supervisor_ui::kEntries[k].colour);
            item->Colour[0] = colour.r;
            item->Colour[1] = colour.g;
            item->Colour[2] = colour.b;
            item->Colour[3] = 1;
            m_distribution.push_back(std::move(item));
        }
    }
    // Three texts are added for each entry, in the order name, shares, percentage.
    // PaintDistribCell works out entry and column from the cell index and relies on exactly this
    // order and on kColumns being 3.
    if (m_distribListBox)
        for (const auto& item : m_distribution) {
            m_distribListBox->Items.push_back(item->Name);
            m_distribListBox->Items.push_back(GetText(supervisor_ui::kSharesText, item->Shares));
            m_distribListBox->Items.push_back(GetText(supervisor_ui::kPercentText, double(item->Percent)));
        }
    if (m_distribution.size() >= 2) {
        // The angles run on from one entry to the next, beginning with the first: 20% and 30% give
        // 0 to 72 and 72 to 180 degrees.
        float start = 0;
        for (size_t k = 0; k < m_distribution.size(); ++k) {
            DistribItem& item = *m_distribution[k];
            const float end = start + item.Percent * 360.0f / 100.0f;
            // A negative part (the groups hold more than all the shares) is
            // listed but gets no sector.
            if (item.Shares >= 0)
                BuildSectorPolygon(item.Sector, start, end);
            // Moves on even when the entry got no sector, so the angles keep following the running
            // sum of the percentages.
            start = end;
        }
    }
}

void AnalyseSupervisorUI::PaintPie(VisualComponent*)
{
    if (!m_distribution.empty()) {
        // One bitmap serves all sectors: each is cut from it as a fan and tinted with the entry's
        // colour. The cast also covers a null m_colorPanel, so the panel can be used freely below.
        const auto* picture = dynamic_cast<const VCBitPanel*>(m_colorPanel);
        if (!picture || !picture->Glyph.Bitmap)
            return;
        for (const auto& item : m_distribution) {
            // A fan needs at least three points, the centre and two on the rim, which makes six
            // numbers.
            if (item->Sector.size() < 6)
                continue;
            GLPointList points;
            for (size_t i = 0; i + 1 < item->Sector.size(); i += 2)
                points.push_back({ item->Sector[i], item->Sector[i + 1] });
            const GLBox box { 0, 0, float(m_colorPanel->Width), float(m_colorPanel->Height) };
            const GLColor tint { item->Colour[0], item->Colour[1], item->Colour[2], item->Colour[3] };
            GLDrawTexturedFan(picture->Glyph.Bitmap, box, float(m_colorPanel->Left), float(m_colorPanel->Top), points,
                              tint);
        }
        return;
    }
    // Reached only with an empty distribution. Until pieNoData is set nothing is drawn, so the pie
    // stays blank while data is awaited.
    if (pieNoData && m_noDataLabel && m_piePanel) {
        m_noDataLabel->Caption = GetText(supervisor_ui::kNoDataText);
        DrawOverPanel(m_noDataLabel, m_piePanel);
    }
}

void AnalyseSupervisorUI::PaintDistribCell(VisualComponent* control, const VCHandlerArgs& args)
{
    auto* list = dynamic_cast<VCListBox*>(control);
    // The list box may still hold texts after ClearDistribution, which does not touch its items;
    // the empty distribution keeps them from being drawn.
    if (!list || m_distribution.empty() || args.Index < 0 || size_t(args.Index) >= list->Items.size())
        return;
    const std::string& text = list->Items[size_t(args.Index)];
    // Index 8 is entry 2, column 2, the percentage cell, and so gets a bar; index 7 is the same
    // entry's share count.
    const size_t entry = size_t(args.Index / kColumns);
    if (args.Index % kColumns == 2 && entry < m_distribution.size()) {
        float p = 0;
        ParseFloatPrefix(text, p);
        const float w = float(args.Rect.right - args.Rect.left);
        // The bar is half as high as the cell and starts a quarter of the way down: in a cell 20
        // high it covers 5 to 15.
        const int32_t hh = (args.Rect.bottom - args.Rect.top) / 2;
        // A negative part draws no bar; its text still shows.
        if (p > 0) {
            const DistribItem& item = *m_distribution[entry];
            GLSetColor({ item.Colour[0], item.Colour[1], item.Colour[2], item.Colour[3] });
            // The GL call gets the list's own position added, unlike the canvas calls below, which
            // take the cell's coordinates alone. The width is capped at 100%, so a larger part
            // cannot draw an ever longer bar.
            GLFillRect(float(list->Left + args.Rect.left) + w / 10, float(list->Top + args.Rect.top) + 0.5f * float(hh),
                       std::min(p, 100.0f) * w / 100, float(hh));
        }
    }
    // Drawn after the bar, so the text lies on top of it.
    list->Canvas.DrawText(text);
    list->Canvas.Color = supervisor_ui::kRule;
    list->Canvas.MoveTo(args.Rect.left, args.Rect.top);
    list->Canvas.LineTo(args.Rect.right, args.Rect.top);
}

// -- company basics --------------------------------------------------------------

std::string AnalyseSupervisorUI::StockLinks(const std::string& cell)
{
    std::string links;
    size_t from = 0;
    // The last code has no comma after it, so the end of the text stands in for one; from then
    // passes the size and the loop ends. An empty cell makes one pass, finds an empty code and
    // returns an empty string.
    while (from <= cell.size()) {
        size_t comma = cell.find(',', from);
        if (comma == std::string::npos)
            comma = cell.size();
        const std::string code = cell.substr(from, comma - from);
        from = comma + 1;
        if (code.empty())
            continue;
        if (!links.empty())
            links += supervisor_ui::kLinkSeparator;
        const auto* stock = dynamic_cast<const StockPreset*>(StockPreset::Table().FindByKey(code));
        if (!stock)
            continue;
        // Codes and names come from the server: they are escaped, and the
        // anchor is never cut inside a tag or a character.
        links += "<a href=\"" + HtmlEscapeAttribute(code) + "\">" + HtmlEscape(code + " " + stock->Name) + "</a>";
    }
    return links;
}

void AnalyseSupervisorUI::ClearDataList() { m_dataList.clear(); }

// Rebuilds the sixteen entries for the current stock in two steps: each content is first laid out
// in the template viewer to learn its height, then the entries are stacked and the scroll range is
// set from their sum. Without a viewer no entries are made.
void AnalyseSupervisorUI::BuildDataList()
{
    ClearDataList();
    GameCenter* center = Center();
    const std::string& code = Symbol();
    RefPtr<GameCenter::BasicData> row;
    if (center) {
        bool held = false;
        {
            RefMutexLock lock(center->basics.mutex());
            held = center->basics.Key() == code;
        }
        if (held)
            row = center->basics.At(0);
    }
    // No centre, a list held for another stock and a missing row all end here as a null row.
    if (!row) {
        listNoData = true;
    } else if (m_contentViewer) {
        // The capital in thousands: one no figure is (not finite, below
        // none) reads "—".
        std::string capital = kNoNumberText;
        // Computed as double, so large capitals do not overflow an integer; a cell of 259 gives
        // 259000.
        const double amount = double(row->cell6) * 1000;
        if (std::isfinite(amount) && amount >= 0)
            FormatDecimal(0, capital, amount);
        // The texts are put into HTML markup below, so those taken from the row are escaped here.
        // StockLinks and ParValueText do their own escaping.
        const std::string contents[kDataEntries] = {
            HtmlEscape(row->text4),
            HtmlEscape(row->text5),
            capital,
            GetText(supervisor_ui::kSharesText, row->cell28),
            HtmlEscape(row->text7),
            HtmlEscape(row->text8.empty() ? row->text9 : row->text8),
            HtmlEscape(row->text11),
            HtmlEscape(row->text12),
            ParValueText(row->text22),
            HtmlEscape(row->text10),
            HtmlEscape(row->text17),
            HtmlEscape(row->text29),
            HtmlEscape(row->text13),
            StockLinks(row->text19),
            StockLinks(row->text20),
            StockLinks(row->text21),
        };
        // Remembered so that it can be put back after each entry. The viewer is only borrowed for
        // measuring and must not be left with a document that belongs to an item, since
        // ClearDataList destroys those.
        HTMLDocument* shown = m_contentViewer->GetDocument();
        for (int32_t k = 0; k < kDataEntries; ++k) {
            auto item = std::make_unique<DataListItem>();
            item->Title = GetText(supervisor_ui::kDataTitles[k]);
            // The item's document has to be in the viewer before the update, so that the layout
            // goes into it and ContentHeight is its height.
            m_contentViewer->SetDocument(item->Document.get(), true);
            m_contentViewer->Document.clear();
            m_contentViewer->Document.push_back("<b>");
            m_contentViewer->Document.push_back(supervisor_ui::OrBlank(contents[k]));
            m_contentViewer->Document.push_back("</b>");
            m_contentViewer->UpdateDocument(false, 0);
            item->ContentHeight = m_contentViewer->ContentHeight;
            m_contentViewer->SetDocument(shown, true);
            m_dataList.push_back(std::move(item));
        }
    }
    int32_t sum = 0;
    for (const auto& item : m_dataList) {
        item->Top = sum;
        // Content of several lines gets the viewer's distance from the panel top as a margin both
        // above and below: content 60 high with the viewer 5 down makes a row of 70. Other entries
        // are as high as the title label.
        if (item->Document->Lines.size() > 1 && m_contentViewer && m_dataListPanel)
            item->Height = item->ContentHeight + 2 * (m_contentViewer->Top - m_dataListPanel->Top);
        else
            item->Height = m_titleLabel ? m_titleLabel->Height : 0;
        sum += item->Height;
    }
    if (m_scrollBar) {
        // The bar scrolls by what does not fit: rows of 500 in a panel of 300 give a maximum of
        // 200, and rows that fit give 0.
        const int32_t range = sum - (m_dataListPanel ? m_dataListPanel->Height : 0);
        m_scrollBar->Max = range < 1 ? 0 : range;
        m_scrollBar->Position = 0;
    }
}

// Draws the visible rows with one set of template controls, which get new contents and are drawn
// at an offset for each row. With no entries the no-data label is drawn instead, with the loading
// text from ResetWaiting unless a no-data text has replaced it.
void AnalyseSupervisorUI::PaintDataList(VisualComponent* panel)
{
    if (!panel)
        return;
    if (m_dataList.empty()) {
        if (m_noDataLabel && listNoData)
            m_noDataLabel->Caption = GetText(supervisor_ui::kNoDataText);
        DrawOverPanel(m_noDataLabel, panel);
        return;
    }
    const int32_t position = m_scrollBar ? m_scrollBar->Position : 0;
    auto shifted = [](VisualComponent* c, int32_t off) { DrawControlAt(c, 0, off); };
    const size_t count = m_dataList.size();
    for (size_t i = 0; i < count; ++i) {
        const DataListItem& item = *m_dataList[i];
        // The row's top relative to the panel after scrolling. A row with top 300 at scroll
        // position 100 is drawn 200 down; rows wholly above or below the panel are skipped.
        const int32_t off = item.Top - position;
        if (off >= panel->Height || off + item.Height <= 0)
            continue;
        shifted(m_linePanel, off);
        if (m_titleLabel) {
            m_titleLabel->Caption = item.Title;
            shifted(m_titleLabel, off);
        }
        // Short contents are drawn as plain text in a label, using the first run of the laid-out
        // line. The last three entries hold stock links and go through the viewer even when they
        // have one line or none.
        if (i + 3 < count && item.Document->Lines.size() <= 1) {
            if (m_contentLabel) {
                std::string first;
                if (!item.Document->Lines.empty() && !item.Document->Lines[0]->Items.empty())
                    first = item.Document->Lines[0]->Items[0].Text;
                m_contentLabel->Caption = first;
                shifted(m_contentLabel, off);
            }
        } else if (m_contentViewer) {
            // Kept in scope for the whole branch, so the height and the drawing apply while this
            // item's document is in the viewer.
            VCHTMLViewer::ShownForDrawing content(*m_contentViewer, item.Document.get());
            m_contentViewer->Height = item.ContentHeight;
            shifted(m_contentViewer, off);
        }
    }
}

DataListItem* AnalyseSupervisorUI::FindDataListItem(int32_t x, int32_t y)
{
    // Also keeps the loop below from starting beyond the end of a short or empty list.
    if (m_dataList.size() < size_t(kFirstPressable) || !m_contentLabel)
        return nullptr;
    if (x <= m_contentLabel->Left || x >= m_contentLabel->Left + m_contentLabel->Width)
        return nullptr;
    const int32_t position = m_scrollBar ? m_scrollBar->Position : 0;
    for (size_t i = size_t(kFirstPressable - 1); i < m_dataList.size(); ++i) {
        DataListItem& item = *m_dataList[i];
        // Rows are found where they are drawn, so the scroll position is taken off: top 300, label
        // top 20 and position 100 give 220. Points exactly on an edge do not count.
        const int32_t top = item.Top + m_contentLabel->Top - position;
        if (top < y && y < top + item.Height)
            return &item;
    }
    return nullptr;
}

void AnalyseSupervisorUI::OnDataListPress(VisualComponent* panel, int32_t, int32_t x, int32_t y)
{
    if (!panel || !m_contentViewer)
        return;
    // The press comes relative to the panel, while the search works in the coordinates of the
    // controls' Left and Top, so the panel's position is added.
    DataListItem* item = FindDataListItem(panel->Left + x, panel->Top + y);
    if (!item)
        return;
    const int32_t position = m_scrollBar ? m_scrollBar->Position : 0;
    const int32_t dx = panel->Left + x - m_contentViewer->Left;
    // Turns the point into the document's own coordinates by undoing the drawing offset. With
    // panel top 40, y 210, viewer top 45, item top 300 and position 100 the result is 5.
    const int32_t dy = panel->Top + y - m_contentViewer->Top - item->Top + position;
    for (HTMLItem* run : item->Document->GetItems()) {
        if (!(run->X < dx && dx < run->X + run->Width && run->Y < dy && dy < run->Y + run->Height))
            continue;
        const size_t begin = run->Text.find_first_not_of(' ');
        if (begin == std::string::npos)
            return;
        // A link reads as code, space, name, so the first word is the code. If no space follows,
        // substr takes the text to its end. A separator run yields a comma, which then has to pass
        // the table lookup like any other word.
        const std::string code = run->Text.substr(begin, run->Text.find(' ', begin) - begin);
        // Only a code the stock table knows selects a stock.
        if (!StockPreset::Table().FindByKey(code))
            return;
        UIMessage message = UIMessage::WithText(MainFrameUI::MsgOpenStock, code, 0);
        if (Manager())
            Manager()->SendMessage(message);
        return;
    }
}
