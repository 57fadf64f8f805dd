#include "screens/pageframe/ViewPageframeUI.h"

#include "ui/TextDialogs.h"

// Placeholder bodies of the base, tabs and layout; filled in by their change.
PageframeGroup::PageframeGroup(GameCenter::StockGroup*) { }
std::unique_ptr<PageframeGroup> PageframeGroup::PageframeGroupEmpty() { return std::make_unique<PageframeGroup>(); }

struct ChildScreen::Holders { };
ChildScreen::ChildScreen(CustomUI*) : m_holders(std::make_unique<Holders>()) { }
ChildScreen::~ChildScreen() = default;
AddStockUI* ChildScreen::GetAddStockUI() { return nullptr; }
AddStockBatchUI* ChildScreen::GetAddStockBatchUI() { return nullptr; }
GroupEditUI* ChildScreen::GetGroupEditUI() { return nullptr; }
ManualUI* ChildScreen::GetManualUI() { return nullptr; }
WarningUI* ChildScreen::GetWarningUI() { return nullptr; }
TimePickUI* ChildScreen::GetTimePickUI() { return nullptr; }
GroupEditUI* ChildScreen::PeekGroupEditUI() const { return nullptr; }
ManualUI* ChildScreen::PeekManualUI() const { return nullptr; }

ViewPageframeUI::ViewPageframeUI() : ViewPageframeUI("ViewPageframeUI") { }
ViewPageframeUI::ViewPageframeUI(const std::string& name)
    : CustomUI(name)
    , m_children(std::make_unique<ChildScreen>(this))
{
}
ViewPageframeUI::~ViewPageframeUI() = default;

void ViewPageframeUI::OnCreate(UICreateContext& context) { CustomUI::OnCreate(context); }
void ViewPageframeUI::OnRelease() { CustomUI::OnRelease(); }
void ViewPageframeUI::OnChildClosed(UI* child, int32_t result) { CustomUI::OnChildClosed(child, result); }
void ViewPageframeUI::FitToFrame() { }
void ViewPageframeUI::ApplyEdition(int32_t) { }
ViewStockUI* ViewPageframeUI::GetStockList()
{
    if (!m_stockList)
        m_stockList = std::make_unique<ViewStockUI>(this);
    return m_stockList.get();
}
void ViewPageframeUI::ShowAnalysisTab(VisualComponent*) { }
int32_t ViewPageframeUI::FindTabIndex(const std::string&) const { return 0; }
void ViewPageframeUI::OnRankButton(VisualComponent*) { }
void ViewPageframeUI::OpenManual() { }
void ViewPageframeUI::OnBackButton() { }
CustomUI* ViewPageframeUI::AnalysisScreen(const std::string&) const { return nullptr; }
GameCenter* ViewPageframeUI::CurrentCenter() const { return nullptr; }
GameCenter* ViewPageframeUI::MainCenter() { return nullptr; }
int32_t ViewPageframeUI::RunningEdition() const { return 0; }

void RegisterPageframeScreens() { }
