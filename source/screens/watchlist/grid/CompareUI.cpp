/*
 * Runs a page with an editable list of stocks on one side and a table comparing their figures on
 * the other. The list starts from the profile's CompareHistory; typing, dragging and deleting
 * change only m_items. Compare sends the codes through a request chain, and a good reply reaches
 * BuildColumns, which saves the list and replaces the table. Both panels are painted by drawing a
 * few hidden template controls again and again at shifted places. Mouse handlers only record state
 * such as the pointer and scroll offsets, which the paint handlers then read.
 */
#include "screens/watchlist/grid/CompareUI.h"

#include "datacenter/GameCenter.h"
#include "datacenter/records/FinancialRecords.h"
#include "engine/settings/Profile.h"
#include "engine/tables/StockPreset.h"
#include "engine/tables/StringPreset.h"
#include "graphics/controls/KeyCodes.h"
#include "graphics/controls/VCEdit.h"
#include "graphics/controls/VCLabel.h"
#include "graphics/controls/VCListBox.h"
#include "graphics/controls/VCScrollBar.h"
#include "screens/frame/MainFrameUI.h"
#include "screens/frame/PageMakers.h"
#include "screens/watchlist/ReorderList.h"
#include "ui/CMessageBoxUI.h"
#include "ui/ControlBinding.h"
#include "ui/LayoutScaling.h"
#include "ui/UIMessage.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>

namespace comparetable {

// The order here is the order of the table's rows: the index picks the value in BuildColumns, the
// caption text in OnTablePaint and the special cases kPegRow and kCapexRow. Moving a key means
// moving all of these together.
const char* const kFigureKeys[CompareColumn::kFigures] = {
    "EPS", "YoY_data", "YoY_month", "YoY_year", "gross_margin", "operating_profit_ratio", "income_margin",
    "PER", "PB", "PEG", "close_price", "yield1", "yield5", "net_profit_after_tax", "ROE", "ROA",
    "contract_liabilities", "capital_expenditures", "equity", "receivables_turnover_ratio", "inventory_turnover",
};

std::string CellText(size_t row, double value)
{
    // A negative value in this row has no number to show: -1.5 gives "-" here but "-1.50" in
    // another row.
    if (row == kPegRow && value < 0)
        return "-";
    char text[32];
    std::snprintf(text, sizeof text, "%.02f", value);
    return text;
}

// Returns the old indices in their new order after `dragged` is released at `y`, measured from the
// list's top. With 4 rows of 30, row 0 released at 75 gives 1, 2, 0, 3; row 3 released at 40 gives
// 0, 3, 1, 2. A release inside the row's own place changes nothing.
std::vector<size_t> DropOrder(size_t count, int32_t height, size_t dragged, int32_t y)
{
    std::vector<size_t> before, after;
    int32_t compared = y;
    for (size_t i = 0; i < count; ++i) {
        const int32_t top = int32_t(i) * height, bottom = top + height;
        // Once the dragged row is passed, the rows after it are compared with a shifted y, as its
        // leaving moves them by one height. In the first example y becomes 105, so row 2 with its
        // bottom at 90 goes before the dragged row and row 3 with 120 after it.
        if (i == dragged) {
            if (bottom < y)
                compared = y + height;
            else if (y < top)
                compared = y - height;
        } else if (bottom <= compared) {
            before.push_back(i);
        } else {
            after.push_back(i);
        }
    }
    // An index out of range adds nothing, so the result is then the unchanged order.
    if (dragged < count)
        before.push_back(dragged);
    before.insert(before.end(), after.begin(), after.end());
    return before;
}

float ClampScroll(float wanted, float total, float panel)
{
    // Content that fits has no scroll range. Returning here also keeps the lower bound below the
    // upper one, which std::clamp requires.
    if (total <= panel)
        return 0;
    // Offsets are zero or negative: content of 900 in a panel of 600 may move from 0 down to -300.
    return std::clamp(wanted, panel - total, 0.0f);
}

} // namespace comparetable

namespace {

constexpr const char* kCompareErrTitle = "err";
// The stock table's "IsListed" of the stocks offered: listed and over the counter.
constexpr int32_t kCompareListed = 1;
constexpr int32_t kCompareOtc = 2;

// Table filter for the search. It passes only StockPreset records, which the static_cast in
// OnSearchChange relies on.
bool CompareOffered(const BasePreset* record, const PresetFilterValue&)
{
    const auto* stock = dynamic_cast<const StockPreset*>(record);
    return stock && (stock->IsListed == kCompareListed || stock->IsListed == kCompareOtc);
}

std::string CompareJoin(const std::vector<std::string>& codes)
{
    std::string text;
    for (const std::string& code : codes) {
        if (!text.empty())
            text += ',';
        text += code;
    }
    return text;
}

// Only web addresses go to the browser: a reply naming a file, a script or
// another program's scheme is refused.
bool CompareIsWebAddress(const std::string& url)
{
    std::string scheme;
    for (char c : url) {
        if (c == ':')
            break;
        scheme += char(std::tolower(static_cast<unsigned char>(c)));
    }
    const size_t rest = scheme.size();
    if (scheme != "http" && scheme != "https")
        return false;
    // Without a colon the scheme is the whole text, so `rest` equals its length and the comparison
    // fails. Something must also follow the "://".
    return url.compare(rest, 3, "://") == 0 && url.size() > rest + 3;
}

} // namespace

CompareUI::CompareUI() : CustomUI("CompareUI")
{
    // The chain has a single step, number 0 in OnMessage. It ends without asking when there is no
    // data center, when fewer than two stocks are listed or when the request is not accepted. The
    // codes are read when the step runs, so each attempt sends the list as it then stands.
    m_compareAsk.SetSteps({ { kCompareMessage,
                              [this] {
                                  GameCenter* center = Center();
                                  if (!center || m_items.size() < 2 ||
                                      !center->RequestQuomCompare(CompareJoin(ItemCodes()), true, ClassName()))
                                      return RequestChain::Outcome::Ended;
                                  return RequestChain::Outcome::Asked;
                              },
                              RequestChain::kNone } });
    m_compareAsk.RetryFailures();
}

CompareUI::~CompareUI() = default;

void CompareUI::OnCreate(UICreateContext& context)
{
    // The base class runs first, then the controls are looked up by name. A control that is absent
    // or of another type leaves a null pointer, which is why the methods below test theirs before
    // use.
    CustomUI::OnCreate(context);
    m_bgPanel = BindControl(*this, "BgPanel");
    m_stockListPanel = BindControl(*this, "StockListPanel");
    m_stockEdit = dynamic_cast<VCEdit*>(BindControl(*this, "StockEdit"));
    m_stockListBox = dynamic_cast<VCListBox*>(BindControl(*this, "StockListBox"));
    m_stockLabel = dynamic_cast<VCLabel*>(BindControl(*this, "StockLabel"));
    m_delPanel = BindControl(*this, "DelPanel");
    m_movePanel = BindControl(*this, "MovePanel");
    m_linePanel = BindControl(*this, "LinePanel");
    m_boardPanel = BindControl(*this, "BoardPanel");
    m_exportButton = BindControl(*this, "ExportButton");
    m_confirmButton = BindControl(*this, "ConfirmButton");
    m_itemListPanel = BindControl(*this, "ItemListPanel");
    m_topPanel = BindControl(*this, "TopPanel");
    m_titlePanel = BindControl(*this, "TitlePanel");
    m_titleLabel = dynamic_cast<VCLabel*>(BindControl(*this, "TitleLabel"));
    m_nameLabel = dynamic_cast<VCLabel*>(BindControl(*this, "NameLabel"));
    m_numLabel = dynamic_cast<VCLabel*>(BindControl(*this, "NumLabel"));
    m_seperatePanel = BindControl(*this, "SeperatePanel");
    m_scrollBar = dynamic_cast<VCScrollBar*>(BindControl(*this, "ScrollBar"));

    // The templates are drawn by the paint handlers only.
    for (VisualComponent* c : { static_cast<VisualComponent*>(m_stockLabel), m_delPanel, m_movePanel, m_linePanel,
                                m_boardPanel, static_cast<VisualComponent*>(m_titleLabel),
                                static_cast<VisualComponent*>(m_nameLabel), static_cast<VisualComponent*>(m_numLabel),
                                m_seperatePanel })
        SetControlVisible(c, false);

    if (m_stockListPanel) {
        m_stockListPanel->MouseDownHandler = [this](VisualComponent*, int32_t, int32_t x, int32_t y) {
            OnStockPress(x, y);
        };
        m_stockListPanel->MouseMoveHandler = [this](VisualComponent*, int32_t x, int32_t y) { OnStockMove(x, y); };
        m_stockListPanel->MouseUpHandler = [this](VisualComponent*, int32_t, int32_t x, int32_t y) {
            OnStockRelease(x, y);
        };
        m_stockListPanel->PaintHandler = [this](VisualComponent*) { OnStockPaint(); };
    }
    if (m_stockEdit) {
        m_stockEdit->MouseDownHandler = [this](VisualComponent*, int32_t, int32_t, int32_t) { OnEditPress(); };
        // SetEditQuietly raises m_quiet while the page itself writes the text, so only other
        // changes start a search.
        m_stockEdit->ChangeHandler = [this](VisualComponent*, const VCHandlerArgs&) {
            if (!m_quiet)
                OnSearchChange();
        };
        m_stockEdit->KeyDownHandler = [this](VisualComponent*, int32_t key) { OnEditKey(key); };
    }
    if (m_stockListBox) {
        m_stockListBox->Hide();
        m_stockListBox->MouseUpHandler = [this](VisualComponent*, int32_t, int32_t, int32_t) { OnSearchPick(); };
        if (m_stockListBox->VScrollBar)
            AddScrollRegion(m_stockListBox, m_stockListBox->VScrollBar);
    }
    if (m_exportButton)
        m_exportButton->ClickHandler = [this](VisualComponent*) { OnExport(); };
    if (m_confirmButton)
        m_confirmButton->ClickHandler = [this](VisualComponent*) { Compare(); };
    if (m_itemListPanel) {
        m_itemListPanel->MouseDownHandler = [this](VisualComponent*, int32_t, int32_t x, int32_t y) {
            OnTablePress(x, y);
        };
        m_itemListPanel->MouseMoveHandler = [this](VisualComponent*, int32_t x, int32_t y) { OnTableMove(x, y); };
        m_itemListPanel->MouseUpHandler = [this](VisualComponent*, int32_t, int32_t, int32_t) { OnTableRelease(); };
        m_itemListPanel->PaintHandler = [this](VisualComponent*) { OnTablePaint(); };
    }
    AdoptMessageBox(CMessageBoxUI::Make());
}

void CompareUI::OnRelease()
{
    // The columns go before the base class releases the page, and OnTablePaint draws nothing
    // without them.
    m_columns.clear();
    CustomUI::OnRelease();
}

// Each showing starts over: the list is read again from the profile, so edits that were never
// compared are lost, and a half-done drag, press or pending add is dropped. The columns of the
// last comparison stay.
void CompareUI::OnShow(bool visible)
{
    CustomUI::OnShow(visible);
    if (!visible)
        return;
    if (MainFrameUI* frame = MainFrameUI::Instance())
        frame->SetTitleButtons(kTitleButtons);
    FitToFrame();
    RebuildItems();
    SetEditQuietly(std::string());
    HideSearchList();
    m_dragged = -1;
    m_pressed = -1;
    m_tableDragging = false;
    m_addPending = false;
}

void CompareUI::Update(float seconds)
{
    CustomUI::Update(seconds);
    m_compareAsk.Update(seconds);
    // The first comparison waits for the first update at which the page is visible, by which time
    // OnShow has filled the list. Later showings do not ask by themselves.
    if (m_firstUpdate && IsVisible()) {
        m_firstUpdate = false;
        Compare();
    }
    // Return and a picked row only set this flag, so the stock is added here and not inside the
    // handlers of the edit or the list box. The flag is cleared first, so one request adds at most
    // one stock.
    if (m_addPending) {
        m_addPending = false;
        AddPickedStock();
    }
}

void CompareUI::OnMessage(UIMessage& message, bool& handled)
{
    if (!IsVisible())
        return;
    // Both replies carry their result code in p1 and are marked handled, whatever the result.
    if (message.id == kCompareMessage || message.id == kReportMessage) {
        handled = true;
        const int32_t result = int32_t(message.p1);
        if (message.id == kReportMessage) {
            if (result != GameCenter::ResultOk)
                ShowErrorCode(result);
            else
                OpenReport();
        } else if (result != GameCenter::ResultOk) {
            // An error is shown only if the chain was waiting for this reply and Failed returns
            // true for it. The table stays as it was.
            if (m_compareAsk.Waiting(0) && m_compareAsk.Failed(0, result))
                ShowErrorCode(result);
        } else {
            // The chain is told of the reply before the table is rebuilt, so its step is settled
            // even if BuildColumns rejects the contents.
            m_compareAsk.ReplyTo(0, 0);
            BuildColumns();
        }
        return;
    }
    if (!handled)
        CustomUI::OnMessage(message, handled);
}

GameCenter* CompareUI::Center() const
{
    // A center set on the page goes before the main frame's. The result may be null, and callers
    // test for that.
    return m_center ? m_center : MainFrameUI::DataCenter();
}

int32_t CompareUI::RowHeight() const
{
    // The row height of the stock list comes from the label template; without the label it is 0
    // and ItemAt finds no row.
    return m_stockLabel ? m_stockLabel->Height : 0;
}

int32_t CompareUI::ColumnWidth() const
{
    return m_titleLabel ? m_titleLabel->Width : 0;
}

int32_t CompareUI::TableRowHeight() const
{
    return m_titleLabel ? m_titleLabel->Height : 0;
}

// Stretches the page to the frame's content height, with the buttons at the bottom and the stock
// list filling the space above them. The item and column positions are computed again at the end,
// which also returns the table to its first column.
void CompareUI::FitToFrame()
{
    if (m_bgPanel) {
        if (IMainFrame* frame = CustomUI::MainFrame()) {
            const DisplayRect content = frame->GetContentRect(true);
            // A content area without height leaves the panel at its present size.
            if (content.bottom > content.top)
                m_bgPanel->Height = content.bottom - content.top;
        }
        const int32_t bottom = m_bgPanel->Top + m_bgPanel->Height;
        if (m_confirmButton) {
            // The export button keeps its place beside the confirm button.
            const int32_t top = bottom - m_confirmButton->Height;
            // The export button moves by the same distance as the confirm button, so it must go
            // first, while the confirm button still has its old Top. With that at 500 and the new
            // top at 560, both move down by 60.
            if (m_exportButton)
                MoveControl(m_exportButton, m_exportButton->Left, m_exportButton->Top + top - m_confirmButton->Top);
            MoveControl(m_confirmButton, m_confirmButton->Left, top);
            if (m_stockListPanel)
                m_stockListPanel->Height = std::max(0, top - m_stockListPanel->Top);
        }
        if (m_itemListPanel)
            m_itemListPanel->Height = m_bgPanel->Height;
        if (m_titlePanel)
            m_titlePanel->Height = std::max(0, bottom - m_titlePanel->Top);
        FitClientTo(*m_bgPanel);
    }
    LayoutItems();
    LayoutColumns();
}

// The list.

std::vector<std::string> CompareUI::ItemCodes() const
{
    std::vector<std::string> codes;
    for (const auto& item : m_items)
        codes.push_back(item->code);
    return codes;
}

void CompareUI::ClearItems()
{
    m_items.clear();
    // Both are indices into m_items and would point at nothing after the clear.
    m_pressed = -1;
    m_dragged = -1;
}

void CompareUI::LayoutItems()
{
    const int32_t height = RowHeight();
    for (size_t i = 0; i < m_items.size(); ++i) {
        m_items[i]->position = int32_t(i) * height;
        m_items[i]->height = height;
    }
}

// Fills the list from the profile's saved codes. A code the stock table no longer knows is skipped
// without leaving a gap, since the position advances only for rows that are kept.
void CompareUI::RebuildItems()
{
    ClearItems();
    Profile* profile = Profile::Current;
    if (!profile)
        return;
    int32_t position = 0;
    for (const std::string& code : profile->CompareHistory) {
        const auto* stock = dynamic_cast<const StockPreset*>(StockPreset::Table().FindByKey(code));
        if (!stock)
            continue;
        auto item = std::make_unique<CompareItem>();
        item->label = code + " " + stock->Name;
        item->code = code;
        item->height = RowHeight();
        item->position = position;
        position += item->height;
        m_items.push_back(std::move(item));
    }
}

void CompareUI::SetEditQuietly(const std::string& text)
{
    if (!m_stockEdit)
        return;
    // The change handler tests this flag. Without it, writing a completed row into the edit would
    // start a new search and replace the list being stepped through.
    m_quiet = true;
    m_stockEdit->SetText(text);
    m_quiet = false;
}

void CompareUI::HideSearchList()
{
    if (m_stockListBox)
        m_stockListBox->Hide();
}

void CompareUI::OnEditPress()
{
    if (m_stockEdit)
        m_stockEdit->SetText(std::string());
    HideSearchList();
}

void CompareUI::OnSearchChange()
{
    if (!m_stockEdit || !m_stockListBox)
        return;
    std::string text = m_stockEdit->GetText();
    // A completion that Up or Down put into the edit goes as soon as the
    // member types on.
    const int32_t chars = VCEdit::CountChars(text);
    const int32_t caret = m_stockEdit->Caret;
    // Text behind the caret is taken as the rest of a completion. With "1234 ABC" in the edit,
    // typing 5 after "12" gives "12534 ABC" with the caret at 3, which is cut to "125". The caret
    // counts characters and resize needs bytes, hence PrefixBytes.
    if (caret > 0 && caret < chars) {
        text.resize(size_t(VCEdit::PrefixBytes(text, caret)));
        SetEditQuietly(text);
        m_stockEdit->Caret = caret;
    }
    // An empty text matches every stock, so no search is made and the list keeps its rows.
    if (text.empty())
        return;
    std::vector<std::string> rows;
    // A leading digit searches by code prefix, any other first character by a part of the name.
    const bool byCode = text[0] >= '0' && text[0] <= '9';
    PresetDB& table = StockPreset::Table();
    for (BasePreset* record = table.First(CompareOffered); record; record = table.Next()) {
        const auto* stock = static_cast<const StockPreset*>(record);
        const bool match = byCode ? stock->StockNo.compare(0, text.size(), text) == 0
                                  : stock->Name.find(text) != std::string::npos;
        if (match)
            rows.push_back(stock->StockNo + " " + stock->Name);
    }
    m_stockListBox->ItemWidth = m_stockListBox->Width;
    m_stockListBox->SetItems(rows);
    // No row is chosen yet; if it stays so, AddPickedStock takes the first one.
    m_stockListBox->RowIndex = -1;
    if (m_stockListBox->VScrollBar) {
        m_stockListBox->VScrollBar->Position = 0;
        m_stockListBox->VScrollBar->Update();
    }
    m_stockListBox->Show();
}

// Return asks for the stock to be added at the next update. Down and Up step through the matches
// and wrap: with 3 rows, Down goes from -1 or 2 to 0, and Up from -1 or 0 to 2.
void CompareUI::OnEditKey(int32_t key)
{
    if (key == VKey::Return) {
        m_addPending = true;
        return;
    }
    if ((key != VKey::Down && key != VKey::Up) || !m_stockListBox || m_stockListBox->Items.empty())
        return;
    const int32_t count = int32_t(m_stockListBox->Items.size());
    int32_t row = m_stockListBox->RowIndex;
    if (key == VKey::Down)
        row = row < 0 || row >= count - 1 ? 0 : row + 1;
    else
        row = row <= 0 || row >= count ? count - 1 : row - 1;
    m_stockListBox->RowIndex = row;
    if (VCScrollBar* bar = m_stockListBox->VScrollBar) {
        const int32_t entry = m_stockListBox->ItemHeight;
        const int32_t box = m_stockListBox->Height;
        // Scrolls just far enough to show the whole row. With entries of 20 in a box of 100, row 7
        // ends at 160 and sets the position to 60; going back to row 2 sets it to 40.
        if ((row + 1) * entry - bar->Position > box)
            bar->Position = (row + 1) * entry - box;
        else if (row * entry < bar->Position)
            bar->Position = row * entry;
        bar->Update();
    }
    SetEditQuietly(m_stockListBox->Items[size_t(row)]);
}

void CompareUI::OnSearchPick()
{
    if (!m_stockListBox || m_stockListBox->RowIndex < 0 ||
        m_stockListBox->RowIndex >= int32_t(m_stockListBox->Items.size()))
        return;
    SetEditQuietly(m_stockListBox->Items[size_t(m_stockListBox->RowIndex)]);
    m_addPending = true;
}

// Adds the chosen match to the end of the list. Nothing is asked of the server here: the table
// changes only after the next comparison.
void CompareUI::AddPickedStock()
{
    // The limit is tested before anything else, so a full list keeps both its items and the typed
    // text.
    if (m_items.size() >= kMaxItems) {
        ShowMessageBox(GetText(kListFullText), kCompareErrTitle, MessageBoxRequest::Ok, nullptr, true);
        HideSearchList();
        return;
    }
    if (!m_stockListBox || !m_stockEdit || m_stockListBox->Items.empty()) {
        HideSearchList();
        return;
    }
    // With no valid choice the first match is put into the edit, so typing and pressing Return is
    // enough.
    const int32_t row = m_stockListBox->RowIndex;
    if (row < 0 || row >= int32_t(m_stockListBox->Items.size()))
        SetEditQuietly(m_stockListBox->Items.front());
    const std::string text = m_stockEdit->GetText();
    auto item = std::make_unique<CompareItem>();
    item->label = text;
    // The rows are built as code, blank, name, so the code ends at the first blank. A text without
    // a blank is taken whole.
    item->code = text.substr(0, text.find(' '));
    m_items.push_back(std::move(item));
    LayoutItems();
    m_stockEdit->SetText(std::string());
    HideSearchList();
}

// Takes a point in the coordinates of the panel's own Left and Top, which is why callers add these
// to the panel-relative mouse position. The edges belong to no row: with the panel at 100 and rows
// of 30, y from 131 to 159 is row 1. Returns -1 outside the rows.
int32_t CompareUI::ItemAt(int32_t x, int32_t y) const
{
    if (!m_stockListPanel)
        return -1;
    const int32_t left = m_stockListPanel->Left, top = m_stockListPanel->Top, h = RowHeight();
    if (!(x > left && x < left + m_stockListPanel->Width))
        return -1;
    for (size_t i = 0; i < m_items.size(); ++i) {
        const int32_t rowTop = top + int32_t(i) * h;
        if (y > rowTop && y < rowTop + h)
            return int32_t(i);
    }
    return -1;
}

// Remembers the pressed row, and starts a drag if the press falls on the move handle's band. A
// press elsewhere in the row is decided on release.
void CompareUI::OnStockPress(int32_t x, int32_t y)
{
    if (!m_stockListPanel)
        return;
    m_pressed = ItemAt(x + m_stockListPanel->Left, y + m_stockListPanel->Top);
    if (m_pressed < 0 || !m_movePanel)
        return;
    const int32_t handle = m_movePanel->Left - m_stockListPanel->Left;
    if (x > handle && x < handle + m_movePanel->Width) {
        // At least 1, so the remainder below never divides by zero.
        const int32_t h = std::max(1, RowHeight());
        m_pressX = x;
        // How far below the row's top it was seized: y 75 with rows of 30 gives 15. The paint
        // handler subtracts this so the row does not jump under the pointer.
        m_grab = ((y % h) + h) % h;
        m_pointerX = x;
        m_pointerY = y;
        m_dragged = m_pressed;
    }
}

void CompareUI::OnStockMove(int32_t x, int32_t y)
{
    if (m_dragged < 0)
        return;
    m_pointerX = x;
    m_pointerY = y;
}

void CompareUI::OnStockRelease(int32_t x, int32_t y)
{
    if (!m_stockListPanel)
        return;
    // A drag ends here and never counts as a click, so letting go over the delete band or the row
    // text neither deletes nor opens a stock.
    if (m_dragged >= 0 && m_dragged < int32_t(m_items.size())) {
        const std::vector<size_t> order =
            comparetable::DropOrder(m_items.size(), RowHeight(), size_t(m_dragged), y);
        std::vector<std::unique_ptr<CompareItem>> moved;
        for (size_t i : order)
            moved.push_back(std::move(m_items[i]));
        m_items = std::move(moved);
        LayoutItems();
        m_pressed = -1;
        m_dragged = -1;
        return;
    }
    m_dragged = -1;
    const int32_t row = ItemAt(x + m_stockListPanel->Left, y + m_stockListPanel->Top);
    const int32_t pressed = m_pressed;
    m_pressed = -1;
    // A click counts only if it is released on the row where it was pressed.
    if (row < 0 || row != pressed)
        return;
    // The band is measured from the panel's left edge, like x. A release inside it deletes the
    // row; elsewhere in the row it opens the stock.
    const int32_t band = m_delPanel ? m_delPanel->Left - m_stockListPanel->Left : 0;
    if (m_delPanel && x > band && x < band + m_delPanel->Width) {
        m_items.erase(m_items.begin() + row);
        LayoutItems();
        return;
    }
    const std::string code = m_items[size_t(row)]->code;
    if (MainFrameUI* frame = MainFrameUI::Instance())
        frame->OpenStockInPage(code, std::string(), std::string()); // no industry or classification
}

// Draws each row with the shared templates. During a drag the other rows make room for the dragged
// one, but only on screen: m_items and the stored positions change on release.
void CompareUI::OnStockPaint()
{
    if (!m_stockListPanel)
        return;
    const bool dragging = m_dragged >= 0 && m_dragged < int32_t(m_items.size());
    const int32_t c = dragging ? m_items[size_t(m_dragged)]->position : 0;
    // The top edge of the dragged row as it follows the pointer, in the same measure as the item
    // positions.
    const int32_t t = m_pointerY - m_grab;
    for (size_t i = 0; i < m_items.size(); ++i) {
        if (dragging && int32_t(i) == m_dragged)
            continue;
        const CompareItem& item = *m_items[i];
        int32_t shift = 0;
        // Rows between the old place and the present one move by one height towards the gap. With
        // rows of 30 and row 0 dragged to 40, row 1 at 30 is drawn at 0 and row 2 at 60 stays.
        if (dragging && item.position < c && t < item.position)
            shift = item.height;
        else if (dragging && c < item.position && item.position < t)
            shift = -item.height;
        const int32_t dy = item.position + shift;
        DrawReorderTemplate(m_delPanel, m_stockListPanel, 0, dy);
        DrawReorderTemplate(m_movePanel, m_stockListPanel, 0, dy);
        if (m_stockLabel) {
            // One label serves all rows, so its caption has to be set just before each draw.
            m_stockLabel->Caption = item.label;
            DrawReorderTemplate(m_stockLabel, m_stockListPanel, 0, dy);
        }
        DrawReorderTemplate(m_linePanel, m_stockListPanel, 0, dy);
    }
    // The dragged row is drawn last so that it lies above the others, on its board and moved
    // sideways with the pointer too.
    if (dragging) {
        const int32_t dx = m_pointerX - m_pressX, dy = m_pointerY - m_grab;
        DrawReorderTemplate(m_boardPanel, m_stockListPanel, dx, dy);
        if (m_stockLabel) {
            m_stockLabel->Caption = m_items[size_t(m_dragged)]->label;
            DrawReorderTemplate(m_stockLabel, m_stockListPanel, dx, dy);
        }
    }
}

// Comparing and exporting.

void CompareUI::Compare()
{
    // The member's choice asks at once; the failures of the one before
    // are counted no more.
    m_compareAsk.Start();
    m_compareAsk.Update(RequestChain::kSoon);
}

void CompareUI::OnExport()
{
    GameCenter* center = Center();
    if (!center || !Profile::Current)
        return;
    // The report is asked for the saved list, which BuildColumns writes after a good comparison,
    // and not for edits made in the list since.
    center->RequestQuomReportUrl(CompareJoin(Profile::Current->CompareHistory), true, ClassName());
}

void CompareUI::OpenReport()
{
    GameCenter* center = Center();
    // The center's serverMessage holds the address by the time the report reply arrives.
    const std::string url = center ? center->serverMessage : std::string();
    // The address is tested first, so one that is refused never reaches the browser. A refused
    // address and a failed opening show the same message.
    if (!CompareIsWebAddress(url) || !OpenInSystemBrowser(url))
        ShowMessageBox(GetText(kBadAddressText), kCompareErrTitle, MessageBoxRequest::Ok, nullptr, true);
}

// Turns the center's comparison records into table columns. They are built in a local vector and
// replace m_columns only after the reply has passed the test below.
void CompareUI::BuildColumns()
{
    GameCenter* center = Center();
    if (!center)
        return;
    std::vector<std::unique_ptr<CompareColumn>> columns;
    {
        // The lock covers just the copying; saving the profile and the layout run after it is
        // released.
        RefMutexLock lock(center->quomCompares.mutex());
        for (const auto& record : center->quomCompares.Records()) {
            auto column = std::make_unique<CompareColumn>();
            column->stockCode = record->stockNo;
            column->stockName = record->stockName;
            for (size_t j = 0; j < CompareColumn::kFigures; ++j)
                column->values[j] = record->Value(comparetable::kFigureKeys[j]);
            // This row is shown with its sign turned: a record value of -500 appears as 500.00.
            column->values[comparetable::kCapexRow] = -column->values[comparetable::kCapexRow];
            columns.push_back(std::move(column));
        }
    }
    // A reply without a stock, or with a row cut short (no code or name), is no
    // comparison: the table and the saved list stay as they were.
    if (columns.empty() || std::any_of(columns.begin(), columns.end(), [](const auto& c) {
            return c->stockCode.empty() || c->stockName.empty();
        }))
        return;
    if (Profile* profile = Profile::Current) {
        // The page saves its list only at this point, so the profile holds stocks for which a
        // comparison came through.
        profile->CompareHistory = ItemCodes();
        profile->Save();
    }
    m_columns = std::move(columns);
    LayoutColumns();
}

void CompareUI::LayoutColumns()
{
    const int32_t w = ColumnWidth();
    for (size_t i = 0; i < m_columns.size(); ++i) {
        m_columns[i]->position = int32_t(i) * w;
        m_columns[i]->width = w;
    }
    // Back to the first column, as an old offset may lie beyond a narrower table. The vertical
    // offset is kept.
    m_scrollX = 0;
    // One width more than there are columns, for the item names at the left: 5 stocks at 100 make
    // 600. The height likewise counts one row more, for the head.
    m_totalWidth = float((m_columns.size() + 1) * size_t(w));
    m_totalHeight = float((CompareColumn::kFigures + 1) * size_t(TableRowHeight()));
}

// The table.

void CompareUI::OnTablePress(int32_t x, int32_t y)
{
    m_tableDragging = true;
    // Stores the pointer less the scroll offset, so that during the drag the pointer less this
    // value is the new offset.
    m_grabX = float(x) - m_scrollX;
    m_grabY = float(y) - float(m_scrollY);
}

void CompareUI::OnTableMove(int32_t x, int32_t y)
{
    if (!m_tableDragging || !m_itemListPanel)
        return;
    if (m_totalWidth > float(m_itemListPanel->Width)) {
        // By whole columns, the last one coming whole into view at the end.
        const float column = float(ColumnWidth());
        if (column > 0) {
            // Rounded up so that the last column can be seen whole. With a total of 1000, a panel
            // of 650 and columns of 100, 3.5 becomes 4 steps; after only 3, the last column would
            // end at 700 and not be drawn.
            const float last = std::ceil((m_totalWidth - float(m_itemListPanel->Width)) / column);
            // Moving left by 160 rounds to 2 columns and gives an offset of -200. The clamp stops
            // at the first and last steps.
            m_scrollX = -std::clamp(std::round((m_grabX - float(x)) / column), 0.0f, last) * column;
        } else {
            m_scrollX = comparetable::ClampScroll(float(x) - m_grabX, m_totalWidth, float(m_itemListPanel->Width));
        }
    }
    // Up and down the table moves by pixels, and only if it is taller than the panel.
    if (m_totalHeight > float(m_itemListPanel->Height))
        m_scrollY = int32_t(
            comparetable::ClampScroll(float(y) - m_grabY, m_totalHeight, float(m_itemListPanel->Height)));
}

void CompareUI::OnTableRelease()
{
    m_tableDragging = false;
}

// Draws a hidden template once, shifted by (dx, dy) and cut to `clip`, which holds left, top,
// right and bottom measured from the table panel.
void CompareUI::DrawInTable(VisualComponent* control, int32_t dx, int32_t dy, const int32_t clip[4])
{
    if (!control || !m_itemListPanel)
        return;
    // Drawn where it stands moved by (dx, dy), without moving it.
    VCDrawShift moved(dx, dy);
    // Turns the clip into the control's own coordinates. With panel and control both at left 200,
    // dx 150 and a clip from 160, ox is -150 and the first 10 pixels of the control are cut off.
    const int32_t ox = m_itemListPanel->Left - (control->Left + dx), oy = m_itemListPanel->Top - (control->Top + dy);
    DisplayRect rect { std::max(ox + clip[0], 0), std::max(oy + clip[1], 0),
                       std::min(ox + clip[2], control->Width + 1), std::min(oy + clip[3], control->Height + 1) };
    // Nothing is drawn when the clip and the control do not meet, as for rows scrolled out of
    // sight.
    if (rect.right > rect.left && rect.bottom > rect.top) {
        control->Canvas.SetClipRect(&rect);
        // Visible only for this one draw; left on, the template would also appear at its own
        // place.
        control->Visible = true;
        control->Update();
        control->Draw();
        control->Visible = false;
    }
}

// Draws the table in three passes, each with its own clip: the figures, the stock names in the
// head and the item names at the left. The head moves only sideways and the item names only up and
// down, so both stay in view while the figures scroll.
void CompareUI::OnTablePaint()
{
    if (m_columns.empty() || !m_itemListPanel)
        return;
    const int32_t w = ColumnWidth(), r = TableRowHeight();
    const int32_t pw = m_itemListPanel->Width, ph = m_itemListPanel->Height;
    const int32_t htop = m_topPanel ? m_topPanel->Height : 0;
    // The first column starts after the item names. With widths of 100 and an offset of -200,
    // column 1 comes to 0 and is left out, and column 2 comes to 100 and is the first one shown.
    auto columnX = [&](const CompareColumn& column) { return int32_t(float(w + column.position) + m_scrollX); };
    // A column is drawn whole or not at all: none cut at the panel's right
    // edge or half under the item names.
    auto shown = [&](const CompareColumn& column, int32_t x) { return x >= w && x + column.width <= pw; };

    // Figures keep right of the item names and below the head, so a row scrolled partly under the
    // head is cut there.
    const int32_t cells[4] = { w, htop, pw, ph };
    for (const auto& column : m_columns) {
        const int32_t x = columnX(*column);
        if (!shown(*column, x))
            continue;
        for (size_t j = 0; j < CompareColumn::kFigures; ++j) {
            const int32_t dy = m_scrollY + int32_t(j) * r;
            if (m_numLabel) {
                m_numLabel->Caption = comparetable::CellText(j, column->values[j]);
                DrawInTable(m_numLabel, x, dy, cells);
            }
            DrawInTable(m_seperatePanel, x, dy, cells);
        }
    }
    const int32_t heads[4] = { w, 0, pw, htop };
    for (const auto& column : m_columns) {
        const int32_t x = columnX(*column);
        if (!shown(*column, x) || !m_nameLabel)
            continue;
        m_nameLabel->Caption = column->stockCode + " " + column->stockName;
        DrawInTable(m_nameLabel, x, 0, heads);
    }
    const int32_t names[4] = { 0, htop, w, ph };
    for (size_t j = 0; j < CompareColumn::kFigures; ++j) {
        const int32_t dy = m_scrollY + int32_t(j) * r;
        if (m_titleLabel) {
            // The template's alignment is changed for the item names and put back after each draw,
            // so other uses of the label find it as it was.
            const int32_t hAlign = m_titleLabel->Font.HAlign, vAlign = m_titleLabel->Font.VAlign;
            m_titleLabel->Font.HAlign = VCFontStyle::ALIGN_LEFT;
            m_titleLabel->Font.VAlign = VCFontStyle::VALIGN_MIDDLE;
            // Caption texts are numbered in a row from kFirstFigureText, in the order of
            // kFigureKeys.
            m_titleLabel->Caption = GetText(comparetable::kFirstFigureText + int32_t(j));
            DrawInTable(m_titleLabel, 0, dy, names);
            m_titleLabel->Font.HAlign = hAlign;
            m_titleLabel->Font.VAlign = vAlign;
        }
        DrawInTable(m_seperatePanel, 0, dy, names);
    }
}

void RegisterCompareScreen()
{
    // Registers a maker, so a page is built only when the maker is called, and each call creates a
    // new one.
    RegisterPageMaker("CompareUI", []() -> CustomUI* { return new CompareUI(); });
}
