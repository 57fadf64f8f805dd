/*
 * Fills and runs the order dialogs: a shared base writes an order's figures into a two-column list
 * box and closes with a result, and three dialogs on top of it confirm, cancel or change an order.
 * SetOrder has to run before the dialog is shown; after the close, the owner reads the result and,
 * for cancel and change, the dialog's own copy of the order. The change dialog turns on two
 * figures, the units to take off and the new price: SelectType resets them, the step and limit
 * buttons alter them, and the Ok button and the result follow from them.
 */
#include "screens/trading/TransactionDialogs.h"

#include "datacenter/GameCenter.h"
#include "globalfunc/PriceFormat.h"
#include "screens/pageframe/InductionScreenKit.h"
#include "graphics/controls/VCButton.h"
#include "graphics/controls/VCEdit.h"
#include "graphics/controls/VCLabel.h"
#include "graphics/controls/VCListBox.h"
#include "ui/CMessageBoxUI.h"
#include "ui/ControlBinding.h"
#include "ui/UIMessage.h"

#include <cstdio>

namespace trade_dialogs {

// Five pairs of label and value make ten items. Shares are value 2 and so item 5, the price is
// value 3 and item 7, the amount value 4 and item 9; these numbers must follow the order in
// OrderValues.
constexpr size_t kTableValues = 5;
constexpr int32_t kQuantityItem = 5;
constexpr int32_t kPriceItem = 7;
constexpr int32_t kAmountItem = 9;

// One trading unit is 1000 shares. The count is widened to 64 bits before the product, so even
// 2147483647 units give 2147483647000 without overflow.
std::string SharesText(int64_t units) { return trading::WholeText(units * 1000); }

// A control of another class comes back as null, just as a missing one does, so the results are
// tested before use.
template<typename T>
T* BindDialogControl(UI& dialog, const char* name) { return dynamic_cast<T*>(BindControl(dialog, name)); }

// Null is accepted here and in WidthOf, so the button row in SetOrder needs no test per button; a
// missing button counts as 0 wide.
void PlaceLeft(VisualComponent* control, int32_t left)
{
    if (control)
        control->Left = left;
}

int32_t WidthOf(const VisualComponent* control) { return control ? control->Width : 0; }

} // namespace trade_dialogs

using namespace trade_dialogs;

// -- the shared table dialog

void TransactionTableDialog::OnCreate(UICreateContext& context)
{
    CustomUI::OnCreate(context);
    BindControl(*this, "BgPanel");
    BindControl(*this, "BoundaryPanel");
    m_okButton = BindDialogControl<VCButton>(*this, "OkButton");
    // The handler goes through the virtual OnOk, which lets the change dialog decide for itself
    // what its Ok button results in.
    if (m_okButton)
        m_okButton->ClickHandler = [this](VisualComponent*) { OnOk(); };
    if (VisualComponent* cancel = BindControl(*this, "CancelButton"))
        cancel->ClickHandler = [this](VisualComponent*) { Close(ResultCancel); };
    m_content = BindDialogControl<VCListBox>(*this, "ContentListBox");
    if (m_content)
        m_content->DrawItemHandler = [](VisualComponent* list, const VCHandlerArgs& args) {
            PaintContentItem(dynamic_cast<VCListBox*>(list), args.Index, args.Rect);
        };
    BindControl(*this, "BasePanel");
}

void TransactionTableDialog::OnMessage(UIMessage& message, bool& handled)
{
    // Back counts as Cancel only while the dialog shows and nobody else has taken the message.
    // Marking it handled matters because the trading screen closes itself on a Back that is still
    // unhandled.
    if (IsVisible() && !handled && message.id == UIMessageId::Back) {
        Close(ResultCancel);
        handled = true;
        return;
    }
    if (!handled)
        CustomUI::OnMessage(message, handled);
}

void TransactionTableDialog::PaintContentItem(VCListBox* list, int32_t index, const DisplayRect& rect)
{
    if (!list || index < 0 || index >= int32_t(list->Items.size()))
        return;
    const std::string& text = list->Items[size_t(index)];
    // The label's text is anchored at its right edge and middle, so the pen goes to the right
    // border less the padding and half an item down. Odd items are drawn with the font and
    // position the canvas already has.
    if (index % 2 == 0) {
        list->Canvas.Font = list->Font;
        list->Canvas.Font.HAlign = VCFontStyle::ALIGN_RIGHT;
        list->Canvas.Font.VAlign = VCFontStyle::VALIGN_MIDDLE;
        list->Canvas.MoveTo(rect.right - list->TextPadding, rect.top + list->ItemHeight / 2);
    }
    list->Canvas.DrawText(text);
}

// A limit order of 3 units at 12.35 gives the shares 3000, the price and the amount 37050. A
// market order has no price to multiply, so its amount is "-". Any other type ends after three
// values, so index 3 may be used only after a test of the size.
std::vector<std::string> TransactionTableDialog::OrderValues(const std::string& orderType, const std::string& stock,
                                                             int32_t units, double price)
{
    std::string account;
    // Without a data center the account is an empty text but still takes its place, so that the
    // later values keep their index.
    if (GameCenter* center = screen_kit::WindowCenter())
        account = center->memberInfo.broker_account;
    std::vector<std::string> values { account, stock, SharesText(units) };
    if (orderType == "L") {
        values.push_back(trading::PriceText(price));
        values.push_back(trading::AmountText(units, price));
    } else if (orderType == "M") {
        values.push_back(trading::MarketPriceText());
        values.push_back("-");
    }
    return values;
}

void TransactionTableDialog::WriteValues(const std::vector<std::string>& values)
{
    // Items without a value keep their earlier text: three values write items 1, 3 and 5 and leave
    // 7 and 9 alone.
    for (size_t i = 0; i < values.size() && i < kTableValues; ++i)
        SetValue(int32_t(2 * i + 1), values[i]);
}

// An item the list does not have is passed over silently, so a layout with fewer rows just shows
// fewer values. The text is written straight into Items, which is why the repaint is asked for
// here.
void TransactionTableDialog::SetValue(int32_t item, const std::string& text)
{
    if (m_content && item >= 0 && item < int32_t(m_content->Items.size())) {
        m_content->Items[size_t(item)] = text;
        m_content->Invalidate();
    }
}

const std::string& TransactionTableDialog::Value(int32_t item) const
{
    // The static text outlives the call, so a reference can be answered even without an item. A
    // reference into Items holds only until that list is changed.
    static const std::string none;
    if (!m_content || item < 0 || item >= int32_t(m_content->Items.size()))
        return none;
    return m_content->Items[size_t(item)];
}

void TransactionTableDialog::Close(int32_t result)
{
    // The result is stored first, so that whatever the hiding sets off already finds it.
    SetDialogResult(result);
    SetVisible(false);
}

// -- confirmation of a new order

void TransactionOrderUI::OnCreate(UICreateContext& context)
{
    TransactionTableDialog::OnCreate(context);
    m_sideMarks[0] = BindDialogControl<VCButton>(*this, "TypeButton0");
    m_sideMarks[1] = BindDialogControl<VCButton>(*this, "TypeButton1");
    AdoptMessageBox(CMessageBoxUI::Make());
}

// The side picks which of the two marks shows; a value other than 0 or 1 hides both.
void TransactionOrderUI::SetOrder(int32_t side, const std::string& orderType, const std::string& stock, int32_t units,
                                  double price)
{
    WriteValues(OrderValues(orderType, stock, units, price));
    SetControlVisible(m_sideMarks[0], side == 0);
    SetControlVisible(m_sideMarks[1], side == 1);
}

// -- cancel of a working order

void TransactionDeleteUI::OnCreate(UICreateContext& context)
{
    TransactionTableDialog::OnCreate(context);
    m_numberLabel = BindDialogControl<VCLabel>(*this, "NumberLabel");
    AdoptMessageBox(CMessageBoxUI::Make());
}

void TransactionDeleteUI::SetOrder(const trading::OrderRow& row)
{
    // A copy, not a reference: the screen destroys its rows whenever it rebuilds the order list,
    // while Order() must still answer after the dialog has closed.
    m_order = row;
    const std::vector<std::string> values =
        OrderValues(row.orderType, row.symbol + " " + row.stockName, row.quantity, row.price);
    WriteValues(values);
    // Index 2 exists for any order type, as OrderValues puts account, stock and shares in before
    // it looks at the type.
    if (m_numberLabel)
        m_numberLabel->Caption = values[2];
}

// -- change of a working order

void TransactionEditUI::OnCreate(UICreateContext& context)
{
    TransactionTableDialog::OnCreate(context);
    m_boundary = FindControl(*this, "BoundaryPanel");
    m_gap = BindControl(*this, "StdPanel");
    // This panel is only a measure: its width is the gap between the type buttons in SetOrder, so
    // it stays hidden.
    SetControlVisible(m_gap, false);
    m_numberPanel = BindControl(*this, "NumberPanel");
    m_numberLabel = BindControl(*this, "NumberLabel");
    m_deleteLabel = BindControl(*this, "DeleteLabel");
    m_pricePanel = BindControl(*this, "PricePanel");
    m_priceLabel = BindControl(*this, "PriceLabel");
    m_priceEdit = BindDialogControl<VCEdit>(*this, "PriceEdit");
    m_numEdit = BindDialogControl<VCEdit>(*this, "NumEdit");
    // Both fields merely display m_newPrice and m_takeOff. Text typed into them would change
    // neither figure, so they cannot be picked.
    for (VCEdit* edit : { m_priceEdit, m_numEdit })
        if (edit)
            edit->Pickable = false;
    // The names alternate between down and up, so an even index steps down and an odd one up.
    // Whether the price or the units move is settled at the click, by which edit field is visible.
    const char* stepNames[] = { "PriceDButton", "PriceUButton", "NumDButton", "NumUButton" };
    for (size_t i = 0; i < m_steps.size(); ++i) {
        m_steps[i] = BindDialogControl<VCButton>(*this, stepNames[i]);
        if (m_steps[i])
            m_steps[i]->ClickHandler = [this, i](VisualComponent*) {
                if (i % 2 == 0)
                    OnStepDown();
                else
                    OnStepUp();
            };
    }
    const char* limitNames[] = { "BullButton", "BearButton", "RefButton", "MarketButton" };
    for (size_t i = 0; i < m_limits.size(); ++i) {
        m_limits[i] = BindDialogControl<VCButton>(*this, limitNames[i]);
        if (!m_limits[i])
            continue;
        // The prices are taken from m_order at the click, since SetOrder fills it only after these
        // handlers are made. Limit up alone passes anyChange as true.
        m_limits[i]->ClickHandler = [this, i](VisualComponent*) {
            const double prices[] = { m_order.limitUp, m_order.limitDown, m_order.reference, m_order.price };
            OnLimitButton(prices[i], i == 0);
        };
    }
    for (size_t i = 0; i < m_types.size(); ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "TypeButton%d", int(i));
        m_types[i] = BindDialogControl<VCButton>(*this, name);
        if (m_types[i])
            m_types[i]->ClickHandler = [this](VisualComponent* c) { SelectType(dynamic_cast<VCButton*>(c)); };
    }
    AdoptMessageBox(CMessageBoxUI::Make());
}

// A showing starts on the take-off type and fills the table from m_order. If that button is
// missing, the null passed here matches no button and SelectType still falls back to kTakeOff.
void TransactionEditUI::OnShow(bool visible)
{
    CustomUI::OnShow(visible);
    if (visible)
        SelectType(m_types[kTakeOff]);
}

void TransactionEditUI::SetOrder(const trading::OrderRow& row)
{
    m_order = row;
    m_takeOff = 0;
    m_newPrice = 0;
    const auto ticks = GetTickSizes(float(row.price));
    m_stepUp = ticks.first;
    m_stepDown = ticks.second;

    // The type buttons on one row around the frame's centre.
    const int32_t c = m_boundary ? m_boundary->Left + m_boundary->Width / 2 : 0;
    // With the centre at 200, buttons 60 wide and a gap of 10, the middle button starts at 170,
    // the left one at 100 and the right one at 240. All are shown again first, because the
    // previous order may have hidden some.
    const int32_t g = WidthOf(m_gap);
    for (VCButton* type : m_types)
        SetControlVisible(type, true);
    PlaceLeft(m_types[1], c - WidthOf(m_types[1]) / 2);
    PlaceLeft(m_types[0], c - WidthOf(m_types[1]) / 2 - g - WidthOf(m_types[0]));
    PlaceLeft(m_types[2], c + g + WidthOf(m_types[1]) / 2);

    std::vector<std::string> values =
        OrderValues(row.orderType, row.symbol + " " + row.stockName, row.quantity, row.price);
    // Two remaining buttons share the centre with half a gap on either side: with the same figures
    // they start at 135 and 205. A market order has no price to change, so its price button goes,
    // and the cancel button shows only where the order can be cancelled.
    if (IsLimit() && !row.canCancel) {
        SetControlVisible(m_types[2], false);
        PlaceLeft(m_types[0], c - g / 2 - WidthOf(m_types[0]));
        PlaceLeft(m_types[1], c + g / 2);
    } else if (IsMarket()) {
        SetControlVisible(m_types[1], false);
        if (row.canCancel) {
            PlaceLeft(m_types[0], c - g / 2 - WidthOf(m_types[0]));
            PlaceLeft(m_types[2], c + g / 2);
        } else {
            PlaceLeft(m_types[0], c - WidthOf(m_types[1]) / 2);
            SetControlVisible(m_types[2], false);
        }
    }
    WriteValues(values);
    if (m_numEdit)
        m_numEdit->SetText(values[2]);
    // A fourth value exists only for order types "L" and "M", hence the test of the size.
    if (m_priceEdit)
        m_priceEdit->SetText(values.size() > 3 ? values[3] : std::string());
}

// The Down marks set by SelectType are the only record of the chosen type. They outlast the close,
// so the screen can still ask here when it acts on the result.
int32_t TransactionEditUI::GetSelectedType() const
{
    for (size_t i = 0; i < m_types.size(); ++i)
        if (m_types[i] && m_types[i]->Down)
            return int32_t(i);
    return kTakeOff;
}

// First everything that belongs to one type is hidden and both figures are reset, then only the
// chosen type's controls are shown. Thus nothing entered under one type is carried into another,
// and at most one of the steps of price or units is reachable.
void TransactionEditUI::SelectType(VCButton* pressed)
{
    int32_t type = kTakeOff;
    for (size_t i = 0; i < m_types.size(); ++i) {
        if (!m_types[i])
            continue;
        m_types[i]->Down = m_types[i] == pressed;
        if (m_types[i] == pressed)
            type = int32_t(i);
    }
    for (VisualComponent* control : { m_pricePanel, m_priceLabel, m_numberPanel, m_numberLabel, m_deleteLabel,
                                      static_cast<VisualComponent*>(m_priceEdit),
                                      static_cast<VisualComponent*>(m_numEdit) })
        SetControlVisible(control, false);
    for (VCButton* button : m_steps)
        SetControlVisible(button, false);
    for (VCButton* button : m_limits)
        SetControlVisible(button, false);
    m_takeOff = 0;
    m_newPrice = 0;
    // Each type starts again from the order's price, and so do its steps.
    const auto ticks = GetTickSizes(float(m_order.price));
    m_stepUp = ticks.first;
    m_stepDown = ticks.second;
    // Ok starts disabled, as nothing has been changed yet; only the cancel type enables it again
    // below.
    if (m_okButton)
        m_okButton->SetEnabled(false);

    if (type == kTakeOff) {
        for (VisualComponent* control : { m_numberPanel, m_numberLabel, static_cast<VisualComponent*>(m_numEdit),
                                          static_cast<VisualComponent*>(m_steps[2]),
                                          static_cast<VisualComponent*>(m_steps[3]) })
            SetControlVisible(control, true);
        // The table shows what stays on order, the edit field what is taken off: 10 units with 3
        // taken off read 7000 and 3000.
        SetValue(kQuantityItem, SharesText(m_order.quantity - m_takeOff));
        if (IsLimit())
            SetValue(kPriceItem, trading::PriceText(m_order.price));
        SetValue(kAmountItem, "-");
    } else if (type == kNewPrice) {
        // The new price starts at the order's own, so it does not count as a change until a button
        // moves it.
        m_newPrice = m_order.price;
        SetControlVisible(m_pricePanel, true);
        SetControlVisible(m_priceLabel, true);
        if (m_priceEdit)
            m_priceEdit->SetText(trading::PriceText(m_newPrice));
        for (VisualComponent* control : { static_cast<VisualComponent*>(m_priceEdit),
                                          static_cast<VisualComponent*>(m_steps[0]),
                                          static_cast<VisualComponent*>(m_steps[1]),
                                          static_cast<VisualComponent*>(m_limits[0]),
                                          static_cast<VisualComponent*>(m_limits[1]),
                                          static_cast<VisualComponent*>(m_limits[2]) })
            SetControlVisible(control, true);
        SetValue(kQuantityItem, SharesText(m_order.quantity));
        SetValue(kPriceItem, m_priceEdit ? m_priceEdit->GetText() : trading::PriceText(m_newPrice));
        SetValue(kAmountItem, "-");
    } else {
        // Here the table shows the shares to be cancelled instead of those left. The full quantity
        // in m_takeOff also makes OnOk answer Ok without a further step.
        m_newPrice = m_order.price;
        m_takeOff = m_order.quantity;
        for (VisualComponent* control : { m_numberPanel, m_deleteLabel, static_cast<VisualComponent*>(m_numEdit) })
            SetControlVisible(control, true);
        if (IsLimit()) {
            SetValue(kPriceItem, trading::PriceText(m_order.price));
            SetValue(kAmountItem, trading::AmountText(m_takeOff, m_order.price));
        } else if (IsMarket()) {
            SetValue(kPriceItem, trading::MarketPriceText());
            SetValue(kAmountItem, "-");
        }
        SetValue(kQuantityItem, SharesText(m_takeOff));
        if (m_okButton)
            m_okButton->SetEnabled(true);
    }
    // Written last because the figure depends on the type: 0 for the first two, the order's
    // quantity for a cancel.
    if (m_numEdit)
        m_numEdit->SetText(SharesText(m_takeOff));
}

void TransactionEditUI::ShowPrice()
{
    const std::string text = trading::PriceText(m_newPrice);
    if (m_priceEdit)
        m_priceEdit->SetText(text);
    SetValue(kPriceItem, text);
}

void TransactionEditUI::ShowUnits()
{
    if (m_numEdit)
        m_numEdit->SetText(SharesText(m_takeOff));
    SetValue(kQuantityItem, SharesText(m_order.quantity - m_takeOff));
}

void TransactionEditUI::OnStepDown()
{
    if (m_priceEdit && m_priceEdit->Visible) {
        m_newPrice -= m_stepDown;
        // The steps are looked up again from the price just reached, as the size of a step depends
        // on the price.
        const auto ticks = GetTickSizes(float(m_newPrice));
        m_stepUp = ticks.first;
        m_stepDown = ticks.second;
        ShowPrice();
    } else if (m_numEdit && m_numEdit->Visible) {
        m_takeOff = trading::StepUnitsDown(m_takeOff);
        ShowUnits();
    }
    UpdateOkButton(false);
}

void TransactionEditUI::OnStepUp()
{
    if (m_priceEdit && m_priceEdit->Visible) {
        m_newPrice += m_stepUp;
        const auto ticks = GetTickSizes(float(m_newPrice));
        m_stepUp = ticks.first;
        m_stepDown = ticks.second;
        ShowPrice();
    } else if (m_numEdit && m_numEdit->Visible) {
        // By the rule of StepUnitsUp an order of 5 units without fills stops at 4 taken off, while
        // one with 2 filled stops at its 3 open units.
        m_takeOff = trading::StepUnitsUp(m_takeOff, m_order.quantity, m_order.filled);
        ShowUnits();
    }
    UpdateOkButton(false);
}

void TransactionEditUI::OnLimitButton(double price, bool anyChange)
{
    m_newPrice = price;
    ShowPrice();
    UpdateOkButton(anyChange);
}

// One unit taken off is enough, or a price that differs from the order's. A price of 0 or below
// counts only with anyChange, and OnOk then still turns it into Cancel.
void TransactionEditUI::UpdateOkButton(bool anyChange)
{
    if (!m_okButton)
        return;
    const bool priceChanged = m_newPrice != m_order.price && (anyChange || m_newPrice > 0);
    m_okButton->SetEnabled(m_takeOff >= 1 || priceChanged);
}

bool TransactionEditUI::OkEnabled() const { return m_okButton && m_okButton->Enabled; }

void TransactionEditUI::OnOk()
{
    // A new price of 0 is no price (type 0 keeps it at 0): nothing to send.
    const bool priceChanged = m_newPrice > 0 && m_newPrice != m_order.price;
    // Ok without an effective change closes as Cancel, so the screen has nothing to tell apart and
    // sends nothing.
    Close(m_takeOff != 0 || priceChanged ? ResultOk : ResultCancel);
}
