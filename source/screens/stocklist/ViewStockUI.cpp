#include "screens/stocklist/ViewStockUI.h"

// Placeholder bodies; the list is filled in by its own change.
ViewStockUI::ViewStockUI(IStockListOwner* owner)
    : m_owner(owner)
{
}

ViewStockUI::~ViewStockUI() = default;

void ViewStockUI::Clear() { m_rows.clear(); }
MyStockInfo* ViewStockUI::AddStock(const std::string&, int32_t, bool) { return nullptr; }
void ViewStockUI::SetStocks(const std::vector<std::string>&) { }
void ViewStockUI::GetCodes(std::vector<std::string>& out) const
{
    for (const auto& row : m_rows)
        out.push_back(row->code);
}
void ViewStockUI::SelectStock(const std::string&) { }
bool ViewStockUI::LocateRow(const std::string&) { return false; }
void ViewStockUI::ClearRowMarks() { }
MyStockInfo* ViewStockUI::FindMarkedRow() const { return nullptr; }
void ViewStockUI::SelectNextRow() { }
void ViewStockUI::SelectPreviousRow() { }
void ViewStockUI::UpdateSelection() { }
void ViewStockUI::BuildBondSymbols() { }
void ViewStockUI::RequestHighLowMatch() { }
void ViewStockUI::EnableWarningTopics() { }
void ViewStockUI::SubscribeLongShortTopics() { }
void ViewStockUI::ClearExtraRows() { }
