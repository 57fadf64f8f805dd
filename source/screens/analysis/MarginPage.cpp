// The margin page: its days from the daily K-lines and the institutional
// and margin rows, the three bands, their titles and the detail cells.
#include "screens/analysis/MarginPages.h"

#include "chart/PaneDrawing.h"
#include "datacenter/GameCenter.h"
#include "datacenter/records/InstitutionalRecords.h"
#include "datacenter/records/KBarRecords.h"
#include "engine/tables/StringPreset.h"
#include "engine/text/FormatText.h"
#include "engine/text/TextParse.h"
#include "graphics/controls/TemplateDrawing.h"
#include "graphics/controls/VCLabel.h"
#include "graphics/controls/VCListBox.h"
#include "graphics/display/GLDraw.h"
#include "graphics/html/HTMLDocument.h"
#include "graphics/html/VCHTMLViewer.h"

#include <algorithm>
#include <cstdlib>

namespace margin_bands {

constexpr int32_t kPlainIntText = 16;
constexpr int32_t kFirstBandTitle = 601;
constexpr int32_t kLotsText = 50;
// Cells per row of the detail list: the day label and the four detailValues. It must equal
// kDetailCells of MarginDaysUI, or FigureSign takes labels for figures.
constexpr int32_t kDetailColumns = 5;
// The starting minimum of a band. If no positive value replaces it, it stays above the maximum of
// 0, which is how SettleBandRange recognises an empty band.
constexpr int32_t kNoBandMinYet = 999999999;
constexpr pane::Rgba kBandBar { 17, 169, 209, 255 };

} // namespace margin_bands


AnalyseMarginUI::AnalyseMarginUI(ViewPageframeUI* owner) : MarginDaysUI("AnalyseMarginUI", owner)
{
    for (auto& document : m_bandDocuments)
        document = std::make_unique<HTMLDocument>();
}

// Defined here because the header only declares HTMLDocument, and unique_ptr needs the complete
// type to delete it.
AnalyseMarginUI::~AnalyseMarginUI() = default;

void AnalyseMarginUI::OnCreate(UICreateContext& context)
{
    MarginChartUI::OnCreate(context);
    if (m_bigPanel)
        m_bigPanel->PaintHandler = [this](VisualComponent* panel) { PaintBands(panel); };
}

// Leaves the band documents null, which is why BuildBandTitles and PaintBands test each one before
// use.
void AnalyseMarginUI::OnRelease()
{
    MarginChartUI::OnRelease();
    // The viewer must not keep showing a document that goes.
    if (m_largeNameLabel)
        m_largeNameLabel->SetDocument(m_largeNameLabel->OwnDocument(), true);
    for (auto& document : m_bandDocuments)
        document.reset();
}

bool AnalyseMarginUI::SecondListLoaded(GameCenter& center, const std::string& code) const
{
    // One lock covers both tests, so the key and the count belong to the same list.
    RefMutexLock lock(center.corporateData.mutex());
    return center.corporateData.Key() == code && center.corporateData.Count() > 0;
}

void AnalyseMarginUI::RequestSecond(GameCenter& center, const std::string& code)
{
    center.RequestCorporateData(code, kKLineDays, true, false, ClassName());
}

int32_t AnalyseMarginUI::SecondReplyMessage() const { return GameCenter::kCorporateMessage; }

// Runs the callback while the lock is held, so AddFigures can look up corporate rows without
// locking again. The callback also runs when the list belongs to another stock; it is then told
// false and the margin figures stay 0.
void AnalyseMarginUI::ReadSecondList(GameCenter& center, const std::string& code,
                                     const std::function<void(bool ours)>& read)
{
    RefMutexLock corporate(center.corporateData.mutex());
    read(center.corporateData.Key() == code);
}

// Corporate rows are matched by the bar's date, not by position, so the two lists may differ in
// length. A day without a row keeps its zeros and still stays in the chart, as the result is true
// either way.
bool AnalyseMarginUI::AddFigures(GameCenter& center, size_t index, bool corporateOurs, MarginDay& day)
{
    RefPtr<GameCenter::CandleChartData> bar = center.dailyKLine.At(index);
    day.detailValues[1] = bar ? bar->equivalent : 0;
    if (corporateOurs)
        if (RefPtr<GameCenter::CorporateData> row = center.corporateData.FindByName(bar->date)) {
            day.detailValues[0] = row->cell27;
            day.detailValues[2] = row->cell29;
            day.detailValues[3] = row->cell30;
            day.bandValues[0] = row->cell37;
            day.bandValues[1] = row->cell32;
            day.bandValues[2] = row->cell39;
        }
    return true;
}

// Appends the four figures in array order; with the label before them they make up the five cells
// that FigureSign counts on.
void AnalyseMarginUI::AppendDetailCells(std::vector<std::string>& items, const MarginDay& day) const
{
    for (int32_t value : day.detailValues)
        items.push_back(GetText(margin_bands::kPlainIntText, value));
}

// Ends of 3 and 10 have a span of 7, so the maximum becomes 11 and the middle label 7. A minimum
// above the maximum means an empty band and gives (0, 0). A maximum already at INT32_MAX is not
// raised, as it would overflow.
void AnalyseMarginUI::SettleBandRange(int32_t& max, int32_t& min)
{
    if (min > max) {
        max = min = 0;
        return;
    }
    if ((int64_t(max) - int64_t(min)) % 2 != 0 && max < INT32_MAX)
        ++max;
}

void AnalyseMarginUI::RescaleBands()
{
    const int32_t first = FirstVisible(), count = VisibleBars();
    for (int32_t k = 0; k < kBands; ++k) {
        bandMax[k] = 0;
        bandMin[k] = margin_bands::kNoBandMinYet;
    }
    for (int32_t i = 0; i < count; ++i) {
        // Only a used slot maps to a day, so this test must come before first + i is used as an
        // index.
        if (!SlotUsed(i))
            continue;
        const MarginDay& d = days[size_t(first + i)];
        for (int32_t k = 0; k < kBands; ++k) {
            const int32_t v = d.bandValues[k];
            // Zero also stands for a day without figures; counting it would pull the minimum down
            // to 0 and flatten the other columns.
            if (v <= 0)
                continue;
            bandMax[k] = std::max(bandMax[k], v);
            bandMin[k] = std::min(bandMin[k], v);
        }
    }
    for (int32_t k = 0; k < kBands; ++k)
        SettleBandRange(bandMax[k], bandMin[k]);
}

std::string AnalyseMarginUI::BandTitle(int32_t band, const MarginDay& day)
{
    std::string title = GetText(margin_bands::kFirstBandTitle + band);
    // The day appended from today's quote has no margin figures, so its title is the band's name
    // alone.
    if (!day.fromDataSet)
        return title;
    const int64_t v = day.bandValues[band];
    title += v > 0 ? "<font color=\"#e13b3b\">" : v < 0 ? "<font color=\"#31a931\">" : "<font color=\"#ffffff\">";
    // The colour alone carries the sign: -1200 is written as 1200 in green. The value is held in
    // 64 bits, so negating the lowest 32-bit integer is defined.
    title += GetText(margin_bands::kPlainIntText, v < 0 ? -v : v);
    title += "</font>";
    title += GetText(margin_bands::kLotsText);
    return title;
}

void AnalyseMarginUI::BuildBandTitles(size_t index)
{
    if (!m_largeNameLabel || index >= days.size())
        return;
    // One viewer fills the three band documents in turn, so the document it held before is
    // remembered here and put back at the end.
    HTMLDocument* own = m_largeNameLabel->GetDocument();
    for (int32_t k = 0; k < kBands; ++k) {
        HTMLDocument* document = m_bandDocuments[size_t(k)].get();
        if (!document)
            continue;
        m_largeNameLabel->SetDocument(document, true);
        m_largeNameLabel->Document = { "<b>", BandTitle(k, days[index]), "</b>" };
        m_largeNameLabel->UpdateDocument(false, 0);
    }
    m_largeNameLabel->SetDocument(own, true);
}

void AnalyseMarginUI::PaintBands(VisualComponent* panel)
{
    if (!panel)
        return;
    // The scale labels lie right of the panel.
    panel->Canvas.SetClipRect(nullptr);
    const int32_t dateHeight = m_dateLabel ? m_dateLabel->Height : 0;
    // The bands share the height above the date strip. A panel 320 high with a date label of 20
    // gives 100 per band; with titles 18 high, the charts start at 18, 118 and 218 and are 82
    // high.
    const int32_t m = (panel->Height - dateHeight) / kBands;
    const int32_t l = m_largeNameLabel ? m_largeNameLabel->Height : 0;
    for (int32_t k = 0; k < kBands; ++k)
        PaintBand(panel, k, k * m + l, m - l);
    if (m_largeNameLabel && !days.empty()) {
        for (int32_t k = 0; k < kBands; ++k) {
            if (!m_bandDocuments[size_t(k)])
                continue;
            // The viewer shows this band's document while the scoped object lives, so it must be
            // declared before the draw call and in the same block.
            VCHTMLViewer::ShownForDrawing title(*m_largeNameLabel, m_bandDocuments[size_t(k)].get());
            DrawControlPlaced(m_largeNameLabel, panel->Left, panel->Top + k * m + l - m_largeNameLabel->Height);
        }
    }
    // Drawn last so that the line lies over columns and titles.
    DrawBandCrosshair(panel);
}

void AnalyseMarginUI::PaintBand(VisualComponent* panel, int32_t band, int32_t top, int32_t h)
{
    if (!panel || band < 0 || band >= kBands)
        return;
    if (days.empty()) {
        DrawEmpty(panel->Left, panel->Top + top, panel->Width, std::max(0, h));
        return;
    }
    const int32_t max = bandMax[band], min = bandMin[band];
    DrawBandScale(panel, top, h, max, min);
    // Equal ends leave no span to divide by, so only the scale is drawn. This covers the empty
    // band at (0, 0) and a band whose positive values are all the same.
    if (max == min || h <= 0)
        return;
    const float left = float(panel->Left);
    const float y0 = float(panel->Top + top);
    // The clip is relative to the panel, while the points below include the panel's own Left and
    // Top.
    const DisplayRect clip { 0, top, panel->Width, top + h };
    panel->Canvas.SetClipRect(&clip);
    const int32_t first = FirstVisible(), count = VisibleBars();
    GLColoredList bars;
    bars.reserve(size_t(count) * 6);
    GLPointList marks;
    const float dateWidth = m_dateLabel ? float(m_dateLabel->Width) : 0;
    // Starts at a full label width so that the first mark is not held back.
    float distance = dateWidth;
    const bool axis = band == kBands - 1;
    for (int32_t i = 0; i < count; ++i) {
        if (!SlotUsed(i))
            continue;
        const MarginDay& d = days[size_t(first + i)];
        const float X = left + SlotCentre(i);
        // With ends of 100 and 300 and a height of 80, a value of 150 gives 50 * 80 / 200 = 20
        // pixels. The minimum itself gives 0, and a day at 0 gives a negative height; neither
        // draws a column. The 64-bit product cannot overflow.
        const int64_t r = (int64_t(d.bandValues[band]) - min) * h / (int64_t(max) - min);
        if (r > 0)
            pane::AppendColumn(bars, X - 0.375f * slotWidth, X + 0.375f * slotWidth, y0 + float(h - r),
                               y0 + float(h), margin_bands::kBandBar);
        distance += slotWidth;
        // The distance is reset only in the lowest band, so the upper bands draw a divider at
        // every mark. In the lowest, marks keep a label's width apart: with a label of 40 and
        // slots of 8, the next one can come five slots later.
        if (!d.mark.empty() && distance >= dateWidth) {
            marks.push_back({ X, y0 });
            marks.push_back({ X, y0 + float(h) });
            if (axis) {
                if (m_dateLabel) {
                    // The date lies below the band, so the clip is lifted for it. It must be set
                    // again because dividers and columns are drawn after the loop.
                    panel->Canvas.SetClipRect(nullptr);
                    StampLabel(m_dateLabel, int32_t(X) - m_dateLabel->Width / 2, panel->Top + top + h, d.mark);
                    panel->Canvas.SetClipRect(&clip);
                }
                distance = 0;
            }
        }
    }
    // Dividers go before the columns, so the columns cover them.
    if (!marks.empty()) {
        GLSetColor(pane::DividerGrey);
        GLDrawLines(marks, 1);
    }
    if (!bars.empty())
        GLDrawColoredTriangles(bars);
    panel->Canvas.SetClipRect(nullptr);
}

bool AnalyseMarginUI::FigureSign(int32_t index, const std::string& text, int32_t& sign) const
{
    // Cells 0, 5, 10 and so on are day labels; cell 7 leaves a remainder of 2 and is a figure.
    if (index % margin_bands::kDetailColumns == 0)
        return false;
    // The zero start makes a text without a leading number count as 0, which PaintDetailCell shows
    // as a dash.
    int32_t value = 0;
    ParseIntPrefix(text, value);
    sign = value > 0 ? 1 : value < 0 ? -1 : 0;
    return true;
}
