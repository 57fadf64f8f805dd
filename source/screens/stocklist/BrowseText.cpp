/*
 * Composes the HTML snippets for a stock's title and for the point under the crosshair. Names,
 * codes and times are escaped before they enter the markup, numbers are formatted and coloured by
 * their side of a reference, and Bounded limits the length of the numeric pieces. TitleLines also
 * reports, through its last parameter, whether the price stands at a daily limit.
 */
#include "screens/stocklist/BrowseText.h"

#include "chart/LegendTexts.h"
#include "engine/tables/StringPreset.h"
#include "engine/text/FormatText.h"
#include "graphics/html/HTMLGrammar.h"

#include <cmath>

namespace browsetext {

namespace {

constexpr int32_t kRiseMark = 1;
constexpr int32_t kFallMark = 2;
constexpr int32_t kStockLinkText = 99;
constexpr int32_t kQuoteText = 116;
constexpr int32_t kPointText = 124;
constexpr double kLimitEpsilon = 0.0001;

bool IsContinuation(unsigned char c)
{
    // UTF-8 continuation bytes have the bit pattern 10xxxxxx.
    return (c & 0xC0) == 0x80;
}

const char* SideColour(double value, double reference)
{
    return value > reference ? kRiseColour : value < reference ? kFallColour : kFlatColour;
}

} // namespace

std::string Bounded(std::string text, size_t maxBytes)
{
    if (text.size() <= maxBytes)
        return text;
    size_t end = maxBytes;
    // text[end] is the first byte to be dropped; while it continues a character, the cut moves
    // back to that character's lead byte. With a limit of 63 and a three-byte character at bytes
    // 62 to 64, the text ends after 62 bytes.
    while (end > 0 && IsContinuation(static_cast<unsigned char>(text[end])))
        --end;
    text.resize(end);
    return text;
}

std::string PriceText(const std::string& format, double price)
{
    return Bounded(FormatTextArgs(format.empty() ? std::string("%.02f") : format, price));
}

std::string PointInfoLine(const std::string& timeText, double close, double reference, double average,
                          int32_t volume)
{
    // Colour, sign, mark and percent all follow this one change, so they agree with each other. A
    // close of 103 against 100 gives +3.00 and +3.00%.
    const double diff = legend::ShownChange(close - reference, 2);
    const char* colour = SideColour(diff, 0);
    // Without a reference the percent is 0 rather than a division by zero.
    const double percent = reference != 0 && diff != 0 ? diff / reference * 100 : 0;
    std::string price;
    // The plus signs are written into the format; a fall gets its minus from the numbers
    // themselves.
    if (diff > 0)
        price = FormatTextArgs("<font color=\"%s\">%.02f +%.02f(+%.02f%%)%s</font> ", colour, close, diff, percent,
                               GetText(kRiseMark));
    else
        price = FormatTextArgs("<font color=\"%s\">%.02f %.02f(%.02f%%)%s</font> ", colour, close, diff, percent,
                               diff < 0 ? GetText(kFallMark) : std::string());
    const std::string volumePart = Bounded(FormatTextArgs("<font color=\"%s\">%d</font>", colour, volume));
    const std::string averagePart =
        Bounded(FormatTextArgs("<font color=\"%s\">%.02f</font>", SideColour(average, reference), average));
    return GetText(kPointText, HtmlEscape(timeText), Bounded(price), averagePart, volumePart);
}

std::vector<std::string> TitleLines(const std::string& name, const std::string& code,
                                    const std::string& classifyCode, const std::string& classification,
                                    const TitleQuote& quote, LimitState& limit)
{
    // The name is in the link line: a line of its own before it ran into
    // the link ("台積電台積電 2330"), the document having no line breaks.
    std::vector<std::string> lines;
    // The pieces form one document in this order: the bold tag opened here is closed by the last
    // piece.
    lines.push_back("<b>");
    // The prefixes "1=" and "2=" tell the stock link from the classification link.
    lines.push_back("<a href=\"" + HtmlEscapeAttribute("1=" + code) + "\">" +
                    GetText(kStockLinkText, HtmlEscape(name), HtmlEscape(code)) + "</a> <a href=\"" +
                    HtmlEscapeAttribute("2=" + classifyCode) + "\"><font color=\"" + kClassColour + "\">" +
                    HtmlEscape(classification) + "</font></a> ");
    // Set before the price test, so a stock without a price does not keep the caller's earlier
    // state.
    limit = NoLimit;
    if (quote.price > 0) {
        const char* colour = quote.changePercent > 0 ? kRiseColour : quote.changePercent < 0 ? kFallColour : kFlatColour;
        // The tolerance takes a price of 110.00005 as being at a limit of 110. At either limit the
        // text turns white instead of red or green.
        if (std::fabs(quote.price - quote.limitUp) < kLimitEpsilon) {
            limit = AtLimitUp;
            colour = kFlatColour;
        } else if (std::fabs(quote.price - quote.limitDown) < kLimitEpsilon) {
            limit = AtLimitDown;
            colour = kFlatColour;
        }
        lines.push_back(Bounded(GetText(kQuoteText, colour, HtmlEscape(quote.priceText + " " + quote.changeText)), 255) +
                        "<font color = #F0F0F0>" + HtmlEscape(quote.volumeText) + "</font>");
    } else {
        lines.push_back("- -");
    }
    lines.push_back("</b>");
    return lines;
}

} // namespace browsetext
