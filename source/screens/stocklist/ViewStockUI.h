#pragma once

#include "screens/stocklist/MyStockInfo.h"
#include "ui/CustomUI.h"

#include <memory>
#include <set>
#include <string>
#include <vector>

// What the stock list asks of the page that owns it: the page shows the
// stock the member picked. `extra` is the row's convertible-bond codes (or
// empty); two empty texts leave the page without a stock.
class IStockListOwner {
public:
    virtual ~IStockListOwner() = default;
    virtual void ShowStock(const std::string& code, const std::string& extra) = 0;
};

// The scrolling stock list beside a page frame's analysis screens: owns its
// rows, lays them out with variable heights, paints them from the template
// controls of its layout, sorts and filters them, keeps one row selected and
// hands the selected stock to its owner. Main thread only.
class ViewStockUI : public CustomUI {
public:
    explicit ViewStockUI(IStockListOwner* owner);
    ~ViewStockUI() override;

    std::string ClassName() const override { return "ViewStockUI"; }
    UI* New() const override { return new ViewStockUI(m_owner); }
    std::string LayoutFileName() const override { return "viewstockui.xml"; }

    // -- fill operations
    void Clear();
    MyStockInfo* AddStock(const std::string& code, int32_t orderNumber, bool checkDuplicates);
    void SetStocks(const std::vector<std::string>& codes);
    void GetCodes(std::vector<std::string>& out) const;

    // -- selection
    void SelectStock(const std::string& code);
    bool LocateRow(const std::string& code);
    void ClearRowMarks();
    MyStockInfo* FindMarkedRow() const;
    void SelectNextRow();
    void SelectPreviousRow();
    void UpdateSelection();

    // -- edition data of the rows
    void BuildBondSymbols();
    void RequestHighLowMatch();
    void EnableWarningTopics();
    void SubscribeLongShortTopics();
    void ClearExtraRows();

    // The group text the page frame empties when it picks another group.
    std::string groupText;

    const std::vector<std::unique_ptr<MyStockInfo>>& Rows() const { return m_rows; }
    IStockListOwner* Owner() const { return m_owner; }

protected:
    IStockListOwner* m_owner { nullptr };
    std::vector<std::unique_ptr<MyStockInfo>> m_rows;
    std::string m_selectedCode;
    int32_t m_selectedIndex { 0 };
};
