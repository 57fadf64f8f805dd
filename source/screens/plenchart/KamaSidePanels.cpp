// The kama screen's side displays: the best five, the day's trades and the
// detail texts of a minute (the description line and the band headers).
#include "screens/plenchart/AnalysePlenKamaUI.h"

#include "chart/LegendTexts.h"
#include "engine/tables/StringPreset.h"
#include "engine/text/FormatText.h"
#include "engine/text/TextEncoding.h"
#include "globalfunc/NumberFormat.h"
#include "graphics/controls/UI_ScrollCtrl.h"
#include "graphics/controls/VCListBox.h"
#include "graphics/html/HTMLDocument.h"
#include "graphics/html/HTMLGrammar.h"
#include "graphics/html/VCHTMLViewer.h"
#include "screens/pageframe/ViewPageframeUI.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int32_t kKamaRiseMark = 1;
constexpr int32_t kKamaFallMark = 2;
constexpr int32_t kKamaNumberText = 9;
constexpr int32_t kKamaIntegerText = 16;
constexpr int32_t kKamaFlatPrice = 110;
constexpr int32_t kKamaRisingPrice = 111;
constexpr int32_t kKamaFallingPrice = 112;
constexpr int32_t kKamaBarLine = 121;
constexpr int32_t kKamaVolumeHeader = 122;
constexpr int32_t kKamaScoreHeader = 274;
constexpr size_t kKamaChangeLength = 62;

// Replaces the viewer's lines by one bold line and lays it out.
void KamaBoldLine(VCHTMLViewer& viewer, const std::string& line)
{
    viewer.Document.clear();
    viewer.Document.push_back("<b>");
    viewer.Document.push_back(line);
    viewer.Document.push_back("</b>");
    viewer.UpdateDocument(false, 0);
}

// At most `limit` bytes of the text, never ending inside a character.
std::string KamaCut(const std::string& text, size_t limit)
{
    size_t end = 0;
    while (end < text.size()) {
        const size_t step = size_t(std::max(1, Utf8CharLengthAt(text, end)));
        if (end + step > limit)
            break;
        end += step;
    }
    return text.substr(0, end);
}

} // namespace

void AnalysePlenKamaUI::RefreshFivePrice() { intraday::RefreshDepth(side, owner); }

void AnalysePlenKamaUI::PaintFivePrice(VisualComponent* panel)
{
    if (owner)
        side.PaintDepth(panel, *owner);
}

void AnalysePlenKamaUI::FillTickList()
{
    if (!owner)
        return;
    // Only the trades the quote store added since the last call are
    // encoded; a new stock or a new day lists them again from the start.
    intraday::ListNewTrades(*this, side, *owner, true);
}

void AnalysePlenKamaUI::PaintTickRow(VisualComponent* list, const VCHandlerArgs& args) { side.PaintTrade(list, args); }

void AnalysePlenKamaUI::BuildDetailTexts(const KamaBar* bar, const KamaBar* previous)
{
    if (!bar)
        return;
    if (m_description) {
        const int32_t format = bar->close > bar->open   ? kKamaRisingPrice
                               : bar->close < bar->open ? kKamaFallingPrice
                                                        : kKamaFlatPrice;
        std::string line = GetText(kKamaBarLine, HtmlEscape(bar->dateTime), GetText(format, double(bar->open)),
                                   GetText(format, double(bar->high)), GetText(format, double(bar->low)),
                                   GetText(format, double(bar->close)));
        if (previous) {
            const double diff = double(bar->close) - double(previous->close);
            // A previous close of 0 (no trade yet) has no percentage.
            const double percent = previous->close != 0 ? diff / double(previous->close) * 100 : 0;
            // Apart from the close, which the line ends with.
            line += " " + KamaCut(legend::ChangePiece(diff, percent), kKamaChangeLength);
        }
        KamaBoldLine(*m_description, line);
    }
    if (!m_largeNameLabel)
        return;
    const std::string headers[kBands] = {
        GetText(kKamaVolumeHeader, CountText(bar->volume)),
        bar->scoreText.empty() ? std::string() : GetText(kKamaScoreHeader) + GetText(kKamaIntegerText, bar->score),
        bar->kamaText.empty() ? std::string() : "kama " + GetText(kKamaNumberText, double(bar->kama)),
    };
    for (int32_t k = 0; k < kBands; ++k) {
        if (HTMLDocument* doc = HeaderDocument(k)) {
            m_largeNameLabel->SetDocument(doc, true);
            KamaBoldLine(*m_largeNameLabel, headers[k]);
        }
    }
    m_largeNameLabel->SetDocument(m_largeNameLabel->OwnDocument(), true);
}
