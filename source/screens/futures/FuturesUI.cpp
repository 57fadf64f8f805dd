// The stock-futures list: rows from the stock table, the first fill from the
// stock-futures quote reply, one feed subscription per frame, five sortable
// columns and the rows painted with the layout's templates.
#include "screens/futures/FuturesUI.h"

#include "datacenter/GameCenter.h"
#include "datacenter/GameCenterSlot.h"
#include "datacenter/records/EtfCalendarRecords.h"
#include "engine/documents/DataNode.h"
#include "engine/tables/FuturePreset.h"
#include "engine/tables/StockPreset.h"
#include "engine/tables/StringPreset.h"
#include "globalfunc/PrintfText.h"
#include "graphics/controls/TemplateDrawing.h"
#include "graphics/controls/VCButton.h"
#include "graphics/controls/VCLabel.h"
#include "graphics/controls/VCObjectList.h"
#include "graphics/controls/VCScrollBar.h"
#include "net/LumenfallFutureStomp.h"
#include "net/NydraStompClient.h"
#include "net/SubscribedStock.h"
#include "screens/common/ChartControlTable.h"
#include "screens/frame/MainFrameUI.h"
#include "screens/stocklist/FrameFit.h"
#include "ui/CMessageBoxUI.h"
#include "ui/ControlBinding.h"
#include "ui/GameContext.h"
#include "ui/UIMessage.h"

#include <algorithm>
#include <string_view>

namespace {

// Red marks a rise and green a fall. The channels are scaled from 0-255 to 0-1, so 59 becomes
// about 0.23.
constexpr VCColor kFuturesRise { 225 / 255.0f, 59 / 255.0f, 59 / 255.0f, 1 };
constexpr VCColor kFuturesFall { 49 / 255.0f, 169 / 255.0f, 49 / 255.0f, 1 };
constexpr VCColor kFuturesFlat { 1, 1, 1, 1 };

VCColor FuturesSignColour(float value)
{
    return value > 0 ? kFuturesRise : value < 0 ? kFuturesFall : kFuturesFlat;
}

// Draws one template label for one row, shifted down by `dy`. The label is shared by all rows, so
// its caption is overwritten each time; a null `colour` leaves the text colour as it was.
void FuturesDrawLabel(VCLabel* label, const std::string& text, const VCColor* colour, int32_t dy)
{
    if (!label)
        return;
    label->Caption = text;
    if (colour)
        label->Font.TextColor = *colour;
    DrawControlAt(label, 0, dy);
}

// The change and change-percent texts of a row, with the "+" of a rise.
void FuturesChangeTexts(StockFutureRow& row, const std::string& changeText, const std::string& percentText)
{
    row.changeText = changeText;
    row.changePercentText = percentText;
    // Only a rise is formatted again, because a negative number already brings its own minus sign.
    // A change of 1.5 gives "+1.50".
    if (row.change > 0) {
        row.changeText = PrintfText("+%.02f", double(row.change));
        row.changePercentText = PrintfText("+%.02f%%", double(row.changePercent));
    }
}

} // namespace

// -- rows

void StockFutureRow::FillFromReply(const std::string& elementText)
{
    DataNode node;
    size_t position = 0;
    if (!node.ParseXml(std::string_view(elementText), position))
        return;
    SubscribedFuture record;
    record.ParseDetails(node);
    if (record.Match().empty())
        return;
    // Only the third value is used here. It starts as the row's present reference, and the row
    // takes it over only when the call succeeds.
    double first = 0, second = 0, third = referencePrice;
    if (record.GetBullBearRefPx(first, second, third))
        referencePrice = third;
    // Price and total start from the row's own values, so an output that GetMatch leaves untouched
    // does not reset them. The volume shown is the total, not `v`.
    double p = price, value3 = 0, bid = 0, ask = 0;
    int32_t v = 0, total = volume, extra1 = 0, extra2 = 0;
    std::string time;
    if (record.GetMatch(p, v, total, value3, time, bid, ask, extra1, extra2)) {
        price = p;
        volume = total;
    }
    record.GetSpread(spread);
    record.GetSpreadRatio(spreadRatio);
    priceText = GetText(FuturesUI::kPriceText, price);
    // With a price of 102 and a reference of 100 the change is 2 and the percentage 2 * 100 / 100
    // = 2, shown as "+2.00" and "+2.00%".
    change = float(price - referencePrice);
    // Without a positive reference the percentage has no finite value: the
    // row shows a dash and sorts it as 0.
    const bool percentKnown = referencePrice > 0;
    changePercent = percentKnown ? float(double(change) * 100 / referencePrice) : 0;
    FuturesChangeTexts(*this, GetText(FuturesUI::kPriceText, double(change)),
                       GetText(FuturesUI::kPercentText, double(changePercent)));
    // Has to follow FuturesChangeTexts, which writes the percent text itself. With no reference
    // and a price of 50 the change still reads "+50.00", while the percentage becomes the dash.
    if (!percentKnown)
        changePercentText = kNoValueText;
    volumeText = PrintfText("%d%s", int(volume), GetText(FuturesUI::kVolumeUnitText).c_str());
    spreadText = PrintfText("%.02f", double(spread));
    spreadRatioText = PrintfText("%.02f%%", double(spreadRatio));
}

void StockFutureRow::UpdateFromFeed()
{
    // `destination` is the same text the row subscribed with. When the feed has no record for it,
    // the row keeps its last values.
    if (const SubscribedFuture* record = LumenfallFutureStomp::FindSubscribedFuture(destination))
        ApplyFeedRecord(*record);
}

void StockFutureRow::ApplyFeedRecord(const SubscribedFuture& record)
{
    double p = price, value3 = 0, bid = 0, ask = 0;
    int32_t v = 0, total = volume;
    std::string time;
    // The qualified name picks the GetMatch of Subscription with seven outputs; FillFromReply
    // calls the one with nine.
    if (record.Subscription::GetMatch(p, v, total, value3, time, bid, ask)) {
        price = p;
        volume = total;
    }
    record.GetSpread(spread);
    record.GetSpreadRatio(spreadRatio);
    // Unlike in FillFromReply, the reference starts at 0 and not at the row's value, so a record
    // without one ends at the check below and the row's older reference is not used in its place.
    double first = 0, second = 0, reference = 0;
    if (!record.GetBullBearRefPx(first, second, reference))
        reference = 0;
    // Without a positive reference the numbers are kept but not the texts.
    if (!(reference > 0))
        return;
    referencePrice = reference;
    priceText = PrintfText("%.02f", price);
    change = float(price - referencePrice);
    changePercent = float(double(change) * 100 / referencePrice);
    FuturesChangeTexts(*this, PrintfText("%.02f", double(change)), PrintfText("%.02f%%", double(changePercent)));
    volumeText = PrintfText("%d%s", int(volume), GetText(FuturesUI::kVolumeUnitText).c_str());
    spreadText = PrintfText("%.02f", double(spread));
    spreadRatioText = PrintfText("%.02f%%", double(spreadRatio));
}

// -- screen

FuturesUI::FuturesUI() : CustomUI(kClassName) { }

FuturesUI::~FuturesUI() = default;

GameCenter* FuturesUI::CurrentCenter() const
{
    // The game context's own center comes first and the main frame's is the fallback. Callers test
    // the result for null before using it.
    if (GameCenter* center = GetGameCenter(GameContext::Current()))
        return center;
    return MainFrameUI::DataCenter();
}

void FuturesUI::OnCreate(UICreateContext& context)
{
    CustomUI::OnCreate(context);
    m_bgPanel = BindControl(*this, "BgPanel");
    m_itemListPanel = BindControl(*this, "ItemListPanel");
    if (m_itemListPanel) {
        m_itemListPanel->MouseMoveHandler = [](VisualComponent*, int32_t, int32_t) { };
        m_itemListPanel->MouseDownHandler = [](VisualComponent*, int32_t, int32_t, int32_t) { };
        m_itemListPanel->MouseUpHandler = [](VisualComponent*, int32_t, int32_t, int32_t) { };
        // Rows are not controls: this one handler paints the whole list from m_rows.
        m_itemListPanel->PaintHandler = [this](VisualComponent* panel) { PaintRows(panel); };
    }
    m_linePanel = BindControl(*this, "LinePanel");
    ShowControl(BindControl(*this, "BoardPanel"), false);
    BindNamedControls<VCLabel>(*this, {
        { &m_nameLabel, "NameLabel" }, { &m_priceLabel, "PriceLabel" }, { &m_volumeLabel, "VolumeLabel" },
        { &m_diffLabel, "DiffLabel" }, { &m_diffRateLabel, "DiffRateLabel" }, { &m_spreadLabel, "SpreadLabel" },
        { &m_spreadRateLabel, "SpreadRateLabel" },
    });
    // PaintRows draws these controls once per visible row at shifted positions, so they must not
    // appear on their own as well.
    for (VisualComponent* c : { m_linePanel, static_cast<VisualComponent*>(m_nameLabel),
                                static_cast<VisualComponent*>(m_priceLabel), static_cast<VisualComponent*>(m_volumeLabel),
                                static_cast<VisualComponent*>(m_diffLabel), static_cast<VisualComponent*>(m_diffRateLabel),
                                static_cast<VisualComponent*>(m_spreadLabel),
                                static_cast<VisualComponent*>(m_spreadRateLabel) })
        ShowControl(c, false);
    // The number in a control's name is its SortColumn value, so "SortButton2" sorts by volume. A
    // missing button leaves a null pointer, which later code checks for.
    for (int32_t i = 0; i < kSortColumns; ++i) {
        m_sortButtons[i] = dynamic_cast<VCButton*>(BindControl(*this, "SortButton" + std::to_string(i)));
        if (m_sortButtons[i])
            m_sortButtons[i]->ClickHandler = [this](VisualComponent* sender) { OnSortButton(sender); };
        m_arrowButtons[i] = dynamic_cast<VCButton*>(BindControl(*this, "ArrawButton" + std::to_string(i)));
    }
    if (auto* back = dynamic_cast<VCButton*>(BindControl(*this, "BackButton")))
        back->ClickHandler = [this](VisualComponent* sender) { OnBackButton(sender); };
    m_scrollBar = dynamic_cast<VCScrollBar*>(BindControl(*this, "ScrollBar"));
    if (VCObject* bg = Controls().FindByName("BgPanel"))
        context.anchor = bg;
    AdoptMessageBox(CMessageBoxUI::Make());
    if (m_itemListPanel && m_scrollBar)
        AddScrollRegion(m_itemListPanel, m_scrollBar);
}

void FuturesUI::OnRelease()
{
    // Rows and feed holds go before the base class releases the screen.
    ClearRows();
    m_feeds.ReleaseAll();
    CustomUI::OnRelease();
}

void FuturesUI::ClearRows()
{
    m_rows.clear();
}

std::vector<std::string> FuturesUI::CommodityCodes()
{
    std::vector<std::string> codes;
    PresetDB& table = StockPreset::Table();
    // Next takes no position, so the table itself remembers where the walk is. Starting another
    // walk of the same table inside the loop would disturb this one.
    for (BasePreset* record = table.First(nullptr); record; record = table.Next())
        if (auto* stock = dynamic_cast<StockPreset*>(record); stock && !stock->CommodityCode.empty())
            codes.push_back(stock->CommodityCode);
    return codes;
}

void FuturesUI::OnShow(bool visible)
{
    if (!visible)
        return;
    // Each showing starts over: old rows, reply texts and feed holds are dropped before the new
    // request. The reply comes back as kStockFuturesMatchMessage, and OnMessage builds rows only
    // while the list is empty, so the clearing is what lets the new reply in.
    FitToFrame();
    ClearRows();
    m_replyTexts.clear();
    // The feed holds of the last showing go with its rows.
    m_feeds.ReleaseAll();
    const std::vector<std::string> codes = CommodityCodes();
    if (GameCenter* center = CurrentCenter(); center && !codes.empty())
        center->RequestStockFuturesMatch(codes, false, kClassName);
    // A token reply still on its way from an earlier showing must not cause a second request.
    m_awaitingToken = false;
    m_sortColumn = SortVolume;
    // The next LayoutRows uses this up and scrolls to the top.
    m_resetScroll = true;
    m_sortTimer = 0;
}

void FuturesUI::LoadReplyTexts()
{
    m_replyTexts.clear();
    GameCenter* center = CurrentCenter();
    if (!center)
        return;
    // Copies the center's records into a map by symbol, so that BuildRows can look up each stock's
    // reply by its commodity code.
    RecordList<GameCenter::Match>& list = center->stockFuturesMatches;
    for (uint64_t i = 0;; ++i) {
        // The list is read until At returns null, which marks its end.
        RefPtr<GameCenter::Match> match = list.At(i);
        if (!match)
            break;
        m_replyTexts.emplace(match->symbol, match->content); // the first of a key wins
    }
}

void FuturesUI::BuildRows()
{
    // Makes a row for each stock with a commodity code, whether or not a reply came for it. A row
    // without a reply keeps its zero price, and PaintRows then shows just its name until the feed
    // brings a price.
    ClearRows();
    PresetDB& table = StockPreset::Table();
    for (BasePreset* record = table.First(nullptr); record; record = table.Next()) {
        auto* stock = dynamic_cast<StockPreset*>(record);
        if (!stock || stock->CommodityCode.empty())
            continue;
        const std::string& code = stock->CommodityCode;
        auto row = std::make_unique<StockFutureRow>();
        row->nameText = stock->FutureName + "(" + code + ")";
        // This text both subscribes the row in Update and finds its feed record in UpdateFromFeed,
        // so the two uses must stay the same.
        row->destination = GetText(kDestinationText) + code;
        // The key is built from the id in the futures table, found by commodity code. It stays
        // empty when that table has no such code.
        if (BasePreset* future = FuturePreset::Table().FindByKey(code))
            row->subscriptionKey = GetText(kKeyText, future->id);
        auto reply = m_replyTexts.find(code);
        if (reply != m_replyTexts.end())
            row->FillFromReply(reply->second);
        m_rows.push_back(std::move(row));
    }
    LayoutRows();
}

// Widens the sorted number to double so that one comparison serves the five columns. An unknown
// column makes all keys equal.
double FuturesUI::SortKey(const StockFutureRow& row, int32_t column)
{
    switch (column) {
    case SortPrice: return row.price;
    case SortChangePercent: return row.changePercent;
    case SortVolume: return row.volume;
    case SortSpread: return row.spread;
    case SortSpreadRatio: return row.spreadRatio;
    default: return 0;
    }
}

void FuturesUI::SortRows()
{
    // When Unsorted, neither sort below runs: the rows keep their current order and do not return
    // to table order.
    if (m_sortColumn < 0)
        return;
    const int32_t column = m_sortColumn;
    // No tie-break: rows with equal keys come out in no defined order.
    if (m_sortDirection == Descending)
        std::sort(m_rows.begin(), m_rows.end(),
                  [column](const auto& a, const auto& b) { return SortKey(*a, column) > SortKey(*b, column); });
    else if (m_sortDirection == Ascending)
        std::sort(m_rows.begin(), m_rows.end(),
                  [column](const auto& a, const auto& b) { return SortKey(*a, column) < SortKey(*b, column); });
    // Row positions follow from the order in the vector, so each sort needs a new layout.
    LayoutRows();
}

void FuturesUI::OnSortButton(VisualComponent* sender)
{
    int32_t column = -1;
    // The pressed button is recognised by its pointer; a null or foreign sender leaves the column
    // at -1 and changes nothing.
    for (int32_t i = 0; i < kSortColumns; ++i)
        if (sender && sender == m_sortButtons[i])
            column = i;
    if (column < 0)
        return;
    // All arrows are hidden first, so at most the one of the sorted column shows afterwards.
    for (VCButton* arrow : m_arrowButtons)
        ShowControl(arrow, false);
    // Repeated presses go from descending to ascending to unsorted and back to descending. Another
    // column always starts descending, whatever the direction was.
    if (column == m_sortColumn)
        m_sortDirection = m_sortDirection == Descending ? Ascending : m_sortDirection == Ascending ? Unsorted : Descending;
    else {
        m_sortColumn = column;
        m_sortDirection = Descending;
    }
    if (m_sortDirection != Unsorted && m_arrowButtons[column]) {
        ShowControl(m_arrowButtons[column], true);
        // The arrow's Down state tells the directions apart: pressed for descending, released for
        // ascending.
        m_arrowButtons[column]->Down = m_sortDirection == Descending;
    }
    SortRows();
}

void FuturesUI::LayoutRows()
{
    // The name template sets the height of every row. Without it the height is 0 and PaintRows
    // draws nothing.
    const int32_t rowHeight = m_nameLabel ? m_nameLabel->Height : 0;
    int32_t sum = 0;
    for (auto& row : m_rows) {
        row->rowHeight = rowHeight;
        row->rowY = sum;
        sum += rowHeight;
    }
    if (!m_scrollBar)
        return;
    // The range is what does not fit in the panel: 100 rows of 30 in a panel of 600 give 3000 -
    // 600 = 2400. A list that fits gives 0.
    m_scrollBar->Max = std::max(0, sum - (m_itemListPanel ? m_itemListPanel->Height : 0));
    // A shorter list or a taller panel can lower Max below the old position, which would leave the
    // view past the end.
    m_scrollBar->Position = std::min(m_scrollBar->Position, m_scrollBar->Max);
    m_scrollBar->AutoDragSize = false;
    m_scrollBar->PageSize = rowHeight;
    // Happens once per showing. Later layouts, such as those after a re-sort, keep the member's
    // scroll position.
    if (m_resetScroll) {
        m_scrollBar->Position = 0;
        m_resetScroll = false;
    }
}

void FuturesUI::FitToFrame()
{
    if (m_bgPanel) {
        // The background is fitted first because the heights below are measured from its new
        // bottom edge.
        FitHeightToFrame(*m_bgPanel, false);
        const int32_t bottom = m_bgPanel->Top + m_bgPanel->Height;
        for (VisualComponent* c : { m_itemListPanel, static_cast<VisualComponent*>(m_scrollBar) })
            if (c)
                c->Height = bottom - c->Top;
        FitClientTo(*m_bgPanel);
    }
    // The scroll range depends on the panel height just set.
    LayoutRows();
}

void FuturesUI::PaintRows(VisualComponent* panel)
{
    m_paintedRows = 0;
    if (!panel || !m_nameLabel)
        return;
    // Rows are clipped against the frame's content area, or against the panel itself when there is
    // no main frame.
    DisplayRect content { 0, 0, 0, 0 };
    if (IMainFrame* frame = CustomUI::MainFrame())
        content = frame->GetContentRect(false);
    else
        content = DisplayRect { panel->Left, panel->Top, panel->Left + panel->Width, panel->Top + panel->Height };
    const int32_t position = m_scrollBar ? m_scrollBar->Position : 0;
    for (const auto& row : m_rows) {
        // The same offset moves every template of the row. Row index 10 at 30 pixels a row,
        // scrolled by 240, gives 300 - 240 = 60.
        const int32_t offset = row->rowY - position;
        const int32_t top = panel->Top + offset;
        // A row that is partly inside the area is still drawn; only rows wholly above or below it
        // are skipped.
        if (!(top < content.bottom && top + row->rowHeight > content.top))
            continue;
        ++m_paintedRows;
        FuturesDrawLabel(m_nameLabel, row->nameText, nullptr, offset);
        // Without a price there is no quote to show, so the row gets its name and line only.
        if (row->price > 0) {
            const VCColor changeColour = FuturesSignColour(row->change);
            const VCColor spreadColour = FuturesSignColour(row->spread);
            FuturesDrawLabel(m_priceLabel, row->priceText, &changeColour, offset);
            FuturesDrawLabel(m_volumeLabel, row->volumeText, nullptr, offset);
            // The template names do not match the fields one to one: the Diff pair shows the
            // spread and its ratio, the Spread pair the change and its percentage.
            FuturesDrawLabel(m_diffLabel, row->spreadText, &spreadColour, offset);
            FuturesDrawLabel(m_diffRateLabel, row->spreadRatioText, &spreadColour, offset);
            FuturesDrawLabel(m_spreadLabel, row->changeText, &changeColour, offset);
            FuturesDrawLabel(m_spreadRateLabel, row->changePercentText, &changeColour, offset);
        }
        DrawControlAt(m_linePanel, 0, offset);
    }
}

void FuturesUI::OnBackButton(VisualComponent*)
{
    // Sent as a message so that the button and any other source of Back take the same path through
    // OnMessage.
    SendMessage(UIMessageId::Back, 0, 0);
}

void FuturesUI::Update(float seconds)
{
    CustomUI::Update(seconds);
    for (auto& row : m_rows) {
        // An empty id marks a row that still needs a subscription. Besides new rows, these are the
        // ones whose ids OnMessage cleared after a feed error or the daily reset.
        if (!row->subscriptionId.empty())
            continue;
        std::string id;
        // The result and the id are tested separately: true fills the row from the feed record at
        // once, while a non-empty id marks it as subscribed. A row that gets no id is tried again
        // next frame.
        if (LumenfallFutureStomp::PoolSubscribe(row->subscriptionKey, row->destination, id, m_feeds))
            row->UpdateFromFeed();
        if (!id.empty()) {
            // One new subscription per frame.
            row->subscriptionId = id;
            break;
        }
    }
    // Zero means that no re-sort is waiting. The feed handler starts the countdown, and the sort
    // runs once when it ends.
    if (m_sortTimer > 0) {
        m_sortTimer -= seconds;
        if (m_sortTimer <= 0) {
            m_sortTimer = 0;
            SortRows();
        }
    }
}

void FuturesUI::OnMessage(UIMessage& message, bool& handled)
{
    // A hidden page ignores every message, and the base class does not see them either. OnShow
    // loads everything again.
    if (!IsVisible())
        return;
    switch (message.id) {
    case UIMessageId::Back:
        if (MainFrameUI* frame = MainFrameUI::Instance())
            frame->SetPageByIndex(0);
        handled = true;
        // Returns at once, so the base class does not handle Back a second time.
        return;
    case FeedMessage::kFutureQuote: {
        const std::string& id = message.Text();
        for (auto& row : m_rows)
            if (!id.empty() && row->subscriptionId == id) {
                row->UpdateFromFeed();
                break;
            }
        // A running countdown is not restarted, so a steady stream of quotes cannot put the sort
        // off. Updates at 0 and 0.3 seconds lead to one sort at about 0.5.
        if (!(m_sortTimer > 0))
            m_sortTimer = kSortDelay;
        break;
    }
    case FeedMessage::kFutureError:
    case UIMessageId::DailyReset:
        // Update then subscribes the rows again, one per frame, while their last values stay on
        // screen.
        for (auto& row : m_rows)
            row->subscriptionId.clear();
        break;
    case GameCenter::kStockFuturesMatchMessage:
        // An expired token leaves the list empty and asks for a new one; the kDataTokenMessage
        // case then repeats the request. A good reply is used only while there are no rows, so a
        // second one in the same showing changes nothing.
        if (message.p1 == kExpiredToken) {
            m_awaitingToken = true;
            if (GameCenter* center = CurrentCenter())
                center->RequestDataToken(true, kClassName);
        } else if (message.p1 == GameCenter::ResultOk && m_rows.empty()) {
            // The texts must be loaded first, because BuildRows fills each row from them.
            LoadReplyTexts();
            BuildRows();
            // A press of the sorted column's button on an unsorted list:
            // largest first.
            m_sortDirection = Unsorted;
            // The column is used as an array index just below, so it has to be in range.
            if (m_sortColumn < 0 || m_sortColumn >= kSortColumns)
                m_sortColumn = SortVolume;
            if (m_sortButtons[m_sortColumn])
                OnSortButton(m_sortButtons[m_sortColumn]);
            else {
                // Without a button in the layout the list is still sorted largest first, just with
                // no arrow.
                m_sortDirection = Descending;
                SortRows();
            }
        }
        break;
    case GameCenter::kDataTokenMessage:
        // A 401 left the list unloaded: ask again with the new token while
        // the list is still empty.
        if (message.p1 == GameCenter::ResultOk && m_awaitingToken && m_rows.empty()) {
            // Cleared before asking, so that further token messages do not repeat the request.
            // Another 401 sets it again.
            m_awaitingToken = false;
            const std::vector<std::string> codes = CommodityCodes();
            if (GameCenter* center = CurrentCenter(); center && !codes.empty())
                center->RequestStockFuturesMatch(codes, false, kClassName);
        }
        break;
    default: break;
    }
    // Every message except Back also reaches the base class, including those handled above.
    CustomUI::OnMessage(message, handled);
}
