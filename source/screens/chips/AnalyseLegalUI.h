#pragma once

#include "screens/chips/LegalBars.h"
#include "screens/common/CandlePageUI.h"
#include "ui/RequestChain.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class GameCenter;
class HTMLDocument;
class VCButton;
class VCHTMLViewer;
class VCListBox;
class ViewPageframeUI;
struct VCHandlerArgs;

// The institutional-investor page of one stock: candles by day, week or
// month over three rows of the foreign, investment-trust and dealer net
// figures, the legend of the newest (or crosshair) bar, and either the
// detail list or the funds that hold the stock. Made once by a page frame,
// which it keeps as a plain pointer. Main thread only.
class AnalyseLegalUI : public CandlePageUI {
public:
    static constexpr int32_t kKLineCount = 999;
    // A daily list this long is taken as loaded.
    static constexpr size_t kLoadedDays = 31;
    static constexpr int32_t kRows = 3;
    static constexpr int32_t kColumns = 5;

    explicit AnalyseLegalUI(ViewPageframeUI* owner);
    ~AnalyseLegalUI() override;

    std::string ClassName() const override { return "AnalyseLegalUI"; }
    UI* New() const override { return new AnalyseLegalUI(m_owner); }
    std::string LayoutFileName() const override { return "analyselegalui.xml"; }
    void OnCreate(UICreateContext& context) override;
    void OnRelease() override;
    void Update(float seconds) override;
    void OnMessage(UIMessage& message, bool& handled) override;

    // -- frame
    void Rebuild();
    void OnDateButton(VisualComponent* button);
    void OnFuncButton(VisualComponent* button);

    // -- bars
    void BuildDailyBars();
    void BuildWeeklyBars();
    void BuildMonthlyBars();
    void AppendBar(const LegalBar& bar) { bars.push_back(bar); }
    void MergeRealtimeBar();

    // -- charts
    void Rescale() override;
    void PaintChart(VisualComponent* panel) override;
    void PaintInstitutionalPanel(VisualComponent* panel);
    void PaintInstitutionRow(VisualComponent* panel, int32_t row, int32_t left, int32_t top, int32_t width,
                             int32_t height);
    void PickBarAtPointer();
    void PlaceCrosshair();

    // -- lists and legend
    void FillDetailRows();
    void FillFunds();
    void BuildLegend(const LegalBar* bar, const LegalBar* previous);
    void ShowLatestLegend();
    void PaintDetailCell(VisualComponent* list, const VCHandlerArgs& args) override;
    void PaintFundsCell(VisualComponent* list, const VCHandlerArgs& args);

    // The legend line of a bar against the one before it (none: null).
    static std::string LegendLine(const LegalBar& bar, const LegalBar* previous);
    // The title of institutional row k with the bar's figure.
    static std::string RowTitle(int32_t row, const LegalBar& bar);

    bool SlotUsed(int32_t slot) const override;
    float PriceY(float price, float height) const override;

    VisualComponent* Control(const std::string& name);
    const std::string& Symbol() const;
    VCHTMLViewer* Description() const { return m_descriptionViewer; }

    std::vector<LegalBar> bars;
    int32_t period { kLegalDay };
    LegalScales scales;
    int32_t selectedBar { -1 };
    int32_t pendingLegend { -1 }; // bar index, -1 for none
    // The period's candles (week or month; a day hands on to the lists),
    // then the lists: while the candles' step is armed the lists wait.
    RequestChain klineChain;
    enum ListStep : size_t { DailyStep, InstitutionalStep, FundsStep };
    RequestChain listChain;
    void StopChains()
    {
        klineChain.Stop();
        listChain.Stop();
    }
    // A 401 asked for a fresh token; a second 401 before any success is
    // shown as an error instead of asking again.
    bool tokenAsked { false };

protected:
    int32_t BarTotal() const override { return int32_t(std::min<size_t>(bars.size(), size_t(INT32_MAX))); }
    daily_candles::Window ZoomedWindow(float steps) const override;
    daily_candles::Day CandleDay(int32_t index) const override;
    void PlaceAtPointer() override { PickBarAtPointer(); }
    void ShowNewestTexts() override;
    void LayOut(int32_t bottom) override;
    void StartOver() override;

private:
    GameCenter* Center() const;
    void BuildSeries(int32_t which);
    void ResetPage();
    void PlaceFundsList();

    ViewPageframeUI* m_owner { nullptr };
    // The running Update's seconds: held candles start the funds step after
    // as long as a step that finds its data does.
    float m_stepSeconds { 0 };
    std::unique_ptr<HTMLDocument> m_rowDocuments[kRows];
    VCButton* m_dateButtons[3] {};
    VCButton* m_funcButtons[2] {};
    VCListBox* m_fundsListBox { nullptr };
    VCHTMLViewer* m_description { nullptr };
};
