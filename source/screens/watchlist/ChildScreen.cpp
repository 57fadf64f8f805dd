/*
 * Hands out the child dialogs of one owner and makes each on its first request. Most getters pass
 * straight to a ChildHolder, whose Get makes the dialog and whose Peek does not. The filter editor
 * goes another way: a maker function shared by all ChildScreen objects builds it, and each object
 * remembers its own result.
 */
#include "screens/watchlist/ChildScreen.h"

#include "datacenter/records/StockGroup.h"
#include "screens/common/TimePickUI.h"
#include "screens/watchlist/AddGroupUI.h"
#include "screens/watchlist/AddStockUI.h"
#include "screens/watchlist/SearchUI.h"
#include "screens/watchlist/WatchlistDialogs.h"
#include "ui/ChildHolder.h"
#include "ui/TextDialogs.h"

namespace {

ChildScreen::FilterEditMaker& ChildFilterEditMaker()
{
    // A static inside the function is set up on first use, so a maker registered while other
    // statics are still being initialized is not overwritten later.
    static ChildScreen::FilterEditMaker maker = nullptr;
    return maker;
}

} // namespace

struct ChildScreen::Holders {
    explicit Holders(CustomUI* owner_)
        : owner(owner_), addStock(owner_), addStockBatch(owner_), groupEdit(owner_), editGroup(owner_),
          search(owner_), manual(owner_), warning(owner_), timePick(owner_)
    {
    }
    CustomUI* owner;
    FilterEditUI* filterEdit { nullptr }; // the owner's child once made
    bool filterEditFailed { false };
    ChildHolder<AddStockUI> addStock;
    ChildHolder<AddStockBatchUI> addStockBatch;
    ChildHolder<GroupEditUI> groupEdit;
    ChildHolder<EditGroupUI> editGroup;
    ChildHolder<SearchUI> search;
    ChildHolder<ManualUI> manual;
    ChildHolder<WarningUI> warning;
    ChildHolder<TimePickUI> timePick;
};

ChildScreen::ChildScreen(CustomUI* owner) : m_holders(std::make_unique<Holders>(owner)) { }
// Defined here, where Holders is complete; the unique_ptr could not destroy it from the header,
// which only declares it.
ChildScreen::~ChildScreen() = default;
AddStockUI* ChildScreen::GetAddStockUI() { return m_holders->addStock.Get(); }
AddStockBatchUI* ChildScreen::GetAddStockBatchUI() { return m_holders->addStockBatch.Get(); }
GroupEditUI* ChildScreen::GetGroupEditUI() { return m_holders->groupEdit.Get(); }
EditGroupUI* ChildScreen::GetEditGroupUI() { return m_holders->editGroup.Get(); }
SearchUI* ChildScreen::GetSearchUI() { return m_holders->search.Get(); }
ManualUI* ChildScreen::GetManualUI() { return m_holders->manual.Get(); }
WarningUI* ChildScreen::GetWarningUI() { return m_holders->warning.Get(); }
TimePickUI* ChildScreen::GetTimePickUI() { return m_holders->timePick.Get(); }
GroupEditUI* ChildScreen::PeekGroupEditUI() const { return m_holders->groupEdit.Peek(); }
ManualUI* ChildScreen::PeekManualUI() const { return m_holders->manual.Peek(); }
FilterEditUI* ChildScreen::GetFilterEditUI()
{
    Holders& h = *m_holders;
    // A missing maker is not recorded as a failure, so a later call works once one is registered.
    // A maker that returned null is not called again by this object, even if another is registered
    // afterwards.
    if (!h.filterEdit && !h.filterEditFailed && ChildFilterEditMaker()) {
        h.filterEdit = ChildFilterEditMaker()(h.owner);
        h.filterEditFailed = h.filterEdit == nullptr;
    }
    return h.filterEdit;
}
void ChildScreen::SetFilterEditMaker(FilterEditMaker maker) { ChildFilterEditMaker() = maker; }
