/*
 * Lets the member pick a broker branch from a tabbed list or from suggestions found by typing.
 * OnCreate binds the controls and routes their events here; OnShow drops the last choice and opens
 * the favourites. SelectTab rebuilds `rows`, which painting and hit testing then read with the
 * same scroll position. A tapped row and a taken suggestion both fill chosenBrokerText and
 * chosenBrokerCode, but the row confirms at once while the suggestion waits for Ok. `searchArmed`
 * separates typing from changes the dialog itself makes to the edit.
 */
#include "screens/industry/BrokerSearchUI.h"

#include "engine/settings/Profile.h"
#include "engine/tables/StringPreset.h"
#include "graphics/controls/KeyCodes.h"
#include "graphics/controls/UI_ScrollCtrl.h"
#include "graphics/controls/VCButton.h"
#include "graphics/controls/VCEdit.h"
#include "graphics/controls/VCLabel.h"
#include "graphics/controls/VCListBox.h"
#include "graphics/controls/VCScrollBar.h"
#include "screens/industry/BrokerRules.h"
#include "screens/stocklist/FivePricePanel.h"
#include "ui/ControlBinding.h"
#include "ui/StripScroll.h"
#include "ui/UIMessage.h"

#include <algorithm>

namespace broker_search {

constexpr const char* kOkTitle = "ok";
// The drag scrolling moves the list's bar by the pointer's travel.
constexpr bool kDragHidesBar = true;

// Stands in when no profile is current, so that both accessors below can return a reference; they
// then share this one vector.
std::vector<std::string> NoCodes;

// The live list, not a copy: AddCode and RemoveCode change the profile's favourites through this
// reference.
std::vector<std::string>& Favourites() { return Profile::Current ? Profile::Current->FavoriteBrokers : NoCodes; }

std::vector<std::string>& History() { return Profile::Current ? Profile::Current->SearchBrokerHistory : NoCodes; }

// An item begins with its code. substr cuts the count to the text's length, so a shorter item
// comes back whole.
std::string FirstCode(const std::string& item) { return item.substr(0, broker::kCodeChars); }

} // namespace broker_search

void BrokerSearchUI::OnCreate(UICreateContext& context)
{
    CustomUI::OnCreate(context);
    BindControl(*this, "BgPanel");
    m_listPanel = BindControl(*this, "BrokerListPanel");
    m_linePanel = BindControl(*this, "LinePanel");
    m_addButton = dynamic_cast<VCButton*>(BindControl(*this, "AddButton"));
    m_nameLabel = dynamic_cast<VCLabel*>(BindControl(*this, "NameLabel"));
    m_searchList = dynamic_cast<VCListBox*>(BindControl(*this, "SearchListBox"));
    m_edit = dynamic_cast<VCEdit*>(BindControl(*this, "BrokerEdit"));
    m_scrollBar = dynamic_cast<VCScrollBar*>(BindControl(*this, "ScrollBar"));
    // The number in the control's name is the Tab value: "FuncButton0" is the history,
    // "FuncButton1" the favourites.
    for (int32_t k = 0; k < kTabs; ++k)
        if ((m_tabButtons[k] = dynamic_cast<VCButton*>(BindControl(*this, "FuncButton" + std::to_string(k)))))
            m_tabButtons[k]->ClickHandler = [this](VisualComponent* b) { SelectTab(b); };
    // Ok, Cancel, the base panel and the dialog's own message box, so that
    // its notes show above the dialog.
    BindButtons(true);
    // The line, the button and the label are templates that PaintRows draws once per row in view,
    // so the originals stay hidden. The scroll bar is hidden too but still holds the list's
    // position. The casts give the braced list a single element type.
    for (VisualComponent* t : { m_linePanel, static_cast<VisualComponent*>(m_addButton),
                                static_cast<VisualComponent*>(m_nameLabel), static_cast<VisualComponent*>(m_scrollBar) })
        SetControlVisible(t, false);
    if (VisualComponent* p = m_listPanel) {
        p->PaintHandler = [this](VisualComponent* c) { PaintRows(c); };
        p->MouseDownHandler = [this](VisualComponent*, int32_t, int32_t x, int32_t y) { OnRowPress(x, y); };
        p->MouseUpHandler = [this](VisualComponent*, int32_t, int32_t x, int32_t y) { OnRowRelease(x, y); };
        if (m_scrollBar)
            AddScrollRegion(p, m_scrollBar);
    }
    if (m_searchList) {
        m_searchList->MouseDownHandler = [this](VisualComponent*, int32_t, int32_t, int32_t) { OnSuggestionPick(); };
        if (m_searchList->VScrollBar)
            AddScrollRegion(m_searchList, m_searchList->VScrollBar);
    }
    if (m_edit) {
        m_edit->MouseDownHandler = [this](VisualComponent*, int32_t, int32_t, int32_t) { OnEditPress(); };
        m_edit->ChangeHandler = [this](VisualComponent*, const VCHandlerArgs&) { OnEditChange(); };
    }
}

void BrokerSearchUI::OnShow(bool visible)
{
    CustomUI::OnShow(visible);
    if (!visible)
        return;
    // Disarmed before the edit is emptied, so that this change is not taken for typing.
    searchArmed = false;
    if (m_edit)
        m_edit->SetText(std::string());
    // A choice left from the last showing would let OnOk close the dialog with nothing picked.
    chosenBrokerText.clear();
    chosenBrokerCode.clear();
    ShowControl(m_searchList, false);
    SelectTab(m_tabButtons[TabFavourites]);
}

// Also serves to refresh the list after a removal. A button other than the history one, null
// included, selects the favourites.
void BrokerSearchUI::SelectTab(VisualComponent* button)
{
    for (int32_t k = 0; k < kTabs; ++k)
        if (m_tabButtons[k])
            m_tabButtons[k]->Down = m_tabButtons[k] == button;
    tab = button && button == m_tabButtons[TabHistory] ? TabHistory : TabFavourites;
    rows.clear();
    // The old index would point into rows that are gone.
    pressedRow = -1;
    // The layout gives the row height as the gap from the panel's top to the line's: tops of 100
    // and 140 make rows of 40. If either control is missing the height is 0, and such rows are
    // neither drawn nor hit.
    const int32_t rowHeight = m_linePanel && m_listPanel ? m_linePanel->Top - m_listPanel->Top : 0;
    const std::vector<std::string>& codes = tab == TabHistory ? broker_search::History() : broker_search::Favourites();
    int32_t top = 0;
    for (broker::Branch& branch : broker::NewestBranches(codes, broker::kShownCodes)) {
        // The favourite flag comes from the tab alone; the favourites are not consulted for a
        // history row.
        rows.push_back({ top, rowHeight, tab == TabFavourites, std::move(branch.code), std::move(branch.name) });
        top += rowHeight;
    }
    if (m_scrollBar) {
        m_scrollBar->Min = 0;
        // Ten rows of 40 in a panel 300 high can scroll by 100; rows that fit give 0.
        m_scrollBar->Max = std::max(0, top - (m_listPanel ? m_listPanel->Height : 0));
        m_scrollBar->Position = 0;
    }
    GetScrollCtrl()->SetTarget(m_scrollBar, broker_search::kDragHidesBar);
}

void BrokerSearchUI::PaintRows(VisualComponent* panel)
{
    if (!panel)
        return;
    const int32_t s = m_scrollBar ? m_scrollBar->Position : 0;
    for (const BrokerSearchRow& row : rows) {
        // The row's top within the panel: 80 scrolled by 50 is drawn at 30. The templates are laid
        // out for the first row, so this is the whole shift they need.
        const int32_t d = row.top - s;
        if (d >= panel->Height || d + row.height <= 0)
            continue;
        DrawControlAt(m_linePanel, 0, d);
        if (m_nameLabel)
            DrawTextAt(m_nameLabel, row.name, 0, d);
        if (m_addButton) {
            // One button serves the rows in turn, so its own state is kept and put back.
            const bool down = m_addButton->Down;
            m_addButton->Down = row.favourite;
            DrawControlAt(m_addButton, 0, d);
            m_addButton->Down = down;
        }
    }
}

BrokerSearchRow* BrokerSearchUI::HitTestRow(int32_t x, int32_t y)
{
    if (!m_listPanel)
        return nullptr;
    const int32_t s = m_scrollBar ? m_scrollBar->Position : 0;
    const int32_t left = m_listPanel->Left;
    if (!(x > left && x < left + m_listPanel->Width))
        return nullptr;
    for (BrokerSearchRow& row : rows) {
        const int32_t t = row.top + m_listPanel->Top - s;
        // Rows at 0 and 40, each 40 high, leave y = 40 to neither. The pointer returned is good
        // until `rows` is next rebuilt.
        if (y > t && y < t + row.height)
            return &row;
    }
    return nullptr;
}

void BrokerSearchUI::OnRowPress(int32_t x, int32_t y)
{
    // Cleared first, so that a press beside the rows leaves no earlier row for the release to
    // match.
    pressedRow = -1;
    if (!m_listPanel)
        return;
    GetScrollCtrl()->OnPress(x, y);
    if (BrokerSearchRow* row = HitTestRow(m_listPanel->Left + x, m_listPanel->Top + y))
        pressedRow = int32_t(row - rows.data());
}

void BrokerSearchUI::OnRowRelease(int32_t x, int32_t y)
{
    if (!m_listPanel)
        return;
    // A drag that scrolled the list must not pick the row it ends on.
    if (!strips::ReleaseIsTap(GetScrollCtrl(), x, y)) {
        pressedRow = -1;
        return;
    }
    BrokerSearchRow* row = HitTestRow(m_listPanel->Left + x, m_listPanel->Top + y);
    // Press and release have to meet on the same row.
    if (!row || pressedRow < 0 || row != &rows[size_t(pressedRow)])
        return;
    pressedRow = -1;
    // Where the icon begins, measured from the panel: a button at 250 in a panel at 10 gives 240,
    // so x = 240 still picks the branch and 241 works the icon. Without the button the whole row
    // picks.
    const int32_t iconLeft = m_addButton ? m_addButton->Left - m_listPanel->Left : m_listPanel->Width;
    if (x <= iconLeft) {
        chosenBrokerText = row->code + " " + row->name;
        chosenBrokerCode = row->code;
        if (m_edit)
            m_edit->SetText(row->name);
        OnOk();
        return;
    }
    // Copied, since `row` points into `rows`, which SelectTab clears.
    const std::string code = row->code;
    if (tab == TabHistory) {
        // The note shows only if AddCode returns true.
        if (broker::AddCode(broker_search::Favourites(), code))
            ShowMessageBox(GetText(kAddedText), broker_search::kOkTitle, MessageBoxRequest::Ok, nullptr, true);
        return;
    }
    broker::RemoveCode(broker_search::Favourites(), code);
    ShowMessageBox(GetText(kRemovedText), broker_search::kOkTitle, MessageBoxRequest::Ok, nullptr, true);
    // Rebuilds the rows from the shortened list, which also scrolls back to the top.
    SelectTab(m_tabButtons[TabFavourites]);
}

// Callers disarm the search first, because setting the edit's text leads back into OnEditChange.
void BrokerSearchUI::TakeItem(const std::string& item)
{
    if (m_edit)
        m_edit->SetText(item);
    chosenBrokerText = item;
    chosenBrokerCode = broker_search::FirstCode(item);
}

void BrokerSearchUI::OnSuggestionPick()
{
    if (!m_searchList)
        return;
    const int32_t k = m_searchList->RowIndex;
    // Covers a press with no row selected (-1) and an index beyond the items.
    if (k < 0 || size_t(k) >= m_searchList->Items.size())
        return;
    const std::string item = m_searchList->Items[size_t(k)];
    // The edit's change comes from the pick, not from typing.
    searchArmed = false;
    TakeItem(item);
    ShowControl(m_searchList, false);
}

void BrokerSearchUI::OnEditPress()
{
    if (m_edit)
        m_edit->SetText(std::string());
    searchArmed = true;
}

void BrokerSearchUI::OnEditChange()
{
    if (!searchArmed || !m_edit || !m_searchList)
        return;
    // Emptied before the text is looked at, so that clearing the edit also drops the old
    // suggestions.
    m_searchList->Items.clear();
    m_searchList->RowIndex = -1;
    const std::string text = m_edit->GetText();
    if (text.empty())
        return;
    std::vector<std::string> items = broker::SearchBranches(text, true);
    m_searchList->SetItems(items);
    m_searchList->RowIndex = -1;
    ShowControl(m_searchList, true);
    if (items.size() == 1) {
        // Filling the edit changes its text again: not a search.
        searchArmed = false;
        TakeItem(items.front());
        searchArmed = true;
    }
    // The list stays open for two matches or more; a single one has just been taken, and none
    // leaves nothing to show.
    if (items.size() <= 1)
        ShowControl(m_searchList, false);
}

void BrokerSearchUI::OnOk()
{
    // With nothing chosen, Ok leaves the dialog open.
    if (chosenBrokerText.empty())
        return;
    // Recorded before the save, so that the saved profile includes this choice.
    broker::RecordHistory(broker_search::History(), chosenBrokerCode);
    if (Profile::Current)
        Profile::Current->Save();
    Close(ResultOk);
}

void BrokerSearchUI::OnMessage(UIMessage& message, bool& handled)
{
    if (!IsVisible())
        return;
    if (message.id == UIMessageId::KeyDown) {
        const int64_t key = message.p1;
        if (key == VKey::Return) {
            handled = true;
            OnCancel();
            return;
        }
        // The arrow keys stop here and do not reach the base class.
        if (key == VKey::Up || key == VKey::Down) {
            handled = true;
            return;
        }
    }
    if (!handled)
        CustomUI::OnMessage(message, handled);
}
