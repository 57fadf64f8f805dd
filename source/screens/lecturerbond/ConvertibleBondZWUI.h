#pragma once

#include "screens/lecturerbond/ConvertibleBondZWPage.h"

// The lecturer service's overall bond list: one row per bond of the list
// whose stock is known, with the bond's and the stock's polled prices, the
// service's figures, parity, premium and bid/ask gap, the condition marks
// and a tint on bonds whose conversion is stopped. Nineteen columns, sorted
// by a press on their titles (column 9 does not sort). Main thread only.
class ConvertibleBondZWUI : public ConvertibleBondZWPage {
public:
    // The bond column, ascending codes, until the member presses another.
    static constexpr int32_t kFirstSortColumn = 1;
    static constexpr int32_t kUnsortedColumn = 9;

    ConvertibleBondZWUI() : ConvertibleBondZWPage(kFirstSortColumn) { }

    std::string ClassName() const override { return "ConvertibleBondZWUI"; }
    UI* New() const override { return new ConvertibleBondZWUI(); }
    std::string LayoutFileName() const override { return "convertiblezwui.xml"; }
    void Update(float seconds) override;
    void OnShow(bool visible) override;
    void OnMessage(UIMessage& message, bool& handled) override;

    int32_t HitTestColumnTitle(int32_t x, int32_t y) override;
    void BuildRows() override;
    void DrawRows(VisualComponent* panel) override;
    void UpdateSearchList(VisualComponent* edit) override;

protected:
    void OnFirstQuotes() override;
    void SortRowsByState() override;
    void DrawRowCells(VisualComponent* panel, ConvertibleBondRow& row, int32_t dy) override;
};

void RegisterConvertibleBondZWPage();
