#include "screens/watchlist/ChildScreen.h"

#include "screens/common/TimePickUI.h"
#include "screens/watchlist/AddGroupUI.h"
#include "screens/watchlist/AddStockUI.h"
#include "screens/watchlist/SearchUI.h"
#include "screens/watchlist/WatchlistDialogs.h"
#include "ui/ChildHolder.h"
#include "ui/TextDialogs.h"

struct ChildScreen::Holders {
    explicit Holders(CustomUI* owner)
        : addStock(owner), addStockBatch(owner), groupEdit(owner), editGroup(owner), search(owner), manual(owner),
          warning(owner), timePick(owner)
    {
    }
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
SearchUI* ChildScreen::PeekSearchUI() const { return m_holders->search.Peek(); }
