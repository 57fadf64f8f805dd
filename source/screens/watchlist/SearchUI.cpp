/*
 * Runs the stock search: typed text fills the match list, and a pick from the matches or the
 * history leaves its code in m_pickedCode and closes with Ok. Texts the dialog itself puts into
 * the input go through SetInputQuietly, so they do not start a new search. Showing the dialog
 * clears the input and the matches and rebuilds the history rows from the profile. Those rows are
 * not controls: painting moves three template controls to each row's place, and presses are tested
 * against the same row positions.
 */
#include "screens/watchlist/SearchUI.h"

#include "datacenter/records/StockGroup.h"
#include "engine/settings/Profile.h"
#include "screens/watchlist/AddStockUI.h"
#include "engine/tables/StockPreset.h"
#include "graphics/controls/KeyCodes.h"
#include "graphics/controls/VCEdit.h"
#include "graphics/controls/VCLabel.h"
#include "graphics/controls/VCListBox.h"
#include "graphics/controls/VCObject.h"
#include "graphics/controls/VCObjectList.h"
#include "graphics/controls/VCScrollBar.h"
#include "graphics/display/Redraw.h"
#include "screens/watchlist/ReorderList.h"
#include "screens/watchlist/StockPicking.h"
#include "ui/CMessageBoxUI.h"
#include "ui/ControlBinding.h"
#include "ui/LayoutScaling.h"
#include "ui/UIMessage.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kSearchWheelStep = 100.0; // wheel delta of one step

} // namespace

std::string SearchUI::RowText(const std::string& code, const std::string& name)
{
    return StockRowText(code, name);
}

void SearchUI::OnCreate(UICreateContext& context)
{
    CustomUI::OnCreate(context);
    if (VisualComponent* base = BasePanel())
        base->MouseDownHandler = [this](VisualComponent*, int32_t, int32_t, int32_t) { Close(ResultCancel); };
    m_board = BindControl(*this, "BoardPanel");
    m_add = BindControl(*this, "AddPanel");
    m_name = dynamic_cast<VCLabel*>(BindControl(*this, "NameLabel"));
    m_line = BindControl(*this, "LinePanel");
    m_history = BindControl(*this, "StockListPanel");
    m_input = dynamic_cast<VCEdit*>(BindControl(*this, "StockEdit"));
    m_matches = dynamic_cast<VCListBox*>(BindControl(*this, "SearchListBox"));
    m_ok = BindControl(*this, "OkButton");
    m_cancel = BindControl(*this, "CancelButton");
    m_bar = dynamic_cast<VCScrollBar*>(BindControl(*this, "ScrollBar"));

    // These are the templates of a history row. They stay hidden and show only where PaintHistory
    // draws them, but their Left and Top still give the row height and the add column.
    for (VisualComponent* row : { m_add, static_cast<VisualComponent*>(m_name), m_line })
        if (row)
            row->Hide();
    if (m_matches) {
        m_matches->Hide();
        // ChooseMatch reads the list's RowIndex, so it relies on the list having selected the
        // pressed row before this handler runs.
        m_matches->MouseDownHandler = [this](VisualComponent*, int32_t, int32_t, int32_t) { ChooseMatch(); };
    }
    if (m_cancel) {
        m_cancel->Hide();
        m_cancel->ClickHandler = [this](VisualComponent*) { Close(ResultCancel); };
    }
    if (m_ok)
        m_ok->ClickHandler = [this](VisualComponent*) { Confirm(); };
    if (m_input) {
        m_input->ChangeHandler = [this](VisualComponent*, const VCHandlerArgs&) {
            // Without this check, stepping to a row would search for that row's whole text and
            // replace the list being stepped through.
            if (!m_quiet)
                RebuildMatches();
        };
        m_input->MouseDownHandler = [this](VisualComponent*, int32_t, int32_t, int32_t) {
            SetInputQuietly(std::string());
            if (m_matches)
                m_matches->Hide();
        };
        m_input->KeyDownHandler = [this](VisualComponent*, int32_t key) {
            if (key == VKey::Return)
                Confirm();
            else if (key == VKey::Down || key == VKey::Up)
                StepSelection(key);
        };
    }
    if (m_history) {
        m_history->PaintHandler = [this](VisualComponent*) { PaintHistory(); };
        m_history->MouseDownHandler = [this](VisualComponent* c, int32_t, int32_t x, int32_t y) {
            // The handler's point is relative to the panel, while FindRowAt takes window pixels.
            PressHistory(c->Left + x, c->Top + y);
        };
        m_history->MouseUpHandler = [this](VisualComponent* c, int32_t, int32_t x, int32_t y) {
            ReleaseHistory(c->Left + x, c->Top + y);
        };
        AddScrollRegion(m_history, m_bar);
    }
    AdoptMessageBox(CMessageBoxUI::Make());
}

void SearchUI::OnShow(bool visible)
{
    if (!visible)
        return;
    if (m_input) {
        SetInputQuietly(std::string());
        m_input->SetFocus();
    }
    if (m_matches) {
        // Confirm cancels on an empty list, so Return before anything is typed cannot pick a match
        // left from the last showing.
        m_matches->SetItems({});
        m_matches->RowIndex = -1;
        m_matches->Hide();
    }
    BuildHistoryRows();
}

bool SearchUI::OnPickerMessage(UIMessage& message)
{
    // A wheel turn away from the match list is not taken here and goes on to CustomUI, which can
    // scroll the history.
    return message.id == UIMessageId::Wheel && WheelMatches(message);
}

void SearchUI::OnResize(int32_t width, int32_t height)
{
    CustomUI::OnResize(width, height);
    FitMatches();
}

void SearchUI::FitMatches()
{
    if (m_matches)
        FitOneColumnList(*m_matches);
}

bool SearchUI::WheelMatches(const UIMessage& message)
{
    // The results lie over the history panel, whose scroll region would
    // take the wheel: the list goes first while it shows.
    const auto* point = reinterpret_cast<const UIPoint*>(static_cast<intptr_t>(message.p1));
    if (!point || !m_matches || !m_matches->Visible || !m_matches->VScrollBar)
        return false;
    const int32_t x = point->x - m_matches->Left, y = point->y - m_matches->Top;
    if (x < 0 || y < 0 || x >= m_matches->Width || y >= m_matches->Height)
        return false;
    // One row a wheel step; a positive delta turns up, towards the first row.
    const double steps = double(message.p2) / kSearchWheelStep;
    // With rows 24 high, a delta of 200 is two steps and passes -48; a delta of 50 passes -12.
    m_matches->MouseWheel(-int32_t(std::lround(steps * m_matches->ItemHeight)));
    MarkRedraw();
    return true;
}

void SearchUI::SetInputQuietly(const std::string& text)
{
    if (!m_input)
        return;
    // The flag covers just the SetText call, so it silences a change handler that runs within it.
    m_quiet = true;
    m_input->SetText(text);
    m_quiet = false;
}

void SearchUI::RebuildMatches()
{
    if (!m_input || !m_matches)
        return;
    std::string text = m_input->GetText();
    // The limit counts characters but resize takes bytes, hence PrefixBytes. A MaxLength of 0 or
    // less means no limit.
    if (m_input->MaxLength > 0 && VCEdit::CountChars(text) > m_input->MaxLength) {
        text.resize(size_t(VCEdit::PrefixBytes(text, m_input->MaxLength)));
        SetInputQuietly(text);
    }
    if (text.empty())
        return;
    FitMatches();
    m_matches->SetItems(OfferedStockRows(text));
    // No row is selected after a new search: Return then takes the first match, and Down starts at
    // the first row.
    m_matches->RowIndex = -1;
    if (m_matches->VScrollBar) {
        m_matches->VScrollBar->Position = 0;
        m_matches->VScrollBar->Update();
    }
    m_matches->Show();
}

void SearchUI::StepSelection(int32_t key)
{
    if (!m_matches || m_matches->Items.empty())
        return;
    const int32_t row = SteppedRow(m_matches->RowIndex, int32_t(m_matches->Items.size()), key);
    m_matches->RowIndex = row;
    // Scrolls only as far as the row needs to be wholly in view. With rows 20 high, 100 visible
    // and Position 0, row 5 spans 100 to 120, so Position becomes 20.
    if (VCScrollBar* bar = m_matches->VScrollBar) {
        const int32_t top = row * m_matches->ItemHeight;
        const int32_t visible = m_matches->Height - m_matches->HeaderOffset;
        if (top < bar->Position)
            bar->Position = top;
        else if (top + m_matches->ItemHeight > bar->Position + visible)
            bar->Position = top + m_matches->ItemHeight - visible;
        bar->Update();
    }
    // Confirm takes the code from the input text, so the selected row's text has to stand there.
    SetInputQuietly(m_matches->Items[size_t(row)]);
}

void SearchUI::ChooseMatch()
{
    if (!m_matches || m_matches->RowIndex < 0 || m_matches->RowIndex >= int32_t(m_matches->Items.size()))
        return;
    const std::string text = m_matches->Items[size_t(m_matches->RowIndex)];
    // The caret goes to the start first, so it cannot stand past the end of a shorter new text.
    if (m_input)
        m_input->Caret = 0;
    SetInputQuietly(text);
    m_matches->Hide();
    m_pickedCode = RowTextCode(text);
    Confirm();
}

void SearchUI::Confirm()
{
    if (!m_matches || !m_input || m_matches->Items.empty()) {
        Close(ResultCancel);
        return;
    }
    // With no row selected the first match is the pick: typing 23 and pressing Return takes the
    // first listed stock whose number starts with 23.
    if (m_matches->RowIndex < 0 || m_matches->RowIndex >= int32_t(m_matches->Items.size()))
        SetInputQuietly(m_matches->Items.front());
    const std::string code = RowTextCode(m_input->GetText());
    // The input box emptied by a press keeps the last list and its
    // selection; an empty code is no pick and must not enter the history.
    if (code.empty()) {
        Close(ResultCancel);
        return;
    }
    m_pickedCode = code;
    RememberPick(code);
    Close(ResultOk);
}

void SearchUI::RememberPick(const std::string& code)
{
    Profile* profile = Profile::Current;
    if (!profile)
        return;
    std::vector<std::string>& history = profile->SearchHistory;
    // A code picked again moves to the newest end instead of appearing twice: A, B, C becomes B,
    // C, A after picking A.
    auto same = std::find(history.begin(), history.end(), code);
    if (same != history.end())
        history.erase(same);
    history.push_back(code);
    // The oldest entries stand at the front, so the excess is cut there.
    if (history.size() > kHistoryLimit)
        history.erase(history.begin(), history.end() - std::ptrdiff_t(kHistoryLimit));
    profile->Save();
}

int32_t SearchUI::RowHeight() const
{
    // The line template marks the bottom of a row, so its distance from the panel's top is the row
    // height. If either control is missing the height is 0, and no row is drawn or hit.
    return m_line && m_history ? m_line->Top - m_history->Top : 0;
}

int32_t SearchUI::ScrollPosition() const
{
    return m_bar ? m_bar->Position : 0;
}

void SearchUI::BuildHistoryRows()
{
    m_rows.clear();
    // m_pressed points into m_rows and would dangle once the rows are cleared.
    m_pressed = nullptr;
    const int32_t height = RowHeight();
    if (Profile* profile = Profile::Current) {
        const std::vector<std::string>& history = profile->SearchHistory;
        const size_t first = history.size() > kHistoryLimit ? history.size() - kHistoryLimit : 0;
        // Walks from the newest entry back through the last ten at most: with 12 entries, first is
        // 2 and i runs from 11 down to 2.
        for (size_t i = history.size(); i-- > first;) {
            const StockPreset* stock = TableStock(history[i]);
            // A remembered code that is no longer offered gets no row but stays in the profile.
            // Tops are counted from m_rows, so it leaves no gap.
            if (!IsOfferedStock(stock))
                continue;
            SearchHistoryRow row;
            row.top = int32_t(m_rows.size()) * height;
            row.height = height;
            row.code = history[i];
            row.name = stock->Name;
            m_rows.push_back(std::move(row));
        }
    }
    if (m_bar) {
        const int32_t panel = m_history ? m_history->Height : 0;
        m_bar->Min = 0;
        // Ten rows of 40 in a panel 300 high give a Max of 100; rows that all fit give 0, which
        // hides the bar.
        m_bar->Max = std::max(0, int32_t(m_rows.size()) * height - panel);
        m_bar->Position = 0;
        if (m_name)
            m_bar->PageSize = m_name->Height;
        m_bar->Visible = m_bar->Max > 0;
    }
}

const SearchHistoryRow* SearchUI::FindRowAt(int32_t x, int32_t y) const
{
    if (!m_history)
        return nullptr;
    for (const SearchHistoryRow& row : m_rows) {
        const int32_t top = m_history->Top + row.top - ScrollPosition();
        // The bounds are strict, so a point exactly on the edge between two rows belongs to
        // neither.
        if (x > m_history->Left && x < m_history->Left + m_history->Width && y > top && y < top + row.height)
            return &row;
    }
    return nullptr;
}

void SearchUI::PressHistory(int32_t x, int32_t y)
{
    m_pressed = FindRowAt(x, y);
}

void SearchUI::ReleaseHistory(int32_t x, int32_t y)
{
    const SearchHistoryRow* row = FindRowAt(x, y);
    const SearchHistoryRow* pressed = m_pressed;
    m_pressed = nullptr;
    // Only a press and release on the same row count as a pick. Comparing addresses works because
    // rebuilding the rows also clears m_pressed.
    if (!row || row != pressed)
        return;
    // Right of the add template's left edge, the release opens the add-to-groups dialog and this
    // one stays open without a pick.
    if (m_add && x > m_add->Left) {
        ShowAddStock(row->code);
        return;
    }
    if (m_input)
        m_input->Caret = 0;
    SetInputQuietly(RowText(row->code, row->name));
    // A pick from the history does not go through RememberPick, so the order of the history stays
    // as it was.
    m_pickedCode = row->code;
    Close(ResultOk);
}

void SearchUI::ShowAddStock(const std::string& code)
{
    AddStockUI* dialog = m_addStock.Get();
    if (!dialog)
        return;
    // The data center and the stock are set first, so the dialog has both when it opens.
    dialog->SetCenter(m_center);
    dialog->SetStock(code);
    dialog->ShowModal(true);
}

void SearchUI::PaintHistory()
{
    if (!m_history)
        return;
    // Each template is drawn once per visible row, moved by the row's
    // offset and clipped to the list panel.
    for (const SearchHistoryRow& row : m_rows) {
        const int32_t offset = row.top - ScrollPosition();
        if (!ListRowShown(*m_history, offset, row.height))
            continue;
        // One label serves all rows, so its caption must be set before each row is drawn.
        if (m_name)
            m_name->Caption = RowText(row.code, row.name);
        DrawReorderTemplate(m_name, m_history, 0, offset);
        DrawReorderTemplate(m_add, m_history, 0, offset);
        DrawReorderTemplate(m_line, m_history, 0, offset);
    }
}
