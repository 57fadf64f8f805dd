#pragma once

#include "ui/TextDialogs.h"

#include <string>
#include <vector>

// The watch-list dialogs a page frame opens, as much of them as the page
// needs: a modal question on the stocks concerned, ending Ok (1) or Cancel
// (2). The full dialogs, with the group choice and the group editing, come
// with the watch-list screens. Main thread only.

// Adds one stock to a group.
class AddStockUI : public WarningUI {
public:
    AddStockUI() : WarningUI("AddStockUI") { }
    std::string ClassName() const override { return "AddStockUI"; }
    UI* New() const override { return new AddStockUI(); }
    std::string LayoutFileName() const override { return "addstockui.xml"; }

    void SetStock(const std::string& code);
    const std::string& Stock() const { return m_code; }

private:
    std::string m_code;
};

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
