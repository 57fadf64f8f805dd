#include "screens/pageframe/ViewPageframeUI.h"

// Placeholder bodies of the watch-list groups; filled in by their change.
void ViewPageframeUI::ReloadGroups() { }
void ViewPageframeUI::SelectGroup(PageframeGroup*) { }
void ViewPageframeUI::ResetSelection() { }
void ViewPageframeUI::OpenGroupEdit() { }
void ViewPageframeUI::EditSelectedGroup(VisualComponent*) { }
void ViewPageframeUI::OpenAddStock() { }
void ViewPageframeUI::OnMessageBoxResult(const MessageBoxRequest&, int32_t) { }
void ViewPageframeUI::ClearGroups() { m_groups.clear(); }
void ViewPageframeUI::ApplyGroupStocks(const std::string&) { }
void ViewPageframeUI::RefreshGroupCodes(const std::string&) { }
void ViewPageframeUI::OnAddButton() { }
void ViewPageframeUI::OnGroupButton() { }
void ViewPageframeUI::UploadGroups() { }
