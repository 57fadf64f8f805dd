#pragma once

#include "ui/CustomUI.h"

#include <cstdint>
#include <string>
#include <vector>

class VCEdit;
class VCLabel;
class VCListBox;

// What the picker hands its picked code to: the tile grid of a watch-list
// group, which adds the code to its group (or refuses a code it holds).
class IStockPickerOwner {
public:
    virtual ~IStockPickerOwner() = default;
    virtual void AddCode(const std::string& code) = 0;
};

// The stocks of the local table a typed text matches, as "code name" items
// in table order: a text starting with a digit matches code prefixes, any
// other text whole characters of the name. Only listed kinds (1 to 3).
std::vector<std::string> FindPickerStocks(const std::string& text);

// The add-a-stock cell after the last tile of a watch-list group: typing a
// code or part of a name drops down the matching stocks; picking one and
// pressing the button hands its code to the owning grid. Main thread only.
class ViewNewUI : public CustomUI {
public:
    static constexpr int32_t kFramePieces = 7;

    explicit ViewNewUI(IStockPickerOwner* owner = nullptr) : m_owner(owner) { }

    std::string ClassName() const override { return "ViewNewUI"; }
    UI* New() const override { return new ViewNewUI(m_owner); }
    std::string LayoutFileName() const override { return "viewnewui.xml"; }

    void OnCreate(UICreateContext& context) override;
    void OnShow(bool visible) override;
    void OnMessage(UIMessage& message, bool& handled) override;
    void OnResize(int32_t width, int32_t height) override;

    void OnEditChanged();
    void OnListRelease();
    void OnEditPress();
    void OnOkButton();

    void SetOwner(IStockPickerOwner* owner) { m_owner = owner; }
    VCEdit* Edit() const { return m_edit; }
    VCListBox* List() const { return m_list; }

private:
    IStockPickerOwner* m_owner { nullptr };
    VisualComponent* m_bgPanel { nullptr };
    VisualComponent* m_minPanel { nullptr };
    VisualComponent* m_pieces[kFramePieces] {};
    VCLabel* m_title { nullptr };
    VCEdit* m_edit { nullptr };
    VCListBox* m_list { nullptr };
    VisualComponent* m_okButton { nullptr };
    // Set while the picker writes the edit itself, so its own change does
    // not filter again.
    bool m_filling { false };
    // The cell's size as laid out: it never shrinks below it.
    int32_t m_designWidth { 0 };
    int32_t m_designHeight { 0 };
};
