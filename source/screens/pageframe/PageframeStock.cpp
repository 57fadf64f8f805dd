#include "screens/pageframe/ViewPageframeUI.h"

// Placeholder bodies of the current stock, header and search; filled in by
// their change.
void ViewPageframeUI::ShowStock(const std::string&, const std::string&) { }
void ViewPageframeUI::OpenCurrentStock(const std::string&) { }
void ViewPageframeUI::OpenInMainPage() { }
void ViewPageframeUI::SelectStockInList(const std::string&) { }
MyStockInfo* ViewPageframeUI::MakeStockInfo(const std::string&, int32_t) { return nullptr; }
void ViewPageframeUI::ResetStockState() { }
void ViewPageframeUI::RefreshQuote() { }
void ViewPageframeUI::BuildHeader(MyStockInfo*) { }
void ViewPageframeUI::BuildFrozenHeader() { }
void ViewPageframeUI::BuildVolumeNote() { }
void ViewPageframeUI::AlignLimitPanel(ViewPageframeUI&) { }
void ViewPageframeUI::OnSearchEditPress() { }
void ViewPageframeUI::OnSearchTextChanged() { }
void ViewPageframeUI::OnSearchEditKey(int32_t) { }
void ViewPageframeUI::OnSearchListRelease() { }
void ViewPageframeUI::OnViewButton() { }
