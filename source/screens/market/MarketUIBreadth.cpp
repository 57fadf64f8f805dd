// The up/down breadth: bucket bars with the ratio bar, the intraday trend
// of the stronger buckets with its cursor, and the institutional and margin
// figures.
#include "screens/market/MarketUI.h"

#include "datacenter/GameCenter.h"
#include "datacenter/records/InstitutionalRecords.h"
#include "datacenter/records/RankingRecords.h"
#include "engine/core/CheckedNumber.h"
#include "engine/tables/StringPreset.h"
#include "globalfunc/NumberFormat.h"
#include "globalfunc/PrintfText.h"
#include "graphics/controls/TemplateDrawing.h"
#include "graphics/controls/VCButton.h"
#include "graphics/controls/VCLabel.h"
#include "graphics/display/GLDraw.h"
#include "graphics/html/VCHTMLViewer.h"
#include "screens/frame/MainFrameUI.h"
#include "screens/market/BreadthTrend.h"
#include "screens/market/MarketDrawing.h"
#include "ui/ControlBinding.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

using marketdraw::kCountText;
using marketdraw::kMarketSymbolText;
// Scales the investors' net figures, and their sum, to full units before FormatAmountWithUnit
// chooses the unit to show.
constexpr double kMillion = 1000000.0;
// Divides the financing figure before it is printed with two decimals: 12345678 shows as 123.46.
constexpr double kFinancingUnit = 100000.0;
constexpr const char* kNoFigure = "-";

constexpr GLColor kRise { 0.882353f, 0.231373f, 0.231373f, 1 };
constexpr GLColor kFall { 0.192157f, 0.662745f, 0.192157f, 1 };
using marketdraw::kRiseText;
using marketdraw::kFallText;

// A bucket's bar slot: the middle half of its caption's label, which is
// twice the slot so that a caption wider than the slot fits.
struct BucketSlot {
    // In the label's own coordinates, not the panel's: users subtract the panel's Left where they
    // draw on its canvas or test a press.
    int32_t left, width;
};
// A label at Left 100 with Width 40 gives a slot 20 wide starting at 110. Painting and hit testing
// both use this, so a bar and its press area stay aligned.
BucketSlot SlotOf(const VCLabel& label)
{
    const int32_t width = label.Width / 2;
    return { label.Left + width / 2, width };
}

// A net figure drawn without its sign: its colour tells it, and a zero is
// neither a buy nor a sale.
void SetSigned(VCLabel* label, const std::string& caption, double net)
{
    if (!label)
        return;
    label->Caption = caption;
    label->Font.TextColor = net > 0 ? kRiseText : net < 0 ? kFallText : marketdraw::kFlatText;
}

} // namespace

namespace market {

// Clearing the two low bits rounds down to a multiple of 4, then 4 is added: 5 gives 8, and 8
// gives 12, so the peak stays below the maximum. Where the sum would pass 32 bits, the
// rounded-down multiple is returned instead.
int32_t TrendMaximum(int32_t top)
{
    return CheckedSum(top & ~3, 4).value_or(top & ~3);
}

std::string CountText(int64_t count)
{
    const std::optional<int32_t> shown = CheckedInt<int32_t>(count);
    return shown && *shown >= 0 ? GetText(marketdraw::kCountText, *shown) : std::string(kNoNumberText);
}

// Just the one character after the sign is carried over. A caption without a sign, or a sign
// standing alone, comes back unchanged.
std::string BucketArgument(const std::string& caption)
{
    if (caption.size() >= 2 && caption[0] == '+')
        return std::string("up") + caption[1];
    if (caption.size() >= 2 && caption[0] == '-')
        return std::string("down") + caption[1];
    return caption;
}

} // namespace market

// Each entry keeps its band's index, so a band without a record leaves a gap under its own label
// instead of shifting later bars. Without a center the list ends up empty and the maximum 0, which
// makes OnPaintUpDown draw nothing.
void MarketUI::BuildUpDownBuckets()
{
    m_buckets.clear();
    GameCenter* center = CurrentCenter();
    for (int32_t b = 0; center && b < kBuckets; ++b)
        if (RefPtr<GameCenter::UpDown> record = center->upDowns.FindByName(market::kBandKeys[b]))
            if (record->count >= 0) // a count below zero is no count: its bar is left out
                m_buckets.push_back({ b, record->count });
    m_bucketMax = 0;
    for (const market::BucketCount& bucket : m_buckets)
        m_bucketMax = std::max(m_bucketMax, bucket.count);
}

void MarketUI::BuildUpDownData()
{
    BuildUpDownBuckets();
    m_trend.Build(CurrentCenter(), false);
}

void MarketUI::OnPaintUpDown(VisualComponent* panel)
{
    // The maximum is also the divisor of the bar heights, so this return keeps a day of zero
    // counts from dividing by zero.
    if (!panel || m_bucketMax < 1)
        return;
    panel->Canvas.SetClipRect(nullptr);
    const int32_t X = panel->Left, Y = panel->Top, H = panel->Height;
    const int32_t k = int32_t(m_buckets.size());
    // Counts as the reply gave them, up to the largest 32-bit count: the
    // arithmetic and the totals are 64-bit.
    int64_t upTotal = 0, downTotal = 0;
    VCCanvas& canvas = panel->Canvas;
    for (const market::BucketCount& bucket : m_buckets) {
        VCLabel* label = bucket.bucket >= 0 && bucket.bucket < kBuckets ? m_udLabels[bucket.bucket] : nullptr;
        if (!label)
            continue;
        // The largest count fills the panel: with H 100 and a maximum of 60, a count of 30 is 50
        // high. The product is taken in 64 bits, since height times count can pass 32.
        const int32_t h = CheckedIntOr<int32_t>(int64_t(H) * bucket.count / m_bucketMax, 0);
        const bool down = bucket.bucket < k / 2;
        (down ? downTotal : upTotal) += bucket.count;
        canvas.Color = down ? kFallText : kRiseText;
        const BucketSlot slot = SlotOf(*label);
        // Canvas positions are relative to the panel, hence the minus X. In a slot 20 wide the bar
        // starts 7 in and is 10 wide.
        canvas.MoveTo(slot.left + slot.width * 3 / 8 - X, H - h);
        canvas.FillRect(slot.width / 2, h);
        // One label serves all the bars: it is given each count in turn and drawn at once, its
        // bottom edge on the bar's top. Its placing uses the slot's coordinates, without
        // subtracting X.
        if (m_udNumLabel) {
            m_udNumLabel->Caption = std::to_string(bucket.count);
            m_udNumLabel->Update();
            DrawControlPlaced(m_udNumLabel, slot.left, Y + H - h - m_udNumLabel->Height);
        }
    }
    if (m_ratePanel && upTotal + downTotal > 0) {
        // With both totals 0 there is no ratio: the bar is left empty.
        const float g = float(double(downTotal) / double(upTotal + downTotal));
        const float R = float(m_ratePanel->Left), T = float(m_ratePanel->Top);
        const float RW = float(m_ratePanel->Width), RH = float(m_ratePanel->Height);
        GLSetColor(kFall);
        GLFillRect(R, T, RW * g, RH);
        GLSetColor(kRise);
        GLFillRect(R + RW * g, T, (1 - g) * RW, RH);
    }
    // The caption is rebuilt from Hint at each paint, so the prefix is not repeated.
    if (m_bearLabel) {
        m_bearLabel->Caption = m_bearLabel->Hint + market::CountText(downTotal);
        m_bearLabel->Draw();
    }
    if (m_bullLabel) {
        m_bullLabel->Caption = m_bullLabel->Hint + market::CountText(upTotal);
        m_bullLabel->Draw();
    }
}

void MarketUI::OnPressUpDown(VisualComponent* panel, int32_t x)
{
    if (!panel)
        return;
    for (size_t i = 0; i < m_buckets.size() && i < size_t(kBuckets); ++i) {
        VCLabel* label = m_udLabels[i];
        if (!label)
            continue;
        const BucketSlot slot = SlotOf(*label);
        // x is relative to the panel, and both edges are excluded: a slot from 110 to 130 in a
        // panel at 100 takes x from 11 to 29.
        if (slot.left - panel->Left < x && x < slot.left + slot.width - panel->Left) {
            if (MainFrameUI* frame = MainFrameUI::Instance())
                frame->OpenRiseFallPage(market::BucketArgument(label->Caption));
            return;
        }
    }
}

market::TrendStamps MarketUI::TrendStampsOf() const
{
    return market::TrendStamps { m_trendLabel, m_trendDateLabel, m_xPanel, m_xLabel, m_infoViewer };
}

void MarketUI::OnPaintUpDownTrend(VisualComponent* panel)
{
    m_trend.Paint(panel, TrendStampsOf());
}

void MarketUI::OnMoveUpDownTrend(VisualComponent* panel, int32_t x)
{
    m_trend.MoveCursor(panel, x, TrendStampsOf());
}

void MarketUI::OnDoubleClickUpDownTrend(VisualComponent* panel, int32_t x)
{
    m_trend.ToggleCursor(panel, x, TrendStampsOf());
}

void MarketUI::OnTypeButton(VisualComponent* sender)
{
    // The two buttons act as a pair: the second shows the trend, the first the bars.
    const bool trend = sender == m_typeButtons[1];
    if (m_typeButtons[0])
        m_typeButtons[0]->Down = !trend;
    if (m_typeButtons[1])
        m_typeButtons[1]->Down = trend;
    ShowControl(m_udTrendPanel, trend);
    ShowControl(m_infoViewer, trend);
    ShowControl(m_udPanel, !trend);
    // These labels caption the bars, so they are hidden and shown with the bar panel.
    for (VCLabel* label : m_udLabels)
        ShowControl(label, !trend);
}

void MarketUI::UpdateInstitutionalLabels()
{
    GameCenter* center = CurrentCenter();
    if (!center)
        return;
    // Only the market's own rows: a stock page may have filled the list.
    RefPtr<GameCenter::CorporateData> row;
    {
        // The key and the row are read under one lock, so both belong to the same filling of the
        // list. The reference keeps the row alive after the lock is released.
        RefMutexLock lock(center->corporateData2.mutex());
        if (center->corporateData2.Key() == GetText(kMarketSymbolText))
            row = center->corporateData2.At(0);
    }
    // Without a matching row these labels keep their earlier text.
    if (row) {
        SetSigned(m_corporateLabel, std::to_string(std::abs(row->cell26)), row->cell26);
        if (m_marginLabel)
            m_marginLabel->Caption = row->cell32 < 1 ? std::string(kNoFigure) : std::to_string(row->cell32);
        if (m_financingLabel)
            m_financingLabel->Caption =
                row->cell33 <= 0 ? std::string(kNoFigure) : PrintfText("%.02f", row->cell33 / kFinancingUnit);
        // Drops the first four characters of the date, so an eight-character one leaves its last
        // four, followed by the layout's Hint.
        if (m_updateLabel)
            m_updateLabel->Caption = (row->date.size() > 4 ? row->date.substr(4) : std::string()) + m_updateLabel->Hint;
    }
    double sum = 0;
    const std::pair<const char*, VCLabel*> investors[] = { { "Y9999", m_foreignLabel },
                                                           { "X9999", m_trustLabel },
                                                           { "Z9999", m_selfLabel } };
    for (const auto& investor : investors) {
        RefPtr<GameCenter::MarketCorporateData> record = center->marketCorporateData.FindByName(investor.first);
        // A missing record leaves its label as it was and adds nothing to the sum.
        if (!record)
            continue;
        const double v = record->cell5;
        std::string text;
        // The text takes the magnitude while the sum keeps the sign: 5 and -8 show as 5 and 8
        // million in opposite colours, and add up to -3.
        FormatAmountWithUnit(text, 2, false, std::fabs(v) * kMillion);
        SetSigned(investor.second, text, v);
        sum += v;
    }
    std::string total;
    FormatAmountWithUnit(total, 2, false, std::fabs(sum) * kMillion);
    SetSigned(m_sumLabel, total, sum);
}
