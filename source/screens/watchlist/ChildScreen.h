#pragma once

#include <memory>

class AddGroupUI;
class AddStockBatchUI;
class AddStockUI;
class CustomUI;
class EditGroupUI;
class FilterEditUI;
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
    // The stock-selection tactics editor, made by the maker its library
    // registers (this library cannot name it: that one builds on this);
    // null while none is registered or when its layout does not load.
    FilterEditUI* GetFilterEditUI();
    // Constructs the editor, creates it hidden and adds it to the owner's
    // children; null on failure.
    using FilterEditMaker = FilterEditUI* (*)(CustomUI* owner);
    static void SetFilterEditMaker(FilterEditMaker maker);
    // The dialog when it was made, without making it.
    GroupEditUI* PeekGroupEditUI() const;
    ManualUI* PeekManualUI() const;

private:
    struct Holders;
    std::unique_ptr<Holders> m_holders;
};
