#include "screens/stocklist/ViewNewUI.h"

#include "graphics/controls/VCObjectList.h"
#include "engine/tables/StockPreset.h"
#include "graphics/controls/VCEdit.h"
#include "graphics/controls/VCLabel.h"
#include "graphics/controls/VCListBox.h"
#include "screens/common/ChartControlTable.h"
#include "screens/frame/MainFrameUI.h"
#include "ui/ControlBinding.h"
#include "ui/LayoutScaling.h"

#include <algorithm>
#include <cstdio>

namespace {

constexpr int32_t kListedFirst = 1;
constexpr int32_t kListedLast = 3;

bool IsUtf8Continuation(unsigned char c)
{
    return (c & 0xC0) == 0x80;
}

// Whether `text` holds `part` starting and ending on character boundaries
// (a fragment cut inside a character never matches half of another).
bool ContainsWholeCharacters(const std::string& text, const std::string& part)
{
    if (part.empty() || IsUtf8Continuation(static_cast<unsigned char>(part[0])))
        return false;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
        const size_t end = at + part.size();
        if (end == text.size() || !IsUtf8Continuation(static_cast<unsigned char>(text[end])))
            return true;
    }
    return false;
}

} // namespace

std::vector<std::string> FindPickerStocks(const std::string& text)
{
    std::vector<std::string> items;
    if (text.empty())
        return items;
    const bool byCode = text[0] >= '0' && text[0] <= '9';
    PresetDB& table = StockPreset::Table();
    for (BasePreset* record = table.First(nullptr); record; record = table.Next()) {
        auto* stock = dynamic_cast<StockPreset*>(record);
        if (!stock || stock->IsListed < kListedFirst || stock->IsListed > kListedLast)
            continue;
        const bool hit = byCode ? stock->StockNo.compare(0, text.size(), text) == 0
                                : ContainsWholeCharacters(stock->Name, text);
        if (hit)
            items.push_back(stock->StockNo + " " + stock->Name);
    }
    return items;
}

void ViewNewUI::OnCreate(UICreateContext& context)
{
    CustomUI::OnCreate(context);
    m_bgPanel = BindControl(*this, "BgPanel");
    if (m_bgPanel) {
        m_designWidth = m_bgPanel->Width;
        m_designHeight = m_bgPanel->Height;
    }
    m_minPanel = BindControl(*this, "MinPanel");
    char name[32];
    for (int32_t i = 0; i < kFramePieces; ++i) {
        std::snprintf(name, sizeof name, "MainPanel%d", i);
        m_pieces[i] = BindControl(*this, name);
    }
    BindNamedControls<VCLabel>(*this, { { &m_title, "TitleLabel" } });
    BindNamedControls<VCEdit>(*this, { { &m_edit, "StockEdit" } });
    BindNamedControls<VCListBox>(*this, { { &m_list, "StockListBox" } });
    BindNamedControls<VisualComponent>(*this, { { &m_okButton, "OkButton" } });
    if (m_list) {
        m_list->MouseUpHandler = [this](VisualComponent*, int32_t, int32_t, int32_t) { OnListRelease(); };
        SetControlVisible(m_list, false);
        AddScrollRegion(m_list, m_list->VScrollBar);
    }
    if (m_edit) {
        m_edit->MouseDownHandler = [this](VisualComponent*, int32_t, int32_t, int32_t) { OnEditPress(); };
        m_edit->ChangeHandler = [this](VisualComponent*, const VCHandlerArgs&) { OnEditChanged(); };
    }
    if (m_okButton)
        m_okButton->ClickHandler = [this](VisualComponent*) { OnOkButton(); };
}

void ViewNewUI::OnShow(bool visible)
{
    CustomUI::OnShow(visible);
    if (visible && m_bgPanel)
        SetClientSize(m_bgPanel->Width, m_bgPanel->Height);
}

void ViewNewUI::OnMessage(UIMessage& message, bool& handled)
{
    if (IsVisible() && !handled)
        CustomUI::OnMessage(message, handled);
}

void ViewNewUI::OnEditChanged()
{
    if (!m_edit || !m_list || m_filling)
        return;
    const std::string text = m_edit->GetText();
    if (text.empty()) {
        SetControlVisible(m_list, false);
        return;
    }
    m_list->Items = FindPickerStocks(text);
    m_list->RowIndex = -1;
    m_list->LayoutDirty = true;
    SetControlVisible(m_list, true);
    if (m_list->Items.size() == 1) {
        m_filling = true;
        m_edit->SetText(m_list->Items.front());
        m_filling = false;
        SetControlVisible(m_list, false);
    }
}

void ViewNewUI::OnListRelease()
{
    if (!m_list || !m_edit)
        return;
    const int32_t index = m_list->RowIndex;
    if (index < 0 || index >= int32_t(m_list->Items.size()))
        return;
    m_filling = true;
    m_edit->SetText(m_list->Items[size_t(index)]);
    m_filling = false;
    SetControlVisible(m_list, false);
}

void ViewNewUI::OnEditPress()
{
    if (m_edit) {
        m_filling = true;
        m_edit->SetText(std::string());
        m_filling = false;
    }
    SetControlVisible(m_list, false);
}

void ViewNewUI::OnOkButton()
{
    if (!m_owner || !m_edit)
        return;
    const std::string& text = m_edit->GetText();
    m_owner->AddCode(text.substr(0, text.find(' ')));
}

void ViewNewUI::OnResize(int32_t width, int32_t height)
{
    if (!IsLoaded() || !m_bgPanel)
        return;
    // The cell scales with the main frame's content; without a frame (a
    // host screen alone) it keeps its design scale.
    if (IMainFrame* frame = CustomUI::MainFrame()) {
        const DisplayRect content = frame->GetContentRect(false);
        ScaleLayout(content.Width(), content.Height(), 0, 0);
    }
    (void)width;
    (void)height;
    m_bgPanel->Width = std::max(m_bgPanel->Width, m_designWidth);
    m_bgPanel->Height = std::max(m_bgPanel->Height, m_designHeight);
    SetClientSize(m_bgPanel->Width, m_bgPanel->Height);
    const int32_t right = m_bgPanel->Left + m_bgPanel->Width;
    const int32_t bottom = m_bgPanel->Top + m_bgPanel->Height;
    const int32_t d = m_pieces[0] ? m_pieces[0]->Left - m_bgPanel->Left : 0;
    VisualComponent** p = m_pieces;
    if (p[1])
        MoveControl(p[1], right - d - p[1]->Width, p[1]->Top);
    if (p[2])
        p[2]->Width = right - (p[1] ? p[1]->Width : 0) - p[2]->Left;
    if (p[3])
        MoveControl(p[3], p[3]->Left, bottom - d - p[3]->Height);
    if (p[4])
        MoveControl(p[4], p[1] ? p[1]->Left : p[4]->Left, p[3] ? p[3]->Top : p[4]->Top);
    if (p[5]) {
        p[5]->Width = p[2] ? p[2]->Width : p[5]->Width;
        MoveControl(p[5], p[5]->Left, p[3] ? p[3]->Top : p[5]->Top);
    }
    if (p[6]) {
        p[6]->Width = right - d - p[6]->Left;
        p[6]->Height = (p[3] ? p[3]->Top : bottom) + d - p[6]->Top;
    }
    const int32_t titleWidth = m_title ? m_title->Width : 0;
    const int32_t h = m_title ? m_title->Height : 0;
    const int32_t e = m_edit ? m_edit->Height : 0;
    const int32_t k = m_okButton ? m_okButton->Height : 0;
    const int32_t top = (m_bgPanel->Height - 3 * h - e - k) / 2;
    const int32_t centred = m_bgPanel->Left + (m_bgPanel->Width - titleWidth) / 2;
    if (m_title)
        MoveControl(m_title, centred, top);
    if (m_edit)
        MoveControl(m_edit, centred, top + 2 * h);
    if (m_okButton)
        MoveControl(m_okButton, m_bgPanel->Left + (m_bgPanel->Width - m_okButton->Width) / 2, top + 3 * h + e);
    if (m_list && m_edit) {
        const int32_t editBottom = m_edit->Top + m_edit->Height;
        if (editBottom < 0) {
            MoveControl(m_list, m_edit->Left, 0);
            m_list->Height = m_edit->Top;
        } else {
            MoveControl(m_list, m_edit->Left, editBottom);
        }
        if (m_list->VScrollBar)
            m_list->VScrollBar->Height = m_list->Height;
    }
    int32_t x = 0, y = 0;
    GetAnchorPoint(x, y);
    if (x != 0 || y != 0) {
        SetAnchorPoint(0, 0);
        Controls().ResetOrigin();
    }
    SetClientSize(m_bgPanel->Width, m_bgPanel->Height);
}
