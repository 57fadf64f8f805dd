#include "screens/stocklist/ViewStockUI.h"

#include "screens/stocklist/FivePricePanel.h"

#include "chart/IntradayLine.h"
#include "engine/tables/StringPreset.h"
#include "graphics/controls/VCAnimation.h"
#include "graphics/controls/VCButton.h"
#include "graphics/controls/VCLabel.h"
#include "graphics/controls/VCPanel.h"
#include "graphics/controls/VCScrollBar.h"
#include "graphics/display/Redraw.h"
#include "graphics/display/GLDraw.h"
#include "graphics/display/ShapeDisplay.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>

namespace {

constexpr int32_t kTextUp = 1;
constexpr int32_t kTextDown = 2;
constexpr int32_t kTextSpread = 17;
constexpr int32_t kTextOpenChange = 2553;
constexpr int32_t kTextNotListed = 8221;
constexpr int32_t kTextLastClose = 10016;
constexpr int32_t kTextNetBuy = 52;
constexpr int32_t kTextNetSell = 53;
constexpr int32_t kTextFunds = 59;
constexpr const char* kNoDate = "0000/00/00";

constexpr VCColor kRed { 0.882353f, 0.231373f, 0.231373f, 1 };
constexpr VCColor kGreen { 0.192157f, 0.662745f, 0.192157f, 1 };
constexpr VCColor kWhite { 1, 1, 1, 1 };
constexpr GLColor kDimmedCover { 0.803922f, 0.803922f, 0.803922f, 0.501961f };
constexpr GLColor kGridGrey { 0.3f, 0.3f, 0.3f, 1 };
// Seconds of a trading day: the main board and the emerging board.
constexpr float kMainBoardSeconds = 16200;
constexpr float kEmergingSeconds = 21600;
// A row's candle and the mark that the price left the day's range.
constexpr double kConditionDistance = 0.02;
constexpr int32_t kStars = 5;
constexpr int32_t kCoins = 10;
constexpr float kStarBackground = 0.6667f;
constexpr float kCoinBackground = 0.666667f;
constexpr float kNegativeFrame = 0.333334f;
constexpr float kDimIconFrame = 1;

GLColor ToGL(const VCColor& c) { return { c.r, c.g, c.b, c.a }; }

// Packed red + green x 256 + blue x 65536 to a label colour.
VCColor Unpack(uint32_t packed, uint32_t alpha = 0xFF)
{
    return { float(packed & 0xFF) / 255.0f, float((packed >> 8) & 0xFF) / 255.0f,
             float((packed >> 16) & 0xFF) / 255.0f, float(alpha) / 255.0f };
}

float FrameStep(VisualComponent* c)
{
    auto* animation = dynamic_cast<VCAnimation*>(c);
    return animation ? animation->GetFrameStep() : 0.0f;
}

// The span of the known (positive) prices among `prices`; both 0 when none
// is known yet. A quote fills its fields one by one, so a day high or low
// of 0 is "not yet", never a price.
void KnownSpan(std::initializer_list<double> prices, float& high, float& low)
{
    high = low = 0;
    for (double price : prices)
        if (price > 0) {
            high = high > 0 ? std::max(high, float(price)) : float(price);
            low = low > 0 ? std::min(low, float(price)) : float(price);
        }
}

// The mini chart's scale: the day's range around the reference price, the
// same distance above and below it. Prices not known yet (0) do not
// stretch it to zero.
void RowChartScale(const MyStockInfo& row, float& top, float& bottom)
{
    const float p = float(row.refPrice);
    float high = 0, low = 0;
    KnownSpan({ row.dayHigh, row.dayLow, row.price }, high, low);
    for (const ChartBar& bar : row.bars)
        if (bar.close > 0) {
            high = std::max(high, float(bar.close));
            low = low > 0 ? std::min(low, float(bar.close)) : float(bar.close);
        }
    const float e = high > 0 ? std::max(std::fabs(high - p), std::fabs(low - p)) : 0.0f;
    top = p + e;
    bottom = p - e;
}

} // namespace

std::string NetFlowText(const StockInfo& row, VCColor& colour)
{
    colour = kWhite;
    // No amounts yet (or none traded): nothing to say.
    if (row.flowText.empty() || (row.buyAmount <= 0 && row.sellAmount <= 0))
        return std::string();
    if (row.flowDiff > 0) {
        colour = kRed;
        return GetText(kTextNetBuy) + row.flowText;
    }
    if (row.flowDiff < 0) {
        colour = kGreen;
        return GetText(kTextNetSell) + row.flowText;
    }
    return GetText(kTextFunds) + " " + row.flowText;
}

void ViewStockUI::DrawAt(VisualComponent* control, int32_t dx, int32_t dy)
{
    DrawControlAt(control, dx, dy);
}

void ViewStockUI::DrawFrameAt(VisualComponent* control, float position, int32_t dx, int32_t dy)
{
    auto* animation = dynamic_cast<VCAnimation*>(control);
    if (!animation) {
        DrawAt(control, dx, dy);
        return;
    }
    VCAnimation::FrameForDrawing frame(*animation, position);
    DrawAt(control, dx, dy);
}

void ViewStockUI::DrawStretched(VisualComponent* first, VisualComponent* middle, VisualComponent* last,
                                int32_t middleHeight, int32_t dx, int32_t dy)
{
    DrawAt(first, dx, dy);
    if (!middle)
        return;
    // The middle starts under the first and stretches to middleHeight; the
    // last follows it.
    const int32_t middleTop = first ? first->Top + first->Height : middle->Top;
    const int32_t savedHeight = middle->Height;
    middle->Height = middleHeight;
    DrawAt(middle, dx, dy + middleTop - middle->Top);
    middle->Height = savedHeight;
    if (last)
        DrawAt(last, dx, dy + middleTop + middleHeight - last->Top);
}

void ViewStockUI::DrawLabelAt(VCLabel* label, const std::string& text, int32_t dx, int32_t dy, bool update)
{
    if (!label)
        return;
    label->Caption = text;
    if (update)
        label->Update();
    DrawAt(label, dx, dy);
}

void ViewStockUI::PaintList(VisualComponent* list)
{
    if (!list)
        return;
    // Rows are painted by moving the template controls there and back: the
    // moves change nothing shown and must not draw the next frame.
    RedrawCapture unchanged;
    // The rows' mini charts go into one batch drawn after the rows: each
    // chart lies in its own row's chart box, which no other row and none of
    // its own row's later texts and marks reach, so they light the same
    // pixels with a few calls in place of a few for every row. A row that
    // paints over its chart (a cover, a highlight, a block) draws the charts
    // so far first.
    GLBatch charts;
    m_rowCharts = &charts;
    const int32_t offset = ScrollOffset();
    for (auto& row : m_rows) {
        if (!row->shown)
            continue;
        const int32_t dy = row->rowTop - offset;
        if (dy >= list->Height || dy + row->rowHeight <= 0)
            continue;
        PaintRow(*row, 0, dy);
    }
    m_rowCharts = nullptr;
    charts.Flush();
}

void ViewStockUI::PaintRow(MyStockInfo& row, int32_t dx, int32_t dy)
{
    VisualComponent* base = m_panels[StockBasePanel];
    // The candle and the mini chart share the scale: it is worked out once
    // for both (it reads every bar of the row).
    float scaleTop = 0, scaleBottom = 0;
    RowChartScale(row, scaleTop, scaleBottom);
    m_rowScale = { &row, scaleTop, scaleBottom };
    // 1, 2: the base and the day's candle.
    DrawAt(base, dx, dy);
    if (VisualComponent* candle = m_panels[CandlePanel]) {
        DrawAt(candle, dx, dy);
        // On the mini chart's scale, widened to the candle's own prices so
        // it stays in its box.
        float high = 0, low = 0;
        KnownSpan({ row.dayHigh, row.dayLow, row.matchBase, row.price }, high, low);
        const GLBox box { float(candle->Left), float(candle->Top), float(candle->Width), float(candle->Height) };
        // A flat day's line takes the colour the candle's panel left.
        const uint32_t current = CurrentDisplay ? CurrentDisplay->GetColor() : 0xFFFFFFFF;
        if (high > 0) {
            GLBatch shapes;
            shapes.Candle(box, float(candle->Width) / 2, float(candle->Width), float(row.matchBase),
                          row.dayHigh > 0 ? float(row.dayHigh) : high, row.dayLow > 0 ? float(row.dayLow) : low,
                          float(row.price), scaleTop > 0 ? std::max(scaleTop, high) : high,
                          scaleTop > 0 ? std::min(scaleBottom, low) : low, float(dx), float(dy), -1,
                          ToGL(Unpack(current, (current >> 24) & 0xFF)));
        }
    }
    // 3 to 5: names, the mini chart, the industry.
    DrawLabelAt(m_labels[StockNameLabel], row.name, dx, dy, true);
    DrawLabelAt(m_labels[StockNoLabel], row.code, dx, dy, true);
    DrawLabelAt(m_labels[TestingLabel], row.stateLabel, dx, dy);
    if (VisualComponent* chart = m_panels[ChartPanel]) {
        const int32_t left = chart->Left + dx, top = chart->Top + dy;
        PaintRowChart({ left, top, left + chart->Width, top + chart->Height }, row);
    }
    m_rowScale.row = nullptr;
    DrawLabelAt(m_labels[IndustryLabel], row.classification, dx, dy);
    // 6: the limit mark.
    if (auto* limit = dynamic_cast<VCPanel*>(m_panels[LimitPanel]); limit && (row.spreadType == "5" || row.spreadType == "1")) {
        limit->Color = row.spreadType == "5" ? kRed : kGreen;
        DrawAt(limit, dx, dy);
    }
    // 7: quote texts.
    const VCColor priceColour = Unpack(uint32_t(row.colour));
    for (int32_t which : { PriceLabel, SpreadLabel })
        if (m_labels[which])
            m_labels[which]->Font.TextColor = priceColour;
    DrawLabelAt(m_labels[PriceLabel], row.priceText, dx, dy, true);
    DrawLabelAt(m_labels[SpreadLabel], row.changeText, dx, dy, true);
    DrawLabelAt(m_labels[TypeLabel], row.marketLetters, dx, dy);
    DrawLabelAt(m_labels[BanLabel], row.dayTradeLetters, dx, dy, true);
    DrawLabelAt(m_labels[StateLabel], row.stateLetters, dx, dy, true);
    DrawLabelAt(m_labels[VolLabel], row.volumeText, dx, dy);
    if (VCLabel* funds = m_labels[FundsLabel]) {
        VCColor colour = kWhite;
        const std::string text = NetFlowText(row, colour);
        funds->Font.TextColor = colour;
        DrawLabelAt(funds, text, dx, dy, true);
    }
    // 8: above the high match or below the low match.
    std::string chili;
    if (row.price > row.highMatch)
        chili = "0";
    else if (row.price < row.lowMatch)
        chili = "1";
    DrawLabelAt(m_labels[ChiliLabel], chili, dx, dy);
    // 9: broker, EPS and PER texts.
    if (!row.brokerText.empty() && m_labels[BrokerLabel]) {
        m_labels[BrokerLabel]->Font.TextColor = Unpack(row.brokerColor);
        DrawLabelAt(m_labels[BrokerLabel], row.brokerText, dx, dy);
    }
    if (!row.epsText.empty())
        DrawLabelAt(m_labels[EpsLabel], row.epsText, dx, dy);
    if (!row.perText.empty())
        DrawLabelAt(m_labels[PerLabel], row.perText, dx, dy);
    // 10: warnings.
    if (!row.warnings.empty())
        DrawAt(m_panels[WarningPanel], dx, dy);
    // 11: the buy/sell bar.
    if (VisualComponent* line = m_panels[LinePanel]) {
        const float w = float(line->Width);
        const float split = w * row.sellRatio / 100.0f;
        const float top = float(line->Top + dy);
        GLBatch shapes;
        shapes.FillRect(float(line->Left) + split, top, w - split, float(line->Height), ToGL(kRed));
        shapes.FillRect(float(line->Left), top, split, float(line->Height), ToGL(kGreen));
    }
    // 12: the strategy block.
    const bool hasBlock = !row.signalHistory.empty() || !row.tagTextIds.empty() || !row.bonds.empty();
    if (m_rowCharts && (row.voxaRow || hasBlock || row.dimmed || row.mark))
        m_rowCharts->Flush();
    int32_t blockShift = 0;
    if (row.voxaRow) {
        VisualComponent* voxa = m_panels[VoxaPanel];
        DrawAt(voxa, dx, dy);
        blockShift = voxa ? voxa->Height : 0;
        // A row without the mark shows the icon's dim form (the sheet's last
        // frame), never the frame the row painted before it left behind.
        auto icon = [&](int32_t panel, int32_t n, float step) {
            DrawFrameAt(m_panels[panel], n > 0 ? float(n - 1) * step : kDimIconFrame, dx, dy);
        };
        icon(PriorityPanel, row.signalSide, 0.5f);
        icon(BirdPanel, row.powerKind, 0.5f);
        icon(CrownPanel, row.matchSide, 0.5f);
        icon(CowPanel, row.iconKind, 0.5f);
        if (VCLabel* condition = m_labels[ConditionLabel]; condition && row.price > 0) {
            const bool farFromHigh = row.iconKind == 1 && (row.dayHigh - row.price) / row.price > kConditionDistance;
            const bool farFromLow = row.iconKind == 2 && (row.price - row.dayLow) / row.price > kConditionDistance;
            if (farFromHigh || farFromLow) {
                DrawAt(condition, dx, dy);
                GLBatch shapes;
                shapes.RectOutline(float(condition->Left + dx), float(condition->Top + dy), float(condition->Width),
                                   float(condition->Height), 1, ToGL(farFromHigh ? kRed : kGreen));
            }
        }
        icon(SpadesPanel, row.strategyGrade, 0.25f);
        if (!row.attackText.empty() && m_labels[AttackLabel])
            DrawLabelAt(m_labels[AttackLabel], m_labels[AttackLabel]->Hint + row.attackText, dx, dy);
        if (!row.signalVolumeText.empty() && m_labels[EstimateLabel]) {
            char volume[32];
            std::snprintf(volume, sizeof volume, "%.0f", double(row.signalVolumeValue));
            DrawLabelAt(m_labels[EstimateLabel], m_labels[EstimateLabel]->Hint + volume, dx, dy);
        }
        VisualComponent* star = m_panels[StarPanel];
        VisualComponent* gold = m_panels[GoldPanel];
        if (star && gold) {
            const float goldStep = FrameStep(gold);
            for (int32_t j = 0; j < kStars; ++j) {
                DrawFrameAt(star, kStarBackground, dx + j * star->Width, dy);
            }
            const int32_t coinsLeft = gold->Left + kStars * star->Width;
            for (int32_t i = 0; i < kCoins; ++i) {
                DrawFrameAt(gold, float(i % 2) * goldStep + kCoinBackground,
                            dx + coinsLeft - gold->Left + i * gold->Width, dy);
            }
            for (int32_t j = 0; j < std::min(std::abs(row.star), kStars); ++j) {
                DrawFrameAt(star, row.star > 0 ? 0.0f : kNegativeFrame, dx + j * star->Width, dy);
            }
            for (int32_t j = 0; j < std::min(std::abs(row.dollar), kCoins); ++j) {
                DrawFrameAt(gold, float(j % 2) * goldStep + (row.dollar < 0 ? kNegativeFrame : 0.0f),
                            dx + coinsLeft - gold->Left + j * gold->Width, dy);
            }
        }
    }
    // 13: the expandable block.
    if (hasBlock) {
        const int32_t y = dy + blockShift;
        VisualComponent* top = m_panels[BlockTopPanel];
        VisualComponent* centre = m_panels[BlockCenPanel];
        VisualComponent* bottom = m_panels[BlockBtmPanel];
        DrawStretched(top, centre, bottom, row.blockHeight, dx, y);
        const int32_t lineHeight = m_labels[HistTimeLabel] ? m_labels[HistTimeLabel]->Height : 0;
        int32_t w = 0;
        auto paintBonds = [&] {
            for (const MyStockInfo::BondEntry& bond : row.bonds) {
                std::string text = bond.name + bond.bondId + " ";
                if (bond.listed)
                    text += GetText(kTextLastClose) + " " + bond.lastCloseText;
                else
                    text += GetText(kTextNotListed);
                if (m_labels[ParamLabel])
                    m_labels[ParamLabel]->Font.TextColor = kWhite;
                DrawLabelAt(m_labels[ParamLabel], text, dx, y + w);
                w += lineHeight;
            }
        };
        if (!row.signalHistory.empty()) {
            for (const MyStockInfo::SignalEntry& entry : row.signalHistory) {
                if (entry.date == kNoDate)
                    continue;
                if (entry.firstOfDay) {
                    VisualComponent* separator = m_panels[HistSeperatePanel];
                    VCLabel* dateLabel = m_labels[HistSeperateLabel];
                    DrawAt(separator, dx, y + w);
                    if (separator)
                        DrawAt(separator, dx + separator->Width + (dateLabel ? dateLabel->Width : 0), y + w);
                    DrawLabelAt(dateLabel, entry.date, dx, y + w);
                    w += dateLabel ? dateLabel->Height : 0;
                }
                const VCColor colour = entry.spread > 0 ? kRed : entry.spread < 0 ? kGreen : kWhite;
                for (int32_t which : { HistPriceLabel, HistSpreadLabel })
                    if (m_labels[which])
                        m_labels[which]->Font.TextColor = colour;
                DrawLabelAt(m_labels[HistTimeLabel], entry.time, dx, y + w);
                DrawLabelAt(m_labels[HistPriceLabel], GetText(stocklist::kNumberText, double(entry.price)), dx, y + w);
                std::string spread = GetText(kTextSpread, double(entry.spread), double(entry.spreadRate));
                if (entry.spread > 0)
                    spread += GetText(kTextUp);
                else if (entry.spread < 0)
                    spread += GetText(kTextDown);
                DrawLabelAt(m_labels[HistSpreadLabel], spread, dx, y + w);
                w += lineHeight;
                if (!entry.message.empty()) {
                    DrawLabelAt(m_labels[HitMessageLabel], entry.message, dx, y + w);
                    // One mark per alert, in the side's colour (l long, s short).
                    if (VCLabel* beans = m_labels[HitBeanLabel]; beans && !entry.beans.empty())
                        beans->Font.TextColor = entry.beans[0] == 's' ? kGreen : kRed;
                    std::string marks;
                    for (size_t k = 0; k < entry.beans.size(); ++k)
                        marks += "\u25CF";
                    DrawLabelAt(m_labels[HitBeanLabel], marks, dx, y + w);
                    w += lineHeight;
                }
            }
            paintBonds();
        } else if (!row.tagTextIds.empty()) {
            const VCColor colour = row.listKind == 0 ? kRed : row.listKind == 1 ? kGreen : kWhite;
            for (size_t j = 0; j < row.tagTextIds.size(); ++j) {
                if (auto* dot = dynamic_cast<VCPanel*>(m_panels[DotPanel])) {
                    const VCColor saved = dot->Color;
                    dot->Color = colour;
                    DrawAt(dot, 0, y + w);
                    dot->Color = saved;
                }
                const std::string text = row.tagTextIds[j] == kTextOpenChange
                                             ? GetText(kTextOpenChange, double(row.basePercent))
                                             : (j < row.tagTexts.size() ? row.tagTexts[j] : std::string());
                if (m_labels[ParamLabel])
                    m_labels[ParamLabel]->Font.TextColor = colour;
                DrawLabelAt(m_labels[ParamLabel], text, dx, y + w);
                w += lineHeight;
            }
        } else {
            paintBonds();
        }
    }
    // 14: a row that does not meet the page's condition.
    if (row.dimmed && base) {
        GLBatch shapes;
        shapes.FillRect(float(base->Left), float(base->Top + dy), float(base->Width), float(row.rowHeight), kDimmedCover);
    }
    // 15: the marked row's highlight.
    if (row.mark) {
        VisualComponent* first = m_panels[StockShinePanel0];
        VisualComponent* middle = m_panels[StockShinePanel1];
        VisualComponent* last = m_panels[StockShinePanel2];
        // Without its top piece the shine has no size to stretch to.
        if (first)
            DrawStretched(first, middle, last, std::max(0, row.baseHeight - 2 * first->Height), dx, dy);
    }
}

void ViewStockUI::PaintRowChart(const DisplayRect& rect, MyStockInfo& row)
{
    if (!(row.limitUp - row.limitDown > 0))
        return;
    const float x0 = float(rect.left), y0 = float(rect.top);
    const float w = float(rect.Width()), h = float(rect.Height());
    const float p = float(row.refPrice);
    float top = m_rowScale.top, bottom = m_rowScale.bottom;
    if (m_rowScale.row != &row)
        RowChartScale(row, top, bottom);
    const float range = top - bottom;

    // Grid lines and their prices.
    const float lines[3] = { 0, h / 2, h };
    const float prices[3] = { top, p, bottom };
    const VCColor colours[3] = { kRed, kWhite, kGreen };
    GLBatch own;
    GLBatch& shapes = m_rowCharts ? *m_rowCharts : own;
    for (float line : lines)
        shapes.Line(x0, y0 + line, x0 + w, y0 + line, 1, kGridGrey);
    if (!m_rowCharts)
        shapes.Flush();
    if (VCLabel* number = m_labels[NumLabel]) {
        if (!row.chartPriceTextsMade || !std::equal(prices, prices + 3, row.chartPrices)) {
            for (int32_t i = 0; i < 3; ++i) {
                row.chartPrices[i] = prices[i];
                row.chartPriceTexts[i] = GetText(stocklist::kNumberText, double(prices[i]));
            }
            row.chartPriceTextsMade = true;
        }
        // The rect is the chart's, already moved to its row.
        for (int32_t i = 0; i < 3; ++i) {
            number->Font.TextColor = colours[i];
            DrawLabelAt(number, row.chartPriceTexts[i], 0,
                        rect.top + int32_t(lines[i]) - number->Height / 2 - number->Top);
        }
    }
    // A flat day (no range) shows the grid only.
    if (!(range > 0))
        return;
    IntradayScale scale;
    scale.top = top;
    scale.bottom = bottom;
    scale.reference = p;
    scale.open = float(row.matchBase);
    scale.daySeconds = row.emerging ? kEmergingSeconds : kMainBoardSeconds;
    DrawIntradayLine(shapes, x0, y0, w, h, row.bars, scale);
}
