// The emerging board's time-share screen: the quote line of the minute
// under the cursor, the CDP pivot levels, the best five and the trades.
#include "screens/kline/AnalyseUnlistedChartUI.h"

#include "datacenter/GameCenter.h"
#include "datacenter/records/KBarRecords.h"
#include "engine/tables/StringPreset.h"
#include "engine/text/FormatText.h"
#include "engine/text/TextEncoding.h"
#include "graphics/controls/VCButton.h"
#include "graphics/controls/VCLabel.h"
#include "graphics/html/VCHTMLViewer.h"
#include "screens/kline/IntradayScreen.h"
#include "screens/pageframe/ViewPageframeUI.h"

#include <algorithm>

namespace {

constexpr int32_t kQuoteUpMark = 1;
constexpr int32_t kQuoteDownMark = 2;
constexpr int32_t kQuotePriceTag = 9;
constexpr int32_t kQuoteLineText = 124;
constexpr size_t kQuotePartBytes = 63; // each HTML part fits a 64-byte buffer
const char* const kQuoteRise = "#e13b3b";
const char* const kQuoteFall = "#31a931";
const char* const kQuoteFlat = "#ffffff";

// `text` cut to at most kQuotePartBytes without splitting a character.
std::string BoundedPart(std::string text)
{
    // Text that already fits comes back untouched; a longer one is measured from its start, one
    // whole character at a time.
    if (text.size() <= kQuotePartBytes)
        return text;
    size_t end = 0;
    while (end < text.size()) {
        // A reported length below 1 counts as one byte, so the loop moves on at each turn and ends
        // even on bytes that form no valid character.
        const int length = std::max(1, Utf8CharLengthAt(text, end));
        // The cut falls before the character that would pass the limit: with 62 bytes taken, a
        // three-byte character would make 65, so the result stays at 62.
        if (end + size_t(length) > kQuotePartBytes)
            break;
        end += size_t(length);
    }
    text.resize(end);
    return text;
}

const char* QuoteColour(double value, double reference)
{
    // Equal values, and a comparison with a value that is no number, fall through both tests to
    // the flat colour.
    return value > reference ? kQuoteRise : value < reference ? kQuoteFall : kQuoteFlat;
}

} // namespace

std::string AnalyseUnlistedChartUI::PricePart(float close, double refPrice)
{
    const float diff = close - float(refPrice);
    // A reference price of 0 gives 0 percent instead of a division by zero. With a close of 52.5
    // and a reference of 50 the difference is 2.5 and the percentage 5, shown as "52.50
    // +2.50(+5.00%)".
    const float pct = refPrice != 0 ? diff / float(refPrice) * 100 : 0;
    if (diff > 0)
        return BoundedPart(FormatTextArgs("<font color=\"%s\">%.02f +%.02f(+%.02f%%)%s</font> ", kQuoteRise,
                                          double(close), double(diff), double(pct), GetText(kQuoteUpMark)));
    // A fall needs no sign in the format, since %.02f writes the minus itself; an unchanged price
    // gets the flat colour and no mark.
    return BoundedPart(FormatTextArgs("<font color=\"%s\">%.02f %.02f(%.02f%%)%s</font> ",
                                      diff < 0 ? kQuoteFall : kQuoteFlat, double(close), double(diff), double(pct),
                                      diff < 0 ? GetText(kQuoteDownMark) : std::string()));
}

std::string AnalyseUnlistedChartUI::AveragePart(float avgPrice, double refPrice)
{
    return BoundedPart(FormatTextArgs("<font color=\"%s\">%.02f</font>", QuoteColour(avgPrice, refPrice),
                                      double(avgPrice)));
}

std::string AnalyseUnlistedChartUI::VolumePart(float close, double refPrice, int32_t volume)
{
    // The volume takes its colour from the price's direction, not from its own size. The reference
    // is narrowed to float first, so a close that equals it in float precision counts as
    // unchanged.
    const float diff = close - float(refPrice);
    return BoundedPart(FormatTextArgs("<font color=\"%s\">%s</font>", diff > 0 ? kQuoteRise : diff < 0 ? kQuoteFall : kQuoteFlat,
                                      tradecells::SharesAsLots(volume)));
}

void AnalyseUnlistedChartUI::UpdateQuoteText()
{
    // Without minutes or a chart panel the labels and the quote line keep what they last showed.
    if (ticks.empty() || !m_realTimePanel)
        return;
    // An index past the end, as after the series was replaced by a shorter one, is pulled back to
    // the last minute and stored; a negative index stays and selects liveTick below.
    if (cursorIndex >= int32_t(ticks.size()))
        cursorIndex = int32_t(ticks.size()) - 1;
    const MinuteTick& t = cursorIndex >= 0 ? ticks[size_t(cursorIndex)] : liveTick;
    cursorX = int32_t((float(t.seconds) + 0.005f) * float(m_realTimePanel->Width) / kDaySeconds);
    const double span = priceTop - priceBottom;
    // Pixels count down from priceTop: with a range of 110 to 90, a grid 200 high and a close of
    // 105, the cursor lies at 5 * 200 / 20 = 50. An empty range gives 0 instead of a division by
    // zero.
    cursorY = span > 0 ? int32_t((priceTop - double(t.close)) * GridHeight() / span) : 0;
    // The hour and minute are characters 11 to 15 of the time text; one shorter than 16 characters
    // gives an empty caption.
    const std::string hourMinute = t.timeText.size() >= 16 ? t.timeText.substr(11, 5) : std::string();
    if (m_xLabel)
        m_xLabel->Caption = hourMinute;
    if (m_yLabel)
        m_yLabel->Caption = GetText(kQuotePriceTag, t.close);
    if (!m_description)
        return;
    std::vector<std::string> lines = { "<b>",
                                       GetText(kQuoteLineText, hourMinute, PricePart(t.close, refPrice),
                                               AveragePart(t.avgPrice, refPrice),
                                               VolumePart(t.close, refPrice, t.volume)),
                                       "<br>" };
    if (m_cdpButton && m_cdpButton->Down) {
        const std::pair<const char*, float> levels[5] = {
            { "<font color=\"#FF0019\">AH:&nbsp;%.02f ", pivotAH }, { "<font color=\"#FF8E2B\">NH:&nbsp;%.02f ", pivotNH },
            { "<font color=\"#F8C91C\">CDP:&nbsp;%.02f ", pivotCDP }, { "<font color=\"#00FF00\">NL:&nbsp;%.02f ", pivotNL },
            { "<font color=\"#007C00\">AL:&nbsp;%.02f ", pivotAL },
        };
        // A level that is not above 0 is left out, which covers the zeros ComputePivots leaves
        // when there is no earlier day. The line break after the loop is added either way.
        for (const auto& level : levels)
            if (level.second > 0)
                lines.push_back(BoundedPart(FormatTextArgs(level.first, double(level.second))));
        lines.push_back("<br>");
    }
    // The lines replace the former document as a whole, and they must be in place before
    // UpdateDocument works on them.
    m_description->Document.assign(lines.begin(), lines.end());
    m_description->UpdateDocument(false, 0);
}

// The order AH, NH, CDP, NL, AL is fixed, as DayBeforePivots unpacks the array by position. A high
// of 12, a low of 8 and a close of 11 give CDP (12 + 8 + 22) / 4 = 10.5, then AH 14.5, NH 13, NL 9
// and AL 6.5.
void AnalyseUnlistedChartUI::PivotLevels(float high, float low, float close, float out[5])
{
    const float cdp = (high + low + 2 * close) * 0.25f;
    out[0] = cdp + (high - low);
    out[1] = 2 * cdp - low;
    out[2] = cdp;
    out[3] = 2 * cdp - high;
    out[4] = cdp - (high - low);
}

void AnalyseUnlistedChartUI::ComputePivots()
{
    // The five levels are zeroed before the search, so a failure leaves none of the former
    // stock's; the price range is worked out again only when new levels were found.
    if (intraday::DayBeforePivots(CurrentCenter(), pageFrame, pivotAH, pivotNH, pivotCDP, pivotNL, pivotAL))
        Rescale();
}

void AnalyseUnlistedChartUI::RefreshFivePrice() { intraday::RefreshDepth(m_side, pageFrame); }

void AnalyseUnlistedChartUI::PaintFivePrice(VisualComponent* panel)
{
    if (pageFrame)
        m_side.PaintDepth(panel, *pageFrame);
}

void AnalyseUnlistedChartUI::PaintDetailItem(VisualComponent* list, const VCHandlerArgs& args)
{
    m_side.PaintTrade(list, args);
}
