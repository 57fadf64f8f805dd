#pragma once

#include "screens/watchlist/AddStockUI.h"
#include "ui/TextDialogs.h"

#include <string>
#include <vector>

// The watch-list dialogs a page frame opens. The add-to-groups dialog is the
// watch-list library's AddStockUI; the others are, as much as the page needs,
// a modal question on the stocks concerned, ending Ok (1) or Cancel (2).
// Main thread only.

// Adds every stock of a list to a group.
class AddStockBatchUI : public WarningUI {
public:
    AddStockBatchUI() : WarningUI("AddStockBatchUI") { }
    std::string ClassName() const override { return "AddStockBatchUI"; }
    UI* New() const override { return new AddStockBatchUI(); }
    std::string LayoutFileName() const override { return "addstockbatchui.xml"; }

    void SetStocks(const std::vector<std::string>& codes);
    const std::vector<std::string>& Stocks() const { return m_codes; }

private:
    std::vector<std::string> m_codes;
};

// Edits the member's groups.
class GroupEditUI : public WarningUI {
public:
    GroupEditUI() : WarningUI("GroupEditUI") { }
    std::string ClassName() const override { return "GroupEditUI"; }
    UI* New() const override { return new GroupEditUI(); }
    std::string LayoutFileName() const override { return "groupeditui.xml"; }
};
