// The up/down breadth: bucket bars with the ratio bar, the intraday trend
// of the stronger buckets with its cursor, and the institutional and margin
// figures.
#include "screens/market/MarketUI.h"

#include "datacenter/GameCenter.h"
#include "datacenter/records/InstitutionalRecords.h"
#include "datacenter/records/RankingRecords.h"
#include "engine/tables/StringPreset.h"
#include "globalfunc/NumberFormat.h"
#include "globalfunc/PrintfText.h"
#include "graphics/controls/VCButton.h"
#include "graphics/controls/VCLabel.h"
#include "graphics/display/GLDraw.h"
#include "graphics/html/VCHTMLViewer.h"
#include "screens/frame/MainFrameUI.h"
#include "screens/market/MarketDrawing.h"
#include "ui/ControlBinding.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

const char* const kBucketKeys[MarketUI::kBuckets] = { "down8", "down6", "down4", "down2", "down1", "down0",
                                                      "up0",   "up1",   "up2",   "up4",   "up6",   "up8" };
using marketdraw::kCountText;
constexpr int32_t kMinuteText = 109;
constexpr int32_t kTrendValuesText = 8507;
using marketdraw::kMarketSymbolText;
constexpr int32_t kFirstMinute = 540; // 09:00
constexpr int32_t kTrendSpan = 270;
constexpr int32_t kCursorWindow = 20;
constexpr double kMillion = 1000000.0;
constexpr double kFinancingUnit = 100000.0;
constexpr const char* kNoFigure = "-";

constexpr GLColor kRise { 0.882353f, 0.231373f, 0.231373f, 1 };
constexpr GLColor kFall { 0.192157f, 0.662745f, 0.192157f, 1 };
using marketdraw::kRiseText;
using marketdraw::kFallText;
constexpr GLColor kTrendColours[4] = { { 1, 0, 25 / 255.0f, 1 },
                                       { 1, 180 / 255.0f, 0, 1 },
                                       { 0, 1, 0, 1 },
                                       { 118 / 255.0f, 218 / 255.0f, 199 / 255.0f, 1 } };
constexpr GLColor kGrid { 0.3f, 0.3f, 0.3f, 1 };
constexpr GLColor kCursor { 248 / 255.0f, 201 / 255.0f, 28 / 255.0f, 1 };

void SetSigned(VCLabel* label, const std::string& caption, bool up)
{
    if (!label)
        return;
    label->Caption = caption;
    label->Font.TextColor = up ? kRiseText : kFallText;
}

} // namespace

namespace market {

int32_t TrendMaximum(int32_t top)
{
    return (top & ~3) + 4;
}

std::string BucketArgument(const std::string& caption)
{
    if (caption.size() >= 2 && caption[0] == '+')
        return std::string("up") + caption[1];
    if (caption.size() >= 2 && caption[0] == '-')
        return std::string("down") + caption[1];
    return caption;
}

} // namespace market

void MarketUI::BuildUpDownData()
{
    m_buckets.clear();
    for (std::vector<int32_t>& series : m_trend)
        series.assign(kTrendMinutes, 0);
    int32_t n = 0, top = 0;
    GameCenter* center = CurrentCenter();
    for (int32_t b = 0; center && b < kBuckets; ++b) {
        RefPtr<GameCenter::UpDown> record = center->upDowns.FindByName(kBucketKeys[b]);
        if (!record)
            continue;
        m_buckets.push_back({ b, record->count });
        for (const std::pair<int32_t, int32_t>& point : record->points) {
            const int32_t i = (point.first / 100) * 60 + point.first % 100 - kFirstMinute;
            if (i < 0 || i > kTrendSpan)
                continue;
            auto add = [&](std::vector<int32_t>& series) {
                series[size_t(i)] += point.second;
                n = std::max(n, i + 1);
                top = std::max(top, series[size_t(i)]);
            };
            if (b <= 3)
                add(m_trend[2]);
            if (b <= 2)
                add(m_trend[3]);
            if (b >= 9)
                add(m_trend[1]);
            if (b >= 8)
                add(m_trend[0]);
        }
    }
    for (std::vector<int32_t>& series : m_trend)
        series.resize(size_t(n));
    m_trendMax = market::TrendMaximum(top);
    m_bucketMax = 0;
    for (const market::BucketCount& bucket : m_buckets)
        m_bucketMax = std::max(m_bucketMax, bucket.count);
}

void MarketUI::OnPaintUpDown(VisualComponent* panel)
{
    if (!panel || m_bucketMax < 1)
        return;
    panel->Canvas.SetClipRect(nullptr);
    const int32_t X = panel->Left, Y = panel->Top, H = panel->Height;
    const int32_t k = int32_t(m_buckets.size());
    int32_t upTotal = 0, downTotal = 0;
    VCCanvas& canvas = panel->Canvas;
    for (const market::BucketCount& bucket : m_buckets) {
        VCLabel* label = bucket.bucket >= 0 && bucket.bucket < kBuckets ? m_udLabels[bucket.bucket] : nullptr;
        if (!label)
            continue;
        const int32_t h = H * bucket.count / m_bucketMax;
        const bool down = bucket.bucket < k / 2;
        (down ? downTotal : upTotal) += bucket.count;
        canvas.Color = down ? kFallText : kRiseText;
        canvas.MoveTo(label->Left + label->Width * 3 / 8 - X, H - h);
        canvas.FillRect(label->Width / 2, h);
        if (m_udNumLabel) {
            const int32_t left = m_udNumLabel->Left, top = m_udNumLabel->Top;
            m_udNumLabel->Caption = std::to_string(bucket.count);
            m_udNumLabel->Update();
            m_udNumLabel->Left = label->Left;
            m_udNumLabel->Top = Y + H - h - m_udNumLabel->Height;
            m_udNumLabel->Draw();
            m_udNumLabel->Left = left;
            m_udNumLabel->Top = top;
        }
    }
    if (m_ratePanel && upTotal + downTotal > 0) {
        // With both totals 0 there is no ratio: the bar is left empty.
        const float g = float(downTotal) / float(upTotal + downTotal);
        const float R = float(m_ratePanel->Left), T = float(m_ratePanel->Top);
        const float RW = float(m_ratePanel->Width), RH = float(m_ratePanel->Height);
        GLSetColor(kFall);
        GLFillRect(R, T, RW * g, RH);
        GLSetColor(kRise);
        GLFillRect(R + RW * g, T, (1 - g) * RW, RH);
    }
    if (m_bearLabel) {
        m_bearLabel->Caption = m_bearLabel->Hint + GetText(kCountText, downTotal);
        m_bearLabel->Draw();
    }
    if (m_bullLabel) {
        m_bullLabel->Caption = m_bullLabel->Hint + GetText(kCountText, upTotal);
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
        if (label->Left - panel->Left < x && x < label->Left + label->Width - panel->Left) {
            if (MainFrameUI* frame = MainFrameUI::Instance())
                frame->OpenRiseFallPage(market::BucketArgument(label->Caption));
            return;
        }
    }
}

void MarketUI::OnPaintUpDownTrend(VisualComponent* panel)
{
    if (!panel || m_trendMax <= 0)
        return;
    panel->Canvas.SetClipRect(nullptr);
    const int32_t X = panel->Left, Y = panel->Top, W = panel->Width, H = panel->Height, max = m_trendMax;
    GLBatch shapes;
    for (int32_t i = 0; i <= 4; ++i) {
        const int32_t t = i * H / 4;
        shapes.Line(float(X), float(Y + t), float(X + W), float(Y + t), 1, kGrid);
    }
    shapes.Flush();
    if (m_trendLabel) {
        const int32_t top = m_trendLabel->Top;
        m_trendLabel->Top = Y - m_trendLabel->Height / 2;
        for (int32_t i = 0; i <= 4; ++i) {
            m_trendLabel->Caption = GetText(kCountText, max - i * max / 4);
            m_trendLabel->Top += i * H / 4;
            m_trendLabel->Draw();
            m_trendLabel->Top -= i * H / 4;
        }
        m_trendLabel->Top = top;
    }
    if (m_trendDateLabel) {
        const int32_t left = m_trendDateLabel->Left;
        m_trendDateLabel->Left = X - m_trendDateLabel->Width / 2;
        for (int32_t hour = 9, j = 0; hour <= 13; ++hour, j += 2) {
            m_trendDateLabel->Caption = GetText(kCountText, hour);
            m_trendDateLabel->Left += j * W / 9;
            m_trendDateLabel->Draw();
            m_trendDateLabel->Left -= j * W / 9;
        }
        m_trendDateLabel->Left = left;
    }
    const size_t count = m_trend[0].size();
    if (count > 1) {
        const float step = float(W) / float(kTrendSpan);
        for (int32_t s = 0; s < 4; ++s) {
            GLPointList points;
            for (size_t j = 1; j < count && j < m_trend[s].size(); ++j) {
                const int32_t v = m_trend[s][j];
                if (v < 0)
                    continue;
                points.push_back(GLPoint { float(X) + float(j) * step, float(Y + (max - v) * H / max) });
            }
            shapes.LineStrip(points, 1, kTrendColours[s]);
        }
    }
    if (m_cursorShown)
        shapes.Line(float(X) + m_cursorX, float(Y), float(X) + m_cursorX, float(Y + H), 1, kCursor);
    shapes.Flush();
    if (m_cursorShown && m_xPanel) {
        m_xPanel->Top = Y + H;
        m_xPanel->Left = int32_t(float(X) + m_cursorX - float(m_xPanel->Width) / 2);
        m_xPanel->Draw();
        if (m_xLabel) {
            m_xLabel->Left = m_xPanel->Left;
            m_xLabel->Top = m_xPanel->Top + m_xPanel->Height - m_xLabel->Height;
            m_xLabel->Draw();
        }
    }
}

void MarketUI::OnMoveUpDownTrend(VisualComponent* panel, int32_t x)
{
    if (!panel || !m_cursorShown)
        return;
    const float c = float(panel->Width) / float(kTrendSpan);
    if (!(c > 0))
        return;
    const int32_t d = int32_t(float(x) / c);
    const int32_t first = std::max(d, 10) - 10;
    for (int32_t h = first; h < first + kCursorWindow; ++h) {
        if ((float(h) - 0.5f) * c < float(x) && float(x) < (float(h) + 0.5f) * c) {
            m_cursorMinute = h;
            m_cursorX = c * float(h);
            if (m_xLabel)
                m_xLabel->Caption = GetText(kMinuteText, h / 60 + 9, h % 60);
            auto at = [&](const std::vector<int32_t>& s, size_t limit) {
                return size_t(h) < limit && size_t(h) < s.size() ? s[size_t(h)] : 0;
            };
            const size_t a = m_trend[0].size();
            if (m_infoViewer) {
                m_infoViewer->Document.assign({ GetText(kTrendValuesText, at(m_trend[0], a),
                                                        at(m_trend[1], m_trend[1].size()), at(m_trend[2], a),
                                                        at(m_trend[3], a)) });
                m_infoViewer->UpdateDocument(false, 0);
            }
            return;
        }
    }
}

void MarketUI::OnDoubleClickUpDownTrend(VisualComponent* panel, int32_t x)
{
    m_cursorShown = !m_cursorShown;
    if (!m_cursorShown) {
        if (m_infoViewer) {
            m_infoViewer->Document.assign({ m_infoViewer->Hint });
            m_infoViewer->UpdateDocument(false, 0);
        }
        return;
    }
    OnMoveUpDownTrend(panel, x);
}

void MarketUI::OnTypeButton(VisualComponent* sender)
{
    const bool trend = sender == m_typeButtons[1];
    if (m_typeButtons[0])
        m_typeButtons[0]->Down = !trend;
    if (m_typeButtons[1])
        m_typeButtons[1]->Down = trend;
    ShowControl(m_udTrendPanel, trend);
    ShowControl(m_infoViewer, trend);
    ShowControl(m_udPanel, !trend);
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
        RefMutexLock lock(center->corporateData2.mutex());
        if (center->corporateData2.key == GetText(kMarketSymbolText))
            row = center->corporateData2.At(0);
    }
    if (row) {
        SetSigned(m_corporateLabel, std::to_string(std::abs(row->cell26)), row->cell26 > 0);
        if (m_marginLabel)
            m_marginLabel->Caption = row->cell32 < 1 ? std::string(kNoFigure) : std::to_string(row->cell32);
        if (m_financingLabel)
            m_financingLabel->Caption =
                row->cell33 <= 0 ? std::string(kNoFigure) : PrintfText("%.02f", row->cell33 / kFinancingUnit);
        if (m_updateLabel)
            m_updateLabel->Caption = (row->date.size() > 4 ? row->date.substr(4) : std::string()) + m_updateLabel->Hint;
    }
    double sum = 0;
    const std::pair<const char*, VCLabel*> investors[] = { { "Y9999", m_foreignLabel },
                                                           { "X9999", m_trustLabel },
                                                           { "Z9999", m_selfLabel } };
    for (const auto& investor : investors) {
        RefPtr<GameCenter::MarketCorporateData> record = center->marketCorporateData.FindByName(investor.first);
        if (!record)
            continue;
        const double v = record->cell5;
        std::string text;
        FormatAmountWithUnit(text, 2, false, std::fabs(v) * kMillion);
        SetSigned(investor.second, text, v > 0);
        sum += v;
    }
    std::string total;
    FormatAmountWithUnit(total, 2, false, std::fabs(sum) * kMillion);
    SetSigned(m_sumLabel, total, sum > 0);
}
