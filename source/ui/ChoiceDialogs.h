#pragma once

#include "ui/CustomUI.h"

#include <memory>
#include <string>
#include <vector>

class VCButton;
class VCCheckBox;
class VCLabel;
class VCScrollBar;

// Small modal dialogs with groups of which exactly one member may be chosen;
// Ok gives 1 and Cancel 2. Choices backed by the profile are read on every
// show and saved (atomically, Profile::Save) before Ok closes. Main thread
// only.
class ChoiceDialog : public CustomUI {
public:
    using CustomUI::CustomUI;
    void OnActivate(bool) override { }
    void OnMessageBoxResult(const MessageBoxRequest&, int32_t) override { }

protected:
    // Binds "<format with i>" for i = 0 .. count - 1 (missing ones skipped).
    template<typename T>
    std::vector<T*> BindGroup(const char* format, int32_t count);
    // Binds the two style templates "BtnLabel0" (normal), "BtnLabel1"
    // (chosen) and hides them.
    void BindStyles();
    // Each member off with the normal font; `chosen` (or none) on with the
    // chosen font.
    void Choose(const std::vector<VCCheckBox*>& group, const VCCheckBox* chosen);
    void Restyle(VCCheckBox* box);
    static int32_t FirstChecked(const std::vector<VCCheckBox*>& group);
    static int32_t FirstDown(const std::vector<VCButton*>& group);
    static void SetDown(const std::vector<VCButton*>& group, int32_t index);
    void Close(int32_t result);
    // Ok / Cancel wiring and the message box made ahead of time.
    void BindButtons(bool withMessageBox);
    virtual void OnOk() { Close(ResultOk); }

    VCLabel* m_normal { nullptr };
    VCLabel* m_chosen { nullptr };
};

// The parameters of the strategy screens: estimate, spread rate, the
// day-trading ban switch, attack up and attack down.
class ParameterPickUI : public ChoiceDialog {
public:
    ParameterPickUI() : ChoiceDialog("ParameterPickUI") { }
    std::string ClassName() const override { return "ParameterPickUI"; }
    UI* New() const override { return new ParameterPickUI(); }
    std::string LayoutFileName() const override { return "parameterpickui.xml"; }
    void OnCreate(UICreateContext& context) override;
    void OnShow(bool visible) override;
    void OnMessage(UIMessage& message, bool& handled) override;
    void OnReset();

protected:
    void OnOk() override;

private:
    std::vector<VCCheckBox*> m_estimate;
    std::vector<VCCheckBox*> m_rate;
    VCCheckBox* m_ban { nullptr };
    std::vector<VCButton*> m_up;
    std::vector<VCButton*> m_down;
};

// One of three trailing-stop rates.
class TrailingStopUI : public ChoiceDialog {
public:
    TrailingStopUI() : ChoiceDialog("TrailingStopUI") { }
    std::string ClassName() const override { return "TrailingStopUI"; }
    UI* New() const override { return new TrailingStopUI(); }
    std::string LayoutFileName() const override { return "trailingstopui.xml"; }
    void OnCreate(UICreateContext& context) override;
    void OnShow(bool visible) override;
    void OnMessage(UIMessage& message, bool& handled) override;

protected:
    void OnOk() override;

private:
    std::vector<VCCheckBox*> m_rate;
};

// One of four sizes of the tile grid; each box's caption begins with the
// digit it stands for. The owner stores the choice.
class RowPickUI : public ChoiceDialog {
public:
    RowPickUI() : ChoiceDialog("RowPickUI") { }
    std::string ClassName() const override { return "RowPickUI"; }
    UI* New() const override { return new RowPickUI(); }
    std::string LayoutFileName() const override { return "rowpickui.xml"; }
    void OnCreate(UICreateContext& context) override;
    void OnShow(bool visible) override;
    // The digit of the first checked box, or -1.
    int32_t GetRowCount() const;

private:
    std::vector<VCCheckBox*> m_boxes;
};

// A scrolling single-choice list filled by its owner; the owner reads the
// selection after result 1.
class OptionListUI : public CustomUI {
public:
    struct OptionItem {
        int32_t top { 0 };
        std::string caption;
        std::string value;
        bool highlighted { false };
    };

    OptionListUI() : CustomUI("OptionListUI") { }
    ~OptionListUI() override;
    std::string ClassName() const override { return "OptionListUI"; }
    UI* New() const override { return new OptionListUI(); }
    std::string LayoutFileName() const override { return "optionlistui.xml"; }
    void OnCreate(UICreateContext& context) override;
    void OnRelease() override { ClearItems(); }
    void OnShow(bool visible) override;
    void OnMessage(UIMessage& message, bool& handled) override;

    void AddItem(const std::string& caption, const std::string& value, bool select);
    void ClearItems();
    void SetTitle(const std::string& title);
    std::string GetTitle() const;
    const OptionItem* Selection() const { return m_selection; }
    const std::vector<std::unique_ptr<OptionItem>>& Items() const { return m_items; }
    // x, y in window pixels.
    OptionItem* FindItemAt(int32_t x, int32_t y) const;
    void LayoutItems();

private:
    void Paint();
    int32_t RowHeight() const;
    int32_t ScrollPosition() const;

    std::vector<std::unique_ptr<OptionItem>> m_items;
    OptionItem* m_pressed { nullptr };
    OptionItem* m_selection { nullptr };
    VisualComponent* m_bg { nullptr };
    VisualComponent* m_item { nullptr };
    VisualComponent* m_separator { nullptr };
    VCLabel* m_caption { nullptr };
    VCLabel* m_title { nullptr };
    VisualComponent* m_ok { nullptr };
    VCScrollBar* m_bar { nullptr };
};
