/*
 * Adapts SearchUI to the IStockSearch interface, with a ChildHolder that makes the dialog when
 * Dialog is first called.
 */
#include "screens/watchlist/FrameStockSearch.h"

#include "screens/frame/StockSearch.h"
#include "screens/watchlist/SearchUI.h"
#include "ui/ChildHolder.h"

namespace {

class FrameStockSearch : public IStockSearch {
public:
    explicit FrameStockSearch(CustomUI* owner) : m_dialog(owner) { }

    CustomUI* Dialog() override { return m_dialog.Get(); }
    CustomUI* PeekDialog() const override { return m_dialog.Peek(); }
    void SetCenter(GameCenter* center) override
    {
        // Peek does not make the dialog, and a center given before it exists is not kept: call
        // Dialog first, then SetCenter.
        if (SearchUI* dialog = m_dialog.Peek())
            dialog->SetCenter(center);
    }
    std::string PickedCode() const override
    {
        const SearchUI* dialog = m_dialog.Peek();
        return dialog ? dialog->PickedCode() : std::string();
    }

private:
    ChildHolder<SearchUI> m_dialog;
};

} // namespace

std::unique_ptr<IStockSearch> MakeFrameStockSearch(CustomUI* owner)
{
    return std::make_unique<FrameStockSearch>(owner);
}
