#pragma once

#include <memory>

class AddGroupUI;
class AddStockBatchUI;
class AddStockUI;
class CustomUI;
class EditGroupUI;
class GroupEditUI;
class ManualUI;
class SearchUI;
class TimePickUI;
class WarningUI;

// The child dialogs a page frame, the list screens and the main frame make
// lazily: each made on first use as a child of the owner, then handed out
// again. Main thread only.
class ChildScreen {
public:
    explicit ChildScreen(CustomUI* owner);
    ~ChildScreen();
    AddStockUI* GetAddStockUI();
    AddStockBatchUI* GetAddStockBatchUI();
    GroupEditUI* GetGroupEditUI();
    EditGroupUI* GetEditGroupUI();
    SearchUI* GetSearchUI();
    ManualUI* GetManualUI();
    WarningUI* GetWarningUI();
    TimePickUI* GetTimePickUI();
    // The dialog when it was made, without making it.
    GroupEditUI* PeekGroupEditUI() const;
    ManualUI* PeekManualUI() const;
    SearchUI* PeekSearchUI() const;

private:
    struct Holders;
    std::unique_ptr<Holders> m_holders;
};
