// The Plen induction screen's signal list: the six source lists filled from
// the partner feed's topics, the main frame's alerts and the data center's
// energy-surge records, and the merged, filtered list that is shown.
#include "screens/pleninduction/AnalysePlenInductionUI.h"

#include "datacenter/GameCenter.h"
#include "datacenter/records/StockRecords.h"
#include "engine/documents/DataNode.h"
#include "engine/documents/JsonParser.h"
#include "engine/tables/StringPreset.h"
#include "engine/text/TextAppend.h"
#include "engine/text/TextParse.h"
#include "graphics/controls/VCColor.h"
#include "graphics/controls/VCLabel.h"
#include "graphics/controls/VCScrollBar.h"
#include "screens/frame/MainFrameUI.h"
#include "screens/induction/InductionRecords.h"
#include "screens/stocklist/BrowseText.h"
#include "screens/stocklist/FivePricePanel.h"
#include "ui/ControlBinding.h"

#include <algorithm>
#include <cstdio>

namespace {

// "YYYY-MM-DD hh:mm:ss": the date's pieces and the clock.
constexpr size_t kPlenTimeLength = 19;
// Ten date characters and one separator come before the clock, so it starts at 11. Its eight
// characters end at 19, the shortest text PlenCutTime accepts.
constexpr size_t kPlenClockAt = 11;
constexpr size_t kPlenClockLength = 8;
constexpr int32_t kPlenNumberText = 9;
constexpr int32_t kPlenClockSuffixText = 78;
// Row names: turnover kama long and short, infantry long and short, energy
// surge, VE1, VE2.
constexpr int32_t kPlenKamaLongName = 6303, kPlenKamaShortName = 6363;
// Each name is a text id. PlenRowName turns it into the caption by taking the first non-empty
// piece of the text.
constexpr int32_t kPlenInfantryLongName = 6306, kPlenInfantryShortName = 6366;
constexpr int32_t kPlenEnergyName = 6309, kPlenVe1Name = 6312, kPlenVe2Name = 6315;
// A day's signals of one stock are a few dozen rows, at most one a minute,
// each a time, type, price and spreads.
constexpr size_t kPlenSignalCells = 8;
// Texts taken from the feed into a row.
constexpr size_t kPlenFieldBytes = 63;
// Text colours, red in the lowest byte.
constexpr uint32_t kPlenFlatColour = 0xffffff;
constexpr uint32_t kPlenUpColour = 0x3b3be1;
constexpr uint32_t kPlenDownColour = 0x31a931;
// Signal filter: the units digit chooses the list, ten and above the short side.
constexpr int32_t kPlenFilterLists = 10;
// Filters from here up choose short signals. It equals the divisor that isolates the list digit,
// so 2 and 12 name the same list on opposite sides.
constexpr int32_t kPlenShortFilters = 10;

// The values are the units digits of signalFilter and also, less one, the positions in the `lists`
// array of RebuildShownPoints. Both must keep the same order.
enum PlenFilterList : int32_t { kFilterKama = 1, kFilterInfantry, kFilterPool, kFilterEnergy, kFilterVe1, kFilterVe2 };

// Zero gives the flat colour, and so does a value that is not a number, since both comparisons
// then fail.
uint32_t PlenSignColour(float value)
{
    return value > 0 ? kPlenUpColour : value < 0 ? kPlenDownColour : kPlenFlatColour;
}

// `found` tells a missing member from one that is present but empty, which the returned string
// alone cannot do. It is written on every call, so one flag can serve several lookups in a row.
std::string PlenMember(DataNode& entry, const char* name, bool& found)
{
    DataNode* child = entry.FindChild(name);
    found = child != nullptr;
    return child ? browsetext::Bounded(child->value, kPlenFieldBytes) : std::string();
}

// The row's date and clock cut from a feed time text by position; a text too
// short to hold both leaves them empty.
void PlenCutTime(const std::string& text, PlenTradePoint& point)
{
    if (text.size() < kPlenTimeLength) {
        point.date.clear();
        point.time.clear();
        return;
    }
    // The suffix is the same for each row, so it does not disturb the text comparison by which
    // rows are sorted.
    point.time = text.substr(kPlenClockAt, kPlenClockLength) + GetText(kPlenClockSuffixText);
    // Only positions count here: characters 0 to 3, 5 to 6 and 8 to 9 are joined with slashes,
    // whatever separators the feed used. Rows are matched with chart bars by this exact form.
    point.date = text.substr(0, 4) + "/" + text.substr(5, 2) + "/" + text.substr(8, 2);
}

// The first non-empty comma piece of a display text.
std::string PlenRowName(int32_t textId)
{
    const std::string text = GetText(textId);
    size_t start = 0;
    // For ",,Kama,Long" the pieces at 0 and 1 are empty and the one from 2 to 6 is returned,
    // "Kama". The test allows start to equal the size, so a text ending in a comma still ends the
    // loop properly, with an empty result if no piece was found.
    while (start <= text.size()) {
        size_t end = text.find(',', start);
        if (end == std::string::npos)
            end = text.size();
        if (end > start)
            return text.substr(start, end - start);
        start = end + 1;
    }
    return std::string();
}

// Builds the row shown while a list's topic is still silent. Direction and name come from the
// caller, because they belong to the list the alert was looked up in and not to the alert's own
// fields read here.
PlenTradePoint PlenPointFromAlert(const AlertRow& alert, int32_t category, const char* direction,
                                  const std::string& name)
{
    PlenTradePoint point;
    point.category = category;
    PlenCutTime(alert.time, point);
    point.price = GetText(kPlenNumberText, double(alert.price));
    point.change = GetText(kPlenNumberText, double(alert.spread)) + "(" +
                   GetText(kPlenNumberText, double(alert.spreadRate)) + "%)";
    point.color = PlenSignColour(alert.spread);
    point.direction = direction;
    point.name = name;
    return point;
}

// An energy-surge row: numbers with two decimals, a rise written with its sign.
PlenTradePoint PlenEnergyPoint(const std::string& time, float price, float spread, float rate)
{
    // One buffer serves price and change in turn. Each text is copied into the point before the
    // next snprintf overwrites it, and an overlong number is cut at the buffer's end.
    char text[64];
    PlenTradePoint point;
    point.category = AnalysePlenInductionUI::kEnergySurgeCategory;
    PlenCutTime(time, point);
    point.name = PlenRowName(kPlenEnergyName);
    std::snprintf(text, sizeof text, "%.02f", double(price));
    point.price = text;
    // A spread of 1.5 with a rate of 2.25 gives "+1.50(+2.25%)". A fall needs no added sign, as
    // the number brings its own: "-1.50(-2.25%)". Zero gives "0.00(0.00%)".
    if (spread > 0)
        std::snprintf(text, sizeof text, "+%.02f(+%.02f%%)", double(spread), double(rate));
    else
        std::snprintf(text, sizeof text, "%.02f(%.02f%%)", double(spread), double(rate));
    point.change = text;
    point.color = PlenSignColour(spread);
    point.direction = "l";
    return point;
}

// The node cap is worked out from the minutes of a day and the cells of one row. If the feed's
// rows gain members, kPlenSignalCells has to follow.
bool PlenParseBody(const std::string& body, DataNode& root)
{
    return ParseCappedJson(body, root, JsonNodeCap(GameCenter::kDayMinutes, kPlenSignalCells));
}

// The rows of one topic body, each given the list's category, name and
// direction (an empty `direction` keeps the entry's own "type").
void PlenAppendTopicRows(const std::string& body, int32_t category, const std::string& name,
                         const std::string& direction, std::vector<PlenTradePoint>& out)
{
    DataNode root;
    // An empty body or a failed parse leaves `out` as it was, so rows gathered from earlier inputs
    // survive.
    if (body.empty() || !PlenParseBody(body, root))
        return;
    for (DataNode* entry = root.FindChild("stocks"); entry; entry = root.NextChild()) {
        PlenTradePoint point;
        point.category = category;
        AnalysePlenInductionUI::ParseTradePoint(point, *entry);
        // This must come after ParseTradePoint, which writes the entry's own "type" into
        // direction. A list with a fixed side overrides that here, while pool history passes an
        // empty direction and keeps the entry's.
        if (!direction.empty()) {
            point.name = name;
            point.direction = direction;
        }
        out.push_back(std::move(point));
    }
}

// The pool-history marker: one "l" more for each long signal, the short
// signal's first letter added for each other one.
void PlenMarkPoolRow(PlenTradePoint& point, std::string& longMarks, std::string& shortMarks)
{
    if (!point.direction.empty() && point.direction[0] == 'l') {
        longMarks += 'l';
        point.name = longMarks;
    } else {
        if (!point.direction.empty())
            shortMarks += point.direction[0];
        point.name = shortMarks;
    }
}

} // namespace

// Date and clock have fixed widths, so comparing the joined texts as strings also compares them in
// time. Rows with no readable time are empty and sort last. At equal times the higher category
// goes first.
bool AnalysePlenInductionUI::ComparePointsNewestFirst(const PlenTradePoint& a, const PlenTradePoint& b)
{
    const int order = (a.date + a.time).compare(b.date + b.time);
    return order != 0 ? order > 0 : a.category > b.category;
}

// The exact reverse of the newest-first order, ties included. Pool history needs it to count
// markers forward in time before the rows are turned round for display.
bool AnalysePlenInductionUI::ComparePointsOldestFirst(const PlenTradePoint& a, const PlenTradePoint& b)
{
    const int order = (a.date + a.time).compare(b.date + b.time);
    return order != 0 ? order < 0 : a.category < b.category;
}

// Fills a row from one feed entry. A missing time, price or type leaves that field untouched,
// whereas change and colour are written in every case.
void AnalysePlenInductionUI::ParseTradePoint(PlenTradePoint& point, DataNode& entry)
{
    bool found = false;
    const std::string time = PlenMember(entry, "time", found);
    if (found)
        PlenCutTime(time, point);
    // `found` is tested after the initialiser has run, so it speaks for this lookup and not for
    // the one before.
    if (std::string price = PlenMember(entry, "price", found); found)
        point.price = std::move(price);
    if (std::string type = PlenMember(entry, "type", found); found)
        point.direction = std::move(type);
    const std::string spread = PlenMember(entry, "pxSpread", found);
    const std::string rate = PlenMember(entry, "pxSpreadRate", found);
    point.change = spread + "(" + rate + ")";
    // The colour follows the number at the start of the spread text. The value starts at 0, so a
    // missing or unreadable spread ends in the flat colour.
    float value = 0;
    ParseFloatPrefix(spread, value);
    point.color = PlenSignColour(value);
}

// The topic-or-alert lists: each input's topic rows, or its alert while the
// topic has said nothing yet.
void AnalysePlenInductionUI::FillTopicOrAlert(std::vector<PlenTradePoint>& list, int32_t category,
                                             const TopicInput* inputs, size_t count)
{
    // The rows are collected aside and moved in at the end, so the new list replaces the old one
    // as a whole and a repeated call does not add duplicates.
    std::vector<PlenTradePoint> rows;
    MainFrameUI* frame = MainFrameUI::Instance();
    const std::string code = CurrentCode();
    for (size_t i = 0; i < count; ++i) {
        const TopicInput& input = inputs[i];
        const std::string name = PlenRowName(input.nameText);
        const std::string& body = topics[size_t(input.slot)].body;
        // The choice is made per input: the long topic may have spoken while the short one still
        // shows its alert. Any non-empty body shuts the alert out, even one that yields no rows.
        if (!body.empty()) {
            PlenAppendTopicRows(body, category, name, input.direction, rows);
        } else if (frame && !code.empty()) {
            if (const AlertRow* alert = (frame->*input.alert)(code))
                rows.push_back(PlenPointFromAlert(*alert, category, input.direction, name));
        }
    }
    list = std::move(rows);
}

// The long and short inputs go into one list under one category. The "l" or "s" given to each is
// what the side filter later compares.
void AnalysePlenInductionUI::FillTurnoverKamaPoints()
{
    const TopicInput inputs[] = { { kKamaLongSlot, "l", kPlenKamaLongName, &MainFrameUI::FindAlertByCode3 },
                                  { kKamaShortSlot, "s", kPlenKamaShortName, &MainFrameUI::FindAlertByCode4 } };
    FillTopicOrAlert(turnoverKamaPoints, kTurnoverKamaCategory, inputs, std::size(inputs));
    RebuildShownPoints();
}

void AnalysePlenInductionUI::FillInfantryPoints()
{
    const TopicInput inputs[] = { { kInfantryLongSlot, "l", kPlenInfantryLongName, &MainFrameUI::FindAlertByCode },
                                  { kInfantryShortSlot, "s", kPlenInfantryShortName, &MainFrameUI::FindAlertByCode2 } };
    FillTopicOrAlert(infantryPoints, kInfantryCategory, inputs, std::size(inputs));
    RebuildShownPoints();
}

void AnalysePlenInductionUI::FillVePoints()
{
    // Both lists share a category, so ties between them are not settled by it. They stay separate
    // lists because the filter can choose either one alone.
    const TopicInput ve1[] = { { kVe1Slot, "l", kPlenVe1Name, &MainFrameUI::FindAlertByCode6 } };
    const TopicInput ve2[] = { { kVe2Slot, "l", kPlenVe2Name, &MainFrameUI::FindAlertByCode7 } };
    FillTopicOrAlert(ve1Points, kVeCategory, ve1, std::size(ve1));
    FillTopicOrAlert(ve2Points, kVeCategory, ve2, std::size(ve2));
    RebuildShownPoints();
}

void AnalysePlenInductionUI::FillPoolHistoryPoints()
{
    poolHistoryPoints.clear();
    std::string longMarks, shortMarks;
    // The watched entry holds today's signals; the topics the days before.
    MainFrameUI* frame = MainFrameUI::Instance();
    const std::string code = CurrentCode();
    const LongShortWarning* watched = frame && !code.empty() ? frame->FindWatchedCode(code) : nullptr;
    // The watched entry keeps parallel lists and `times` sets the number of rows. Each other list
    // is tested for length by itself, so a shorter one leaves its field empty, or the colour flat,
    // without losing the row.
    if (watched) {
        for (size_t i = 0; i < watched->times.size(); ++i) {
            PlenTradePoint point;
            point.category = kPoolHistoryCategory;
            PlenCutTime(watched->times[i], point);
            if (i < watched->prices.size())
                AppendFloatField(point.price, watched->prices[i]);
            if (i < watched->spreadTexts.size())
                point.change = browsetext::Bounded(watched->spreadTexts[i], kPlenFieldBytes);
            point.color = PlenSignColour(i < watched->spreads.size() ? watched->spreads[i] : 0.0f);
            if (i < watched->types.size())
                point.direction = browsetext::Bounded(watched->types[i], kPlenFieldBytes);
            PlenMarkPoolRow(point, longMarks, shortMarks);
            poolHistoryPoints.push_back(std::move(point));
        }
        // The markers were given above in the entry's own order. Sorting now only moves finished
        // rows and brings the newest date to the front for the next step.
        std::sort(poolHistoryPoints.begin(), poolHistoryPoints.end(), ComparePointsNewestFirst);
    }
    // Stays empty when there is no watched row, and then no topic row is dropped below.
    const std::string newestDate = poolHistoryPoints.empty() ? std::string() : poolHistoryPoints.front().date;

    std::vector<PlenTradePoint> earlier;
    // Rows of both topics are put together first, because the duplicate check, the marker count
    // and the sorting must see them as one list.
    for (int32_t slot : { kPoolHistorySlot, kPoolEmptySlot })
        PlenAppendTopicRows(topics[size_t(slot)].body, kPoolHistoryCategory, std::string(), std::string(), earlier);
    if (!newestDate.empty())
        earlier.erase(std::remove_if(earlier.begin(), earlier.end(),
                                     [&](const PlenTradePoint& p) { return p.date == newestDate; }),
                      earlier.end());
    // Markers count each day's signals in time order from the day's first.
    std::stable_sort(earlier.begin(), earlier.end(), ComparePointsOldestFirst);
    // The marks still hold the watched rows' counts here, so they are cleared at index 0 as well
    // as at each change of date. Two long signals on one day and one on the next give "l", "ll",
    // "l".
    for (size_t i = 0; i < earlier.size(); ++i) {
        if (i == 0 || earlier[i].date != earlier[i - 1].date) {
            longMarks.clear();
            shortMarks.clear();
        }
        PlenMarkPoolRow(earlier[i], longMarks, shortMarks);
    }
    std::stable_sort(earlier.begin(), earlier.end(), ComparePointsNewestFirst);
    // The watched rows stay in front. RebuildShownPoints sorts all chosen rows again, so this
    // order matters only inside poolHistoryPoints.
    poolHistoryPoints.insert(poolHistoryPoints.end(), std::make_move_iterator(earlier.begin()),
                             std::make_move_iterator(earlier.end()));
    RebuildShownPoints();
}

void AnalysePlenInductionUI::FillEnergySurgePoints()
{
    // Without a center or a code the list simply stays empty. The shown list is rebuilt even so,
    // which removes the rows of the stock shown before.
    energySurgePoints.clear();
    const std::string code = CurrentCode();
    if (GameCenter* center = CurrentCenter(); center && !code.empty()) {
        const RecordList<GameCenter::EnergySurgeLog>& list = center->energySurgeLogs;
        // The count is read again at each step; a record gone meanwhile is skipped.
        for (size_t i = 0; i < induction_records::CountFor(list, code); ++i)
            if (RefPtr<GameCenter::EnergySurgeLog> record = list.At(i))
                energySurgePoints.push_back(
                    PlenEnergyPoint(record->triggerTime, record->triggerPrice, record->pxSpread, record->pxSpreadRate));
    }
    // Today's alert comes first unless its day is listed already (dates
    // compared in the rows' form).
    MainFrameUI* frame = MainFrameUI::Instance();
    if (const AlertRow* alert = frame && !code.empty() ? frame->FindAlertByCode5(code) : nullptr) {
        // The alert is turned into a row before the check, since its raw time text could not be
        // compared with the dates already cut into the rows.
        PlenTradePoint point = PlenEnergyPoint(alert->time, alert->price, alert->spread, alert->spreadRate);
        const bool listed = std::any_of(energySurgePoints.begin(), energySurgePoints.end(),
                                        [&](const PlenTradePoint& p) { return p.date == point.date; });
        if (!listed)
            energySurgePoints.insert(energySurgePoints.begin(), std::move(point));
    }
    RebuildShownPoints();
}

// Each Fill method ends here, so the shown list, the bar marks and the row layout change together.
// Filter 0 takes all lists; 3 takes long pool signals; 12 takes short infantry signals, as 12 % 10
// is 2 and 12 is not below 10.
void AnalysePlenInductionUI::RebuildShownPoints()
{
    shownPoints.clear();
    const char side = signalFilter <= 0 ? '\0' : signalFilter < kPlenShortFilters ? 'l' : 's';
    const int32_t chosen = signalFilter % kPlenFilterLists;
    const std::vector<PlenTradePoint>* lists[] = { &turnoverKamaPoints, &infantryPoints, &poolHistoryPoints,
                                                   &energySurgePoints,  &ve1Points,      &ve2Points };
    for (int32_t k = kFilterKama; k <= kFilterVe2; ++k) {
        // A units digit that names no list matches nothing here, and the shown list stays empty.
        if (signalFilter != 0 && chosen != k)
            continue;
        for (const PlenTradePoint& point : *lists[k - 1]) {
            bool take = true;
            // Kama and infantry rows need a direction of exactly one letter, while pool history
            // looks only at the first letter of a longer type. Energy surge, VE1 and VE2 have no
            // short side, so 4 and 14 both show every energy row.
            if (side && k <= kFilterInfantry)
                take = point.direction.size() == 1 && point.direction[0] == side;
            else if (side && k == kFilterPool)
                take = !point.direction.empty() && point.direction[0] == side;
            if (take)
                shownPoints.push_back(point);
        }
    }
    // The layout marks the rows that start a date.
    std::sort(shownPoints.begin(), shownPoints.end(), ComparePointsNewestFirst);
    // Both calls read shownPoints, so they have to follow the filtering and sorting.
    MarkTradePointBars();
    LayoutShownPoints();
}

void AnalysePlenInductionUI::MarkTradePointBars()
{
    std::unordered_map<std::string, size_t> byDate;
    for (size_t i = 0; i < bars.size(); ++i) {
        // All bars are cleared first, so marks from the previous filter or stock do not remain on
        // bars that have no signal now.
        bars[i].longTradePoint = bars[i].shortTradePoint = false;
        // emplace keeps the first bar when two carry the same date, and the marks go to that one.
        byDate.emplace(bars[i].dateText2, i);
    }
    for (const PlenTradePoint& point : shownPoints) {
        // A signal whose date has no bar on the chart is passed over. One bar can receive both
        // marks, as each side has its own flag.
        auto it = byDate.find(point.date);
        if (it == byDate.end() || point.direction.empty())
            continue;
        if (point.direction[0] == 'l')
            bars[it->second].longTradePoint = true;
        else if (point.direction[0] == 's')
            bars[it->second].shortTradePoint = true;
    }
}

// Gives each row its place in list coordinates, from 0 at the top and before scrolling.
// PaintSignalList reads these fields, so this has to run again whenever the rows or the template
// height change.
void AnalysePlenInductionUI::LayoutShownPoints()
{
    const int32_t height = boardPanel ? boardPanel->Height : 0;
    int32_t y = 0;
    const std::string* previous = nullptr;
    for (PlenTradePoint& point : shownPoints) {
        point.rowTop = y;
        point.rowHeight = height;
        // The first row starts a date only if it has one, and later rows do so when the date
        // differs from the row above. `previous` points into shownPoints, which must not grow or
        // shrink during this loop.
        point.startsDate = previous ? point.date != *previous : !point.date.empty();
        previous = &point.date;
        y += height;
    }
    if (scrollBar1) {
        scrollBar1->Min = 0;
        // Ten rows of 40 in a list 300 high give a maximum of 100. It is never below 0, which the
        // clamp on the next line relies on, and a position left over from a longer list is pulled
        // back.
        scrollBar1->Max = std::max(0, y - (itemListPanel ? itemListPanel->Height : 0));
        scrollBar1->Position = std::clamp(scrollBar1->Position, 0, scrollBar1->Max);
    }
    ShowControl(noneLabel, shownPoints.empty() && itemListPanel && itemListPanel->Visible);
}

void AnalysePlenInductionUI::PaintSignalList(VisualComponent* panel)
{
    if (!panel || !boardPanel)
        return;
    // The row templates stand at the top of the list in the layout; a row is
    // drawn where it lies in the list area now, scrolled.
    const int32_t scrolled = scrollBar1 ? scrollBar1->Position : 0;
    // One label serves all rows, so the caption is set and drawn at once, before the next row
    // overwrites it. A missing control or one of another type makes the cast null and nothing is
    // drawn.
    auto stamp = [](VisualComponent* c, int32_t dy, const std::string& caption) {
        if (auto* label = dynamic_cast<VCLabel*>(c)) {
            label->Caption = caption;
            DrawTemplateAt(label, 0, dy);
        }
    };
    auto* price = dynamic_cast<VCLabel*>(priceLabel);
    auto* change = dynamic_cast<VCLabel*>(decLabel);
    for (const PlenTradePoint& point : shownPoints) {
        const int32_t b = point.rowTop - scrolled;
        // Rows wholly above or below the list area are skipped; a row that is partly visible is
        // still drawn.
        if (b >= panel->Height || b + point.rowHeight <= 0)
            continue;
        // This is the shift from the template's own place to the row's. With list and template
        // both at top 100, a row at 80 and a scroll of 50, b is 30 and so is dy.
        const int32_t dy = panel->Top + b - boardPanel->Top;
        if (point.startsDate && triggerPanel && triggerLabel) {
            // The date between two rules.
            const int32_t left = triggerPanel->Left, width = triggerPanel->Width;
            const int32_t right = left + width, after = triggerLabel->Left + triggerLabel->Width;
            // One panel draws both rules by changing its width. With the panel at 10, 300 wide,
            // and the label at 120, 80 wide, the left rule is 110 wide. The right one is 110 too,
            // shifted by 190 so that it starts at 200. The true width is put back afterwards, as
            // the next date row measures from it.
            triggerPanel->Width = std::max(0, triggerLabel->Left - left);
            DrawTemplateAt(triggerPanel, 0, dy);
            triggerPanel->Width = std::max(0, right - after);
            DrawTemplateAt(triggerPanel, after - left, dy);
            triggerPanel->Width = width;
            stamp(triggerLabel, dy, point.date);
        } else {
            DrawTemplateAt(linePanel, 0, dy);
        }
        if (auto* name = dynamic_cast<VCLabel*>(point.category == kPoolHistoryCategory ? scoutLabel : nameLabel)) {
            // Names differ in length from row to row, so the label is resized to its new caption
            // before it is drawn.
            name->Caption = point.name;
            name->AutoSizeToCaption();
            DrawTemplateAt(name, 0, dy);
        }
        DrawTemplateAt(messageLabel, 0, dy);
        DrawTemplateAt(stateLabel, 0, dy);
        stamp(timeLabel, dy, point.time);
        VCColor colour = UnpackColor(point.color);
        // The row colours leave their top byte at zero, so the opacity is set here and not taken
        // from the packed value.
        colour.a = 1;
        for (VCLabel* label : { price, change })
            if (label)
                label->Font.TextColor = colour;
        stamp(price, dy, point.price);
        stamp(change, dy, point.change);
    }
}

std::string AnalysePlenInductionUI::ReportedState() const
{
    // With 32-bit int and 64-bit size_t the text needs at most 144 characters and its terminator,
    // so it fits.
    char text[160];
    std::snprintf(text, sizeof text, "view=%d family=%d filter=%d signals=%zu bars=%zu shown=%d kind=%d",
                  int(viewMode), int(signalFamily), int(signalFilter), shownPoints.size(), bars.size(),
                  int(visibleBarCount), int(lowerIndicatorKind));
    return text;
}
