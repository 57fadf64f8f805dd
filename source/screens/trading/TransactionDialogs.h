#pragma once

#include "screens/trading/TradingRules.h"
#include "ui/CustomUI.h"

#include <array>
#include <string>
#include <vector>

class VCButton;
class VCEdit;
class VCLabel;
class VCListBox;
struct VCHandlerArgs;

// The small modal dialogs of the trading screen. Each shows its order as a
// two-column table in "ContentListBox" (labels from the layout in the even
// items, values written into the odd ones) and closes with result 1 (Ok) or
// 2 (Cancel, also Escape). None of them sends anything: the trading screen
// acts on the result. Main thread only.
class TransactionTableDialog : public CustomUI {
public:
    using CustomUI::CustomUI;

    void OnCreate(UICreateContext& context) override;
    void OnMessage(UIMessage& message, bool& handled) override;
    void OnActivate(bool) override { }
    void OnMessageBoxResult(const MessageBoxRequest&, int32_t) override { }

    // Labels right-aligned against the column border, values as the list
    // box draws its items.
    static void PaintContentItem(VCListBox* list, int32_t index, const DisplayRect& rect);
    // The table's values for an order: account, stock, shares, price and
    // amount; values 4 and 5 only for order type "L" or "M".
    static std::vector<std::string> OrderValues(const std::string& orderType, const std::string& stock,
                                                int32_t units, double price);
    // Writes value i into item 2 i + 1, as many as the list box holds.
    void WriteValues(const std::vector<std::string>& values);
    void SetValue(int32_t item, const std::string& text);
    const std::string& Value(int32_t item) const;
    void Close(int32_t result);

protected:
    virtual void OnOk() { Close(ResultOk); }

    VCListBox* m_content { nullptr };
    VCButton* m_okButton { nullptr };
};

class TransactionOrderUI : public TransactionTableDialog {
public:
    TransactionOrderUI() : TransactionTableDialog("TransactionOrderUI") { }
    std::string ClassName() const override { return "TransactionOrderUI"; }
    UI* New() const override { return new TransactionOrderUI(); }
    std::string LayoutFileName() const override { return "transactionorderui.xml"; }
    void OnCreate(UICreateContext& context) override;

    void SetOrder(int32_t side, const std::string& orderType, const std::string& stock, int32_t units, double price);

private:
    std::array<VCButton*, 2> m_sideMarks {};
};

class TransactionDeleteUI : public TransactionTableDialog {
public:
    TransactionDeleteUI() : TransactionTableDialog("TransactionDeleteUI") { }
    std::string ClassName() const override { return "TransactionDeleteUI"; }
    UI* New() const override { return new TransactionDeleteUI(); }
    std::string LayoutFileName() const override { return "transactiondeleteui.xml"; }
    void OnCreate(UICreateContext& context) override;

    void SetOrder(const trading::OrderRow& row);
    // The copy of the order being cancelled.
    const trading::OrderRow& Order() const { return m_order; }

private:
    trading::OrderRow m_order;
    VCLabel* m_numberLabel { nullptr };
};

class TransactionEditUI : public TransactionTableDialog {
public:
    static constexpr int32_t kTakeOff = 0;
    static constexpr int32_t kNewPrice = 1;
    static constexpr int32_t kCancelRest = 2;

    TransactionEditUI() : TransactionTableDialog("TransactionEditUI") { }
    std::string ClassName() const override { return "TransactionEditUI"; }
    UI* New() const override { return new TransactionEditUI(); }
    std::string LayoutFileName() const override { return "transactioneditui.xml"; }
    void OnCreate(UICreateContext& context) override;
    void OnShow(bool visible) override;

    void SetOrder(const trading::OrderRow& row);
    int32_t GetSelectedType() const;
    void SelectType(VCButton* pressed);
    void OnStepDown();
    void OnStepUp();
    void OnLimitButton(double price, bool anyChange);

    const trading::OrderRow& Order() const { return m_order; }
    int32_t UnitsToTakeOff() const { return m_takeOff; }
    double NewPrice() const { return m_newPrice; }
    bool OkEnabled() const;

protected:
    void OnOk() override;

private:
    void UpdateOkButton(bool anyChange);
    void ShowPrice();
    void ShowUnits();
    bool IsLimit() const { return m_order.orderType == "L"; }
    bool IsMarket() const { return m_order.orderType == "M"; }

    trading::OrderRow m_order;
    float m_stepUp { 0 };
    float m_stepDown { 0 };
    int32_t m_takeOff { 0 };
    double m_newPrice { 0 };
    std::array<VCButton*, 3> m_types {};
    VisualComponent* m_boundary { nullptr };
    VisualComponent* m_gap { nullptr };
    VCEdit* m_priceEdit { nullptr };
    VCEdit* m_numEdit { nullptr };
    VisualComponent* m_pricePanel { nullptr };
    VisualComponent* m_priceLabel { nullptr };
    VisualComponent* m_numberPanel { nullptr };
    VisualComponent* m_numberLabel { nullptr };
    VisualComponent* m_deleteLabel { nullptr };
    std::array<VCButton*, 4> m_steps {}; // price down, price up, units down, units up
    std::array<VCButton*, 4> m_limits {}; // limit up, limit down, reference, market
};
