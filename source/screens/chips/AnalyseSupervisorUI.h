#pragma once

#include "ui/CustomUI.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class GameCenter;
class HTMLDocument;
class VCHTMLViewer;
class VCLabel;
class VCListBox;
class VCScrollBar;
class ViewPageframeUI;
struct VCHandlerArgs;

// One entry of the directors-and-supervisors distribution: its share count,
// its part of all the shares and its pie sector ((x, y) pairs in the unit
// square, centre first; empty for the first entry, which has no sector).
struct DistribItem {
    std::string Name;
    int32_t Shares { 0 };
    float Percent { 0 };
    float Colour[4] { 0, 0, 0, 1 };
    std::vector<float> Sector;
};

// One titled entry of the company basics; its content is laid out as HTML
// for the width of the template viewer.
struct DataListItem {
    DataListItem();
    ~DataListItem();
    int32_t Top { 0 };
    int32_t Height { 0 };
    int32_t ContentHeight { 0 };
    std::string Title;
    std::unique_ptr<HTMLDocument> Document;
};

// The directors-and-supervisors page of one stock: the shareholding of the
// directors, foreign investors, investment trusts and dealers as a pie and a
// list, and sixteen entries of company basics, three of them lists of stock
// links. Made once by a page frame, which it keeps as a plain pointer. Main
// thread only.
class AnalyseSupervisorUI : public CustomUI {
public:
    static constexpr int32_t kEntries = 5;
    static constexpr int32_t kColumns = 3;
    static constexpr int32_t kDataEntries = 16;
    // Entries from this one (1-based) on are pressable.
    static constexpr int32_t kFirstPressable = 13;
    static constexpr int32_t kRequestCount = 999;

    explicit AnalyseSupervisorUI(ViewPageframeUI* owner);
    ~AnalyseSupervisorUI() override;

    std::string ClassName() const override { return "AnalyseSupervisorUI"; }
    UI* New() const override { return new AnalyseSupervisorUI(m_owner); }
    std::string LayoutFileName() const override { return "analysesupervisorui.xml"; }
    void OnCreate(UICreateContext& context) override;
    void OnRelease() override;
    void Update(float seconds) override;
    void OnShow(bool visible) override;
    void OnMessage(UIMessage& message, bool& handled) override;
    void OnResize(int32_t width, int32_t height) override;

    // -- distribution
    void FillDistribution();
    void ClearDistribution();
    void PaintPie(VisualComponent* panel);
    void PaintDistribCell(VisualComponent* list, const VCHandlerArgs& args);

    // -- company basics
    void BuildDataList();
    void ClearDataList();
    void PaintDataList(VisualComponent* panel);
    void OnDataListPress(VisualComponent* panel, int32_t button, int32_t x, int32_t y);
    // The pressable entry under an absolute point, or null.
    DataListItem* FindDataListItem(int32_t x, int32_t y);

    // The HTML of a comma-separated list of codes: a link for each code the
    // stock table knows, " , " before every code but the first.
    static std::string StockLinks(const std::string& cell);

    const std::vector<std::unique_ptr<DistribItem>>& Distribution() const { return m_distribution; }
    const std::vector<std::unique_ptr<DataListItem>>& DataList() const { return m_dataList; }
    VCListBox* DistribList() const { return m_distribListBox; }
    VCScrollBar* ScrollBar() const { return m_scrollBar; }
    VisualComponent* Control(const std::string& name);
    const std::string& Symbol() const;

    bool pending { false };
    float countdown { 0 };
    bool listNoData { false };
    bool pieNoData { false };

private:
    GameCenter* Center() const;
    void ResetWaiting();

    VisualComponent* m_bgPanel { nullptr };
    VisualComponent* m_leftBasePanel { nullptr };
    VisualComponent* m_rightBasePanel { nullptr };
    VisualComponent* m_piePanel { nullptr };
    VisualComponent* m_colorPanel { nullptr };
    VCListBox* m_distribListBox { nullptr };
    VCLabel* m_sharesTitleLabel { nullptr };
    VCLabel* m_sharesLabel { nullptr };
    VisualComponent* m_dataListPanel { nullptr };
    VisualComponent* m_linePanel { nullptr };
    VCLabel* m_titleLabel { nullptr };
    VCLabel* m_contentLabel { nullptr };
    VCLabel* m_noDataLabel { nullptr };
    VCHTMLViewer* m_contentViewer { nullptr };
    VCScrollBar* m_scrollBar { nullptr };
    ViewPageframeUI* m_owner { nullptr };
    std::vector<std::unique_ptr<DistribItem>> m_distribution;
    std::vector<std::unique_ptr<DataListItem>> m_dataList;
};
