/*
 * Turns topic messages, stock-table records, strategy ids and match records into the texts,
 * figures and marks that a stock row keeps. The long/short message sets attackValue, which decides
 * that message's icon and side and is later tested by SetPowerKind, so a power code is judged
 * against the last message applied. Setters of shown values request a redraw, several of them only
 * when a value really changed. Bond match records take a separate path: they are read as XML into
 * a temporary quote, and the price or a dash ends up in the bond's last-close text.
 */
#include "screens/stocklist/MyStockInfo.h"

#include "datacenter/GameCenter.h"
#include "engine/documents/DataNode.h"
#include "engine/documents/JsonParser.h"
#include "engine/tables/StockPreset.h"
#include "engine/tables/StringPreset.h"
#include "engine/core/CheckedNumber.h"
#include "engine/text/TextParse.h"
#include "engine/text/WholeNumber.h"
#include "globalfunc/TaiwanTime.h"
#include "globalfunc/TextHelpers.h"
#include "graphics/display/Redraw.h"
#include "net/LumenfallStock.h"
#include "screens/frame/MainFrameUI.h"

#include <cmath>
#include <tuple>

namespace {

constexpr int32_t kTextInteger = 16;
constexpr int32_t kTextPerCaption = 2391;

// The feed wraps a long/short content in {"content":"..."}.
constexpr const char* kContentPrefix = "{\"content\":\"";
// Must equal the length of kContentPrefix, since it is both the number of characters compared and
// the number cut off.
constexpr size_t kContentPrefixLength = 12;
constexpr size_t kShortestContent = 12;
// One stock's signal content: a dozen figures and its "types", a few dozen
// signal types at most, each an id and a name.
constexpr size_t kSignalTypes = 64;
constexpr size_t kSignalTypeCells = 4;
// A "datetime" of the closing minute: its volume estimate is not shown.
constexpr size_t kMinuteStampLength = 12;
constexpr const char* kClosingMinute = "1330";

constexpr const char* kLongTypeIds = "101,102,103,104,105";
constexpr const char* kShortTypeIds = "201,202,203,204,205,206";

constexpr int32_t kPowerLong = 901;
constexpr int32_t kPowerShort = 902;
// Long/short match strategies: a first pair, and a second pair asked only
// when the first gave no side.
constexpr int32_t kMatchLong = 903, kMatchShort = 904;
constexpr int32_t kMatchLongLater = 905, kMatchShortLater = 906;

std::string ChildText(DataNode& node, const char* name, bool& present)
{
    // A missing child and an empty one both give an empty text; `present` tells them apart.
    DataNode* child = node.FindChild(name);
    present = child != nullptr;
    return child ? child->value : std::string();
}

// A figure of the signal shown as the server wrote it when it begins with a
// figure, as its value is read ("3.5x" is 3.5); a text that begins with no
// figure (NaN, an infinity, 1e308) shows as the dash.
std::string FigureText(const std::string& text)
{
    if (text.empty())
        return text;
    // When every character fits, find_first_not_of gives npos and substr takes the whole text.
    // "NaN" gives 0, so an empty piece is tested.
    const size_t end = text.find_first_not_of("0123456789+-.eE");
    if (ReadWholeNumber(std::string_view(text).substr(0, end)))
        return text;
    return kNoNumberText;
}

// The attack test of a mark: no threshold (0 or below) or an attack at least
// as strong.
bool PassesThreshold(float threshold, float attack) { return threshold <= 0 || attack >= threshold; }

// A signal topic's text: the list redraws when it changed or is the first,
// and the row keeps the number it starts with.
template <typename Number>
void TakeSignalText(const std::string& text, std::string& kept, Number& value, bool& received,
                    std::string (*parse)(const std::string&, Number&))
{
    // Compare before `kept` is overwritten. The `received` test makes a first message that is
    // empty, and so equals the empty kept text, still mark a redraw.
    if (text != kept || !received)
        MarkRedraw();
    kept = text;
    value = 0;
    parse(text, value);
    received = true;
}

} // namespace

void MyStockInfo::Reset(bool placeholder)
{
    StockInfo::Reset(placeholder);
    // As the received flags and kept texts stay, a repeated last message that equals the kept text
    // marks no redraw in TakeSignalText.
    longShortSubscription.clear();
    scoringSubscription.clear();
    kamaSubscription.clear();
}

void MyStockInfo::SetSignalText(const std::string& text)
{
    TakeSignalText(text, signalText, signalValue, kamaReceived, &ParseFloatPrefix);
}

void MyStockInfo::SetSecondSignalText(const std::string& text)
{
    TakeSignalText(text, secondSignalText, secondSignalValue, scoringReceived, &ParseIntPrefix);
}

void MyStockInfo::ApplySignalContent(const std::string& text)
{
    GameCenter* center = MainFrameUI::DataCenter();
    // Without a data center both thresholds are 0, which PassesThreshold takes as no threshold.
    ApplySignalContent(text, center ? center->upMultiple : 0, center ? center->downMultiple : 0);
}

void MyStockInfo::ApplySignalContent(const std::string& text, float up, float down)
{
    // Stands before the first change so that it knows the old values; a newly shown field that
    // this method sets has to join the tuple.
    RedrawWhenChanged redraw([this] {
        return std::make_tuple(attackText, attackValue, signalVolumeText, signalVolumeValue, star, dollar, iconKind,
                               signalSide, longShortReceived);
    });
    if (text.size() < kShortestContent)
        return;
    // Only a text that starts with the wrapper is wrapped: the same
    // characters inside a content are part of it.
    std::string content = text;
    if (text.compare(0, kContentPrefixLength, kContentPrefix) == 0)
        content = text.substr(kContentPrefixLength, text.size() - kContentPrefixLength - 1);
    DataNode root;
    if (ParseCappedJson(content, root, JsonNodeCap(kSignalTypes, kSignalTypeCells))) {
        bool present = false;
        // Settled before the icon and types are judged, because both compare attackValue with the
        // thresholds. A message without "attack_m" counts as an attack of 0 and passes only where
        // no threshold is set.
        attackValue = 0;
        signalVolumeValue = 0;
        std::string value = ChildText(root, "attack_m", present);
        if (present) {
            attackText = FigureText(value);
            ParseFloatPrefix(value, attackValue);
        }
        value = ChildText(root, "volume_p", present);
        if (present) {
            signalVolumeText = FigureText(value);
            ParseFloatPrefix(value, signalVolumeValue);
            bool stamped = false;
            const std::string stamp = ChildText(root, "datetime", stamped);
            // A 12-character stamp ending in 1330 clears only the text; signalVolumeValue keeps
            // the parsed figure.
            if (stamp.size() == kMinuteStampLength && stamp.compare(kMinuteStampLength - 4, 4, kClosingMinute) == 0)
                signalVolumeText.clear();
        }
        value = ChildText(root, "star", present);
        if (present)
            ParseIntPrefix(value, star);
        value = ChildText(root, "dollar", present);
        if (present)
            ParseIntPrefix(value, dollar);

        iconKind = 0;
        signalSide = 0;
        value = ChildText(root, "icon", present);
        // The icon compares with the threshold's whole part, the types below with the full one.
        // With `up` 2.7 and an attack of 2.1 the icon shows (2.1 >= 2), but a long type sets no
        // side (2.1 < 2.7). A threshold of 0.5 becomes 0, so the icon then has none.
        if (value == "1" && PassesThreshold(std::trunc(up), attackValue))
            iconKind = 1;
        else if (value == "2" && PassesThreshold(std::trunc(down), attackValue))
            iconKind = 2;
        // The last type that passes decides: 101 followed by 201, both strong enough, leaves side
        // 1.
        for (DataNode* type = root.FindChild("types"); type; type = root.NextChild()) {
            DataNode* id = type->FindChild("id");
            if (!id)
                continue;
            if (CommaListHasId(kLongTypeIds, id->value) && PassesThreshold(up, attackValue))
                signalSide = 2;
            if (CommaListHasId(kShortTypeIds, id->value) && PassesThreshold(down, attackValue))
                signalSide = 1;
        }
    }
    // Reached even when the content did not parse; only a text below the shortest length leaves
    // the flag as it was.
    longShortReceived = true;
}

void MyStockInfo::SetPowerKind(int32_t code, float up, float down)
{
    // A code that is neither of the two, or an attack below its threshold, leaves powerKind
    // unchanged rather than clearing it.
    RedrawWhenChanged redraw([this] { return powerKind; });
    if (code == kPowerLong && PassesThreshold(up, attackValue))
        powerKind = 1;
    else if (code == kPowerShort && PassesThreshold(down, attackValue))
        powerKind = 2;
}

void MyStockInfo::SetMatchSide(const std::string& strategyIds)
{
    RedrawWhenChanged redraw([this] { return matchSide; });
    auto contains = [&](int32_t id) { return CommaListHasId(strategyIds, GetText(kTextInteger, id)); };
    // The short test comes second and so wins when both ids are present: "903,904" gives 2. For a
    // row still at 0, "905" gets past the first pair and gives 1.
    if (contains(kMatchLong))
        matchSide = 1;
    if (contains(kMatchShort))
        matchSide = 2;
    if (matchSide > 0)
        return;
    if (contains(kMatchLongLater))
        matchSide = 1;
    if (contains(kMatchShortLater))
        matchSide = 2;
}

void MyStockInfo::TakeStockFlags(const StockPreset& stock)
{
    // The same letter means different things in different strings: "f" is futures in marketLetters
    // but full delivery in stateLetters, and "b" is forbidden day trading or convertible bonds.
    // Keep the strings apart.
    marketLetters.clear();
    dayTradeLetters.clear();
    stateLetters.clear();
    hasFutures = !stock.CommodityCode.empty();
    if (hasFutures)
        marketLetters += "f";
    if (stock.Class == "OTC")
        marketLetters += "o";
    if (stock.DayTradingForbidden > 0)
        dayTradeLetters += "b";
    if (stock.StopTrading > 0)
        stateLetters += "s";
    if (stock.InAttention > 0)
        stateLetters += "a";
    if (stock.FullDelivery > 0)
        stateLetters += "f";
    // Split and disposal share one "c", added once even when both apply.
    if (stock.InSplit > 0 || stock.InDisposal > 0)
        stateLetters += "c";
    if (!stock.ConvertibleBonds.empty()) {
        stateLetters += "b";
        bondCodes = stock.ConvertibleBonds;
        bondReceiveDate = stock.CB_ReceiveDate;
    }
}

void MyStockInfo::SetEpsPer(float eps, float per, bool always)
{
    MarkRedraw();
    epsValue = eps;
    epsText.clear();
    // Only an exact 0 is left without text, so a negative EPS is still written. The value itself
    // is stored either way.
    if (always || eps != 0)
        epsText = "EPS " + GetText(stocklist::kNumberText, double(eps));
    perValue = per;
    perText.clear();
    if (always || per != 0)
        perText = GetText(kTextPerCaption) + " " + GetText(stocklist::kNumberText, double(per));
}

bool stocklist::ReadMatchRecord(const std::string& text, DataNode& node, LumenfallStock& quote)
{
    size_t position = 0;
    if (!node.ParseXml(text, position))
        return false;
    quote.ParseDetails(node, false);
    return true;
}

void MyStockInfo::BondEntry::ApplyMatch(const std::string& text)
{
    DataNode node;
    LumenfallStock quote;
    if (!stocklist::ReadMatchRecord(text, node, quote) || quote.IsEmpty())
        return;
    // ParseMatch fills all of these at once; only the price is used afterwards.
    double price = 0, value = 0, bid = 0, ask = 0;
    int32_t volume = 0, total = 0;
    std::string time;
    quote.ParseMatch(price, volume, total, value, time, bid, ask);
    // Written first as the default; the session checks below either keep it or replace it with a
    // dash.
    lastCloseText = price <= 0 ? std::string("-") : GetText(stocklist::kNumberText, price);
    if (quote.TradingSession() != LumenfallStock::kClosedSession)
        return;
    tm now {};
    GetTaiwanNow(now);
    // In the continuous session the price stays only if the quote trades today and is outside its
    // pre-open and pre-close windows. The pre-open period and the closing auction keep it as well,
    // while the opening auction, when neither of those applies, shows a dash.
    if (IsContinuousSession(now)) {
        if (!(quote.TradingToday() && !quote.InPreOpenWindow() && !quote.InPreCloseWindow()))
            lastCloseText = "-";
    } else if (!IsPreOpenPeriod(now) && !IsClosingAuction(now)) {
        if (IsOpeningAuction(now) || price <= 0)
            lastCloseText = "-";
    }
}
