// The stock summary's basic information and badges, and the ETF view's
// holdings, industries and pie.
#include "screens/quomira/QuomiraSummaries.h"

#include "datacenter/records/QuomRecords.h"
#include "engine/core/CheckedNumber.h"
#include "engine/tables/StringPreset.h"
#include "engine/text/TextParse.h"
#include "globalfunc/NumberFormat.h"
#include "graphics/controls/VCBitPanel.h"
#include "graphics/controls/VCButton.h"
#include "graphics/controls/VCLabel.h"
#include "graphics/controls/VCListBox.h"
#include "graphics/display/GLDraw.h"
#include "graphics/html/HTMLDocument.h"
#include "graphics/html/HTMLGrammar.h"
#include "graphics/html/VCHTMLViewer.h"
#include "screens/pageframe/ViewPageframeUI.h"
#include "screens/stocklist/MyStockInfo.h"
#include "ui/ControlBinding.h"

#include <algorithm>
#include <cmath>
#include <tuple>

namespace {

constexpr int32_t kSumNoFutures = 8107;
constexpr int32_t kSumHasFutures = 8108;
constexpr int32_t kSumSpecialListing = 8109;
constexpr int32_t kSumRegularListing = 8110;
constexpr int32_t kSumDividendLabel = 8171;
constexpr int32_t kSumEarningsLabel = 8172;
constexpr int32_t kSumParTwo = 8174;
constexpr int32_t kSumParOne = 8175;
constexpr int32_t kSumParTen = 8176;
constexpr int32_t kSumYearsLabel = 8177;
constexpr int32_t kSumNumberText = 9;
constexpr int32_t kSumIndexText = 10;
constexpr int32_t kSumManyYears = 20;
constexpr int32_t kSumHoldingColumns = 4;
constexpr int32_t kSumIndustryColumns = 3;
// Step and size share no common factor, so on a wheel of at least 384 entries the indexes 0 to 383
// land on different entries.
constexpr int32_t kSumWheelStep = 19;
constexpr int32_t kSumWheelSize = 384;
constexpr float kSumFullCircle = 360.0f;
const char* const kSumBreak = "<br>";
const char* const kSumZeroChange = "0.00%";
const VCColor kSumRise { 225 / 255.0f, 59 / 255.0f, 59 / 255.0f, 1 };
const VCColor kSumFall { 49 / 255.0f, 169 / 255.0f, 49 / 255.0f, 1 };

// Sets the caption of a label or button and refreshes it. A null pointer or a control of another
// kind fails both casts, so callers need no test of their own.
void SumCaption(VisualComponent* control, const std::string& text)
{
    if (auto* label = dynamic_cast<VCLabel*>(control)) {
        label->Caption = text;
        label->Update();
    } else if (auto* button = dynamic_cast<VCButton*>(control)) {
        button->Caption = text;
        button->Update();
    }
}

std::string NumberText(double value) { return GetText(kSumNumberText, value); }

} // namespace

// Fills exactly six lines in a fixed order: text5, text8, text9, the futures text, the amount and
// text10. An empty field still takes its line, so those after it keep their position.
void quomira::BasicInfoLines(const GameCenter::BasicData& b, bool hasFutures, std::vector<std::string>& lines,
                             std::string& title)
{
    // A value the row leaves empty reads "-": an empty line is drawn lower
    // than a line of text, and the values would slip off their labels.
    const auto value = [](const std::string& text) { return text.empty() ? std::string("-") : HtmlEscape(text); };
    lines.clear();
    lines.push_back(value(b.text5) + kSumBreak);
    title = GetText(b.text8.empty() ? kSumRegularListing : kSumSpecialListing);
    lines.push_back(value(b.text8) + kSumBreak);
    lines.push_back(value(b.text9) + kSumBreak);
    lines.push_back(GetText(hasFutures ? kSumHasFutures : kSumNoFutures) + kSumBreak);
    std::string amount;
    FormatAmountWithUnit(amount, 2, false, b.cell6 * 1000);
    lines.push_back(HtmlEscape(amount) + kSumBreak);
    lines.push_back(value(b.text10) + kSumBreak);
}

ColorRGBA quomira::WheelColour(const std::vector<ColorRGBA>& wheel, int32_t index)
{
    if (wheel.empty())
        return ColorRGBA { 1, 1, 1, 1 };
    // The product is taken in 64 bits so that a large index can't overflow. Index 21 gives 399 mod
    // 384 = 15. A negative index leaves a negative remainder, which the next line negates, so -1
    // and 1 share entry 19.
    const int64_t entry = (int64_t(index) * kSumWheelStep) % kSumWheelSize;
    ColorRGBA colour = wheel[size_t((entry < 0 ? -entry : entry) % int64_t(wheel.size()))];
    colour.a = 1;
    return colour;
}

// One pass over the records collects the rows and adds up the weights per industry. Shares and
// sectors follow in later loops, since they need the final total.
std::string quomira::BuildEtfView(const RecordList<GameCenter::ETF_ShareHolding>& holdings,
                                  const std::vector<ColorRGBA>& wheel, std::vector<EtfIndustrySlice>& slices,
                                  std::vector<EtfHoldingRow>& rows)
{
    slices.clear();
    rows.clear();
    std::string date;
    float total = 0;
    for (uint64_t i = 0; i < holdings.Count(); ++i) {
        RefPtr<GameCenter::ETF_ShareHolding> h = holdings.At(i);
        if (!h)
            continue;
        date = h->text0;
        rows.push_back({ h->text3, h->cell6, h->cell7, h->cell8 });
        auto found = std::find_if(slices.begin(), slices.end(),
                                  [&h](const EtfIndustrySlice& s) { return s.name == h->text4; });
        if (found != slices.end()) {
            found->amount += h->cell7;
        } else if (!h->text4.empty()) {
            EtfIndustrySlice slice;
            slice.name = h->text4;
            slice.amount = h->cell7;
            // Numbered in order of first appearance and kept through the sort below, so an
            // industry's colour doesn't depend on its rank. DrawIndustryCell later works out the
            // same colour from this number.
            slice.colourIndex = int32_t(slices.size());
            slices.push_back(slice);
        }
        // Holdings without an industry count here too, so the shares of the slices can add up to
        // less than 1.
        total += h->cell7;
    }
    std::stable_sort(rows.begin(), rows.end(),
                     [](const EtfHoldingRow& a, const EtfHoldingRow& b) { return a.column7 > b.column7; });
    // Without a positive total the shares have no meaning: no pie, no
    // industry list; the holdings stay.
    if (!(total > 0) || !std::isfinite(total)) {
        // Also reached for a NaN total, because the negated comparison is true for it, and for an
        // infinite one.
        slices.clear();
        return date;
    }
    for (EtfIndustrySlice& s : slices)
        s.share = s.amount / total;
    std::stable_sort(slices.begin(), slices.end(),
                     [](const EtfIndustrySlice& a, const EtfIndustrySlice& b) { return a.share > b.share; });
    // Sectors of the slices above 0, sized so they close the circle.
    float positive = 0;
    for (const EtfIndustrySlice& s : slices)
        if (s.share > 0)
            positive += s.share;
    float start = 0;
    for (EtfIndustrySlice& s : slices) {
        s.colour = WheelColour(wheel, s.colourIndex);
        // A slice at or below 0 keeps its colour and its place in the list but gets no polygon,
        // and PaintEtfPie passes over it.
        if (!(s.share > 0) || !(positive > 0))
            continue;
        // Dividing by the positive sum makes the last sector end at the full circle. Weights of 50
        // and 30 with 20 outside any industry give shares 0.5 and 0.3, positive 0.8, and sectors
        // from 0 to 225 and 225 to 360 degrees.
        const float end = start + s.share / positive * kSumFullCircle;
        BuildSectorPolygon(s.polygon, start, end);
        start = end;
    }
    return date;
}

// Without a company-basics record this shows the none label and returns early, so the tip topics
// aren't built either. Missing viewers don't hold the topics back.
void AnalyseQMInductionUI::BuildStockSummary()
{
    GameCenter* center = CurrentCenter();
    RefPtr<GameCenter::BasicData> basics = center ? center->basics.At(0) : RefPtr<GameCenter::BasicData>();
    if (!basics) {
        ShowControl(m_noneLabel, true);
        return;
    }
    const MyStockInfo* stock = pageFrame ? pageFrame->CurrentStock() : nullptr;
    std::vector<std::string> lines;
    std::string title;
    quomira::BasicInfoLines(*basics, stock && stock->hasFutures, lines, title);
    if (m_basicViewer && m_titleViewer) {
        m_basicViewer->Document.assign(lines.begin(), lines.end());
        m_titleViewer->Document.assign(1, title);
        m_basicViewer->UpdateDocument(false, 0);
        m_titleViewer->UpdateDocument(false, 0);
        // Read after the update so that it belongs to the new lines. The title viewer takes the
        // height of the basic one, and without a document both become 0 high.
        const int32_t height = m_basicViewer->GetDocument() ? m_basicViewer->GetDocument()->Height : 0;
        m_basicViewer->Height = height;
        m_titleViewer->Height = height;
    }
    BuildTipTopics();
}

void AnalyseQMInductionUI::FillBadges()
{
    GameCenter* center = CurrentCenter();
    RefPtr<GameCenter::QuomStock> q = center ? center->quomStocks.FindByName(CurrentCode()) : RefPtr<GameCenter::QuomStock>();
    if (!q)
        return;
    RefPtr<GameCenter::PerformanceData> latest = center->performance.At(0);
    SumCaption(m_badgeDescriptions[1], GetText(kSumEarningsLabel, latest ? latest->Column(10).value : 0.0));
    // Takes the first record whose last group has a date and adds cell3 and cell4 over its groups.
    // Records before it with that date still empty are passed over.
    for (uint64_t i = 0; i < center->seasonDividends.Count(); ++i) {
        RefPtr<GameCenter::SeasonDividendData> d = center->seasonDividends.At(i);
        if (!d || d->text1[GameCenter::SeasonDividendData::kGroups - 1].empty())
            continue;
        float sum = 0;
        for (int32_t g = 0; g < GameCenter::SeasonDividendData::kGroups; ++g)
            sum += d->cell3[g].value + d->cell4[g].value;
        SumCaption(m_badgeDescriptions[0], GetText(kSumDividendLabel, std::to_string(q->dividend), double(sum)));
        break;
    }
    const std::string years = GetText(kSumYearsLabel, q->dividend) + (q->dividend >= kSumManyYears ? "+" : "");
    SumCaption(m_badges[2], years); // ContinuousButton
    SumCaption(m_badges[0], years); // HContinuousButton
    SumCaption(m_frictionLabel, q->facial);
    SumCaption(m_badgeDescriptions[2],
               GetText(q->facial == "2" ? kSumParTwo : q->facial == "1" ? kSumParOne : kSumParTen));
    for (VisualComponent* earn : { m_badges[3], m_badges[1] })
        if (auto* button = dynamic_cast<VCButton*>(earn))
            button->Down = q->make_loss > 0;
    // Blanked so that text of an earlier stock can't linger. Of the labels cleared in these two
    // loops, this method itself refills m_peLabels and m_pbLabels.
    for (int32_t k = 0; k < kFluidLabels; ++k) {
        SumCaption(m_fluidLabels[k], std::string());
        SumCaption(m_fluidResultLabels[k], std::string());
    }
    for (int32_t k = 0; k < kBandLabels; ++k)
        for (VCLabel* label : { m_peLabels[k], m_pbLabels[k], m_inLabels[k], m_kdLabels[k] })
            SumCaption(label, std::string());
    for (int32_t k = 0; k < 5; ++k) {
        peBandPrices[k] = q->PE[k];
        bookBandPrices[k] = q->net_worth_ratio[k];
    }
    // A band price the reply left out is no price: "-", not 0.00.
    const auto bandText = [](float price) { return price > 0 ? NumberText(price) : std::string("-"); };
    // Label j shows entry j + 1: label 0 gets PE[1], and PE[0] is stored above without a label
    // here.
    for (int32_t j = 0; j < kBandLabels; ++j) {
        SumCaption(m_peLabels[j], bandText(q->PE[j + 1]));
        SumCaption(m_pbLabels[j], bandText(q->net_worth_ratio[j + 1]));
    }
    UpdateBandLevels();
}

// Slices and rows are kept in members because PaintEtfPie reads the slices on later paints. They
// are cleared first, as BuildEtfView doesn't run without a data center.
void AnalyseQMInductionUI::BuildEtfSummary()
{
    etfIndustries.clear();
    etfHoldings.clear();
    for (VisualComponent* c : { m_etfPanel, static_cast<VisualComponent*>(m_etfTitleLabel),
                                static_cast<VisualComponent*>(m_etfUpdateLabel),
                                static_cast<VisualComponent*>(m_etfCompanyList),
                                static_cast<VisualComponent*>(m_etfIndustryList) })
        ShowControl(c, true);
    std::vector<std::string> companyCells, industryCells;
    GameCenter* center = CurrentCenter();
    std::string date;
    if (center)
        date = quomira::BuildEtfView(center->etfShareHoldings, colourWheel, etfIndustries, etfHoldings);
    for (const EtfHoldingRow& row : etfHoldings) {
        companyCells.push_back(row.name);
        // The holding is a count of lots: drawn whole, not as a price.
        const std::optional<int64_t> held = CheckedRound<int64_t>(row.column6);
        companyCells.push_back(held ? CountText(*held) : std::string(kNoNumberText));
        companyCells.push_back(NumberText(row.column7));
        companyCells.push_back(NumberText(row.column8) + "%");
    }
    float total = 0;
    // Recovers the weight total from a slice, as share was amount / total: 50 / 0.5 = 100. If no
    // share is above 0 it stays 0, and the percentages below are written as 0.
    for (const EtfIndustrySlice& s : etfIndustries)
        total = s.share > 0 ? s.amount / s.share : total;
    for (const EtfIndustrySlice& s : etfIndustries) {
        // DrawIndustryCell parses this cell back into a number to find the colour, so its text has
        // to begin with the bare index.
        industryCells.push_back(GetText(kSumIndexText, s.colourIndex));
        industryCells.push_back(s.name);
        industryCells.push_back(NumberText(total != 0 ? s.share * 100.0 : 0.0) + "%");
    }
    for (auto [list, cells, columns] : { std::make_tuple(m_etfCompanyList, &companyCells, kSumHoldingColumns),
                                         std::make_tuple(m_etfIndustryList, &industryCells, kSumIndustryColumns) }) {
        if (!list)
            continue;
        // Rows of `columns` cells, their widths from the list's hint.
        list->Headers.assign(size_t(columns), std::string());
        SetColumnWidths(list);
        list->SetItems(*cells);
    }
    if (m_etfUpdateLabel) {
        // The hint is the caption's start, or a format with one "%s".
        std::string caption = m_etfUpdateLabel->Hint;
        const size_t at = caption.find("%s");
        if (at != std::string::npos)
            caption.replace(at, 2, date);
        else
            caption += date;
        m_etfUpdateLabel->Caption = caption;
        m_etfUpdateLabel->Update();
    }
    ShowControl(m_noIndustryLabel, etfIndustries.empty());
    ShowControl(m_noCompanyLabel, companyCells.empty());
}

// Draws the disc's bitmap as one textured fan per slice, in the slice's colour. The sectors come
// ready from BuildEtfView, so no angles are computed here.
void AnalyseQMInductionUI::PaintEtfPie(VisualComponent*)
{
    auto* disc = dynamic_cast<VCBitPanel*>(m_circlePanel);
    if (!disc || !disc->Glyph.Bitmap)
        return;
    const GLBox box { 0, 0, float(disc->Width), float(disc->Height) };
    for (const EtfIndustrySlice& s : etfIndustries) {
        // Coordinates lie flat as x, y pairs, so 6 numbers are the three points a fan needs at
        // least. Slices without a sector have none.
        if (s.polygon.size() < 6)
            continue;
        GLPointList points;
        for (size_t i = 0; i + 1 < s.polygon.size(); i += 2)
            points.push_back({ s.polygon[i], s.polygon[i + 1] });
        GLDrawTexturedFan(disc->Glyph.Bitmap, box, float(disc->Left), float(disc->Top), points,
                          GLColor { s.colour.r, s.colour.g, s.colour.b, s.colour.a });
    }
}

// Index counts cells row by row, so index modulo 3 is the column: index 7 is the name in the third
// row. The 3 has to agree with kSumIndustryColumns and with the order in which BuildEtfSummary
// pushes the cells.
void AnalyseQMInductionUI::DrawIndustryCell(VisualComponent* control, const VCHandlerArgs& args)
{
    auto* list = dynamic_cast<VCListBox*>(control);
    if (!list || args.Index < 0 || size_t(args.Index) >= list->Items.size())
        return;
    const std::string& text = list->Items[size_t(args.Index)];
    const DisplayRect& r = args.Rect;
    const int32_t w = r.right - r.left, h = r.bottom - r.top;
    switch (args.Index % 3) {
    case 0: {
        int32_t k = 0;
        ParseIntPrefix(text, k);
        const ColorRGBA c = quomira::WheelColour(colourWheel, k);
        GLSetColor(GLColor { c.r, c.g, c.b, 1 });
        // Half the cell's size and centred: a 40 wide cell gets a swatch 20 wide, starting 10 in.
        // The list's own position is added here, unlike in the Canvas calls below.
        GLFillRect(float(r.left + w / 4 + list->Left), float(r.top + h / 4 + list->Top), float(w / 2), float(h / 2));
        break;
    }
    case 2:
        list->Canvas.Font.HAlign = VCFontStyle::ALIGN_CENTER;
        list->Canvas.Font.VAlign = VCFontStyle::VALIGN_MIDDLE;
        list->Canvas.MoveTo((r.left + r.right) / 2, (r.top + r.bottom) / 2);
        list->Canvas.DrawText(text);
        break;
    default: list->Canvas.DrawText(text); break;
    }
}

// Index modulo 4 is the column and has to agree with kSumHoldingColumns. Columns 0 and 3 adjust
// the canvas first, then the shared DrawText at the end draws the cell.
void AnalyseQMInductionUI::DrawHoldingCell(VisualComponent* control, const VCHandlerArgs& args)
{
    auto* list = dynamic_cast<VCListBox*>(control);
    if (!list || args.Index < 0 || size_t(args.Index) >= list->Items.size())
        return;
    const std::string& text = list->Items[size_t(args.Index)];
    const DisplayRect& r = args.Rect;
    switch (args.Index % 4) {
    case 0:
        list->Canvas.Font.HAlign = VCFontStyle::ALIGN_LEFT;
        list->Canvas.Font.VAlign = VCFontStyle::VALIGN_MIDDLE;
        list->Canvas.MoveTo(r.left + list->TextPadding, (r.top + r.bottom) / 2);
        break;
    case 3:
        // The sign is read from the text: "-1.25%" is drawn green, "1.25%" red, and exactly
        // "0.00%" keeps the canvas colour. If the number format behind NumberText changes,
        // kSumZeroChange has to follow.
        if (!text.empty() && text[0] == '-')
            list->Canvas.Font.TextColor = list->Canvas.Color = kSumFall;
        else if (text != kSumZeroChange)
            list->Canvas.Font.TextColor = list->Canvas.Color = kSumRise;
        break;
    default: break;
    }
    list->Canvas.DrawText(text);
}

// The handlers capture this, so they must not be called after the screen is gone. Each control is
// optional and bound on its own.
void AnalyseQMInductionUI::BindSummaryHandlers()
{
    if (m_etfPanel)
        m_etfPanel->PaintHandler = [this](VisualComponent* p) { PaintEtfPie(p); };
    if (m_etfIndustryList)
        m_etfIndustryList->DrawItemHandler = [this](VisualComponent* c, const VCHandlerArgs& a) { DrawIndustryCell(c, a); };
    if (m_etfCompanyList)
        m_etfCompanyList->DrawItemHandler = [this](VisualComponent* c, const VCHandlerArgs& a) { DrawHoldingCell(c, a); };
}
