// The Kortiva induction screen's layout on resize and the user's input: the
// line switches and their strip, the indicator kinds, zoom and scrolling,
// the bar selection, the full-chart view, the signal rows and the
// signal-kind drop-down.
#include "screens/kortiva/AnalyseKVInductionUI.h"

#include "engine/settings/Profile.h"
#include "graphics/controls/TemplateDrawing.h"
#include "graphics/controls/UI_ScrollCtrl.h"
#include "graphics/controls/VCButton.h"
#include "graphics/controls/VCCheckBox.h"
#include "graphics/controls/VCLabel.h"
#include "graphics/controls/VCListBox.h"
#include "graphics/controls/VCObjectList.h"
#include "graphics/controls/VCScrollBar.h"
#include "screens/frame/MainFrameUI.h"
#include "screens/pageframe/InductionScreenKit.h"
#include "screens/pageframe/Strat2ButtonStrip.h"
#include "screens/pageframe/SignalListRows.h"
#include "screens/pageframe/StripTaps.h"
#include "screens/pageframe/ViewPageframeUI.h"
#include "ui/ControlBinding.h"
#include "ui/StripScroll.h"

#include <algorithm>

namespace {

int32_t KortivaHeight(const VisualComponent* c) { return c ? c->Height : 0; }

int32_t KortivaTop(const VisualComponent* c) { return c ? c->Top : 0; }

// Centres `c` vertically on `on`.
void KortivaCentre(VisualComponent* c, const VisualComponent* on)
{
    // With `on` at 100 and 40 high, a control 20 high goes to 110. If either is missing, nothing
    // moves.
    if (c && on)
        c->Top = on->Top + (on->Height - c->Height) / 2;
}

// The number of `button` among `buttons`, or -1.
template<size_t N>
int32_t KortivaIndexOf(VCButton* const (&buttons)[N], const VisualComponent* button)
{
    // Empty slots are skipped, so a null `button` gives -1 and not the number of the first missing
    // button.
    for (size_t i = 0; i < N; ++i)
        if (buttons[i] && buttons[i] == button)
            return int32_t(i);
    return -1;
}

} // namespace

// Works from the bottom up: the filter panel sits on the lower edge, the function panel on top of
// it, and the two charts share what is left. Each step reads the Top set by the one before, so the
// order matters. When ScaleToDesign returns false, the layout is left as it is.
void AnalyseKVInductionUI::OnResize(int32_t width, int32_t height)
{
    if (!screen_kit::ScaleToDesign(*this, m_bgPanel, width, height, false))
        return;
    const int32_t b = KortivaTop(m_bgPanel) + height;
    for (VisualComponent* c : { m_itemListPanel, static_cast<VisualComponent*>(m_scrollBar1) })
        if (c)
            c->Height = std::max(0, b - c->Top);
    if (m_filterPanel)
        m_filterPanel->Top = b - m_filterPanel->Height;
    KortivaCentre(m_scrollBar0, m_filterPanel);
    const int32_t filterTop = m_filterPanel ? m_filterPanel->Top : b;
    if (m_funcPanel)
        m_funcPanel->Top = filterTop - m_funcPanel->Height;
    KortivaCentre(m_leftButtons[1], m_funcPanel);
    KortivaCentre(m_rightButtons[1], m_funcPanel);
    const int32_t funcTop = m_funcPanel ? m_funcPanel->Top : filterTop;
    const int32_t fullH = KortivaHeight(m_fullButton), xH = KortivaHeight(m_xPanel);
    if (m_chartPanel) {
        // `u` is the volume panel's height, and also that of the chart together with its x panel.
        // With the chart at 100, a separator of 20, a full button of 40, an x panel of 30 and
        // funcTop at 760, u is 300: the chart gets 270, the separator goes to 440, and the volume
        // panel runs from 460 to 760.
        const int32_t u = (funcTop - (m_chartPanel->Top + KortivaHeight(m_seperatePanel) + fullH)) / 2;
        m_chartPanel->Height = std::max(0, u - xH);
        if (m_volumePanel)
            m_volumePanel->Height = std::max(0, u);
        const int32_t m = m_chartPanel->Top + m_chartPanel->Height + xH + fullH;
        if (m_seperatePanel)
            m_seperatePanel->Top = m;
        if (m_checkPanel)
            m_checkPanel->Top = m - m_checkPanel->Height;
    }
    // Read only now, because the separator has just been moved.
    const int32_t below = KortivaTop(m_seperatePanel) + KortivaHeight(m_seperatePanel);
    for (VisualComponent* c : { m_volumePanel, static_cast<VisualComponent*>(m_funcSelectButton) })
        if (c)
            c->Top = below;
    KortivaCentre(m_funcOpenButton, m_funcSelectButton);
    if (auto* list = dynamic_cast<VCListBox*>(m_funcListBox)) {
        list->Top = KortivaTop(m_funcSelectButton) + KortivaHeight(m_funcSelectButton);
        // The list is exactly as high as its lines: five items of 30 make 150.
        list->Height = int32_t(list->Items.size()) * list->ItemHeight;
    }
    if (m_fullBasePanel)
        m_fullBasePanel->Height = std::max(0, filterTop - m_fullBasePanel->Top);
    if (m_fullChartPanel)
        m_fullChartPanel->Height = std::max(0, filterTop - m_fullChartPanel->Top - fullH - xH);
    // In the full-chart view the full button stands directly above the filter panel, otherwise
    // directly above the separator.
    const bool full = m_fullBasePanel && m_fullBasePanel->Visible;
    PlaceFullButton(full ? filterTop : KortivaTop(m_seperatePanel));
    if (m_seperatePanel1 && m_bgPanel)
        m_seperatePanel1->Height = m_bgPanel->Height;

    SelectHistoryFilter(m_filterButtons[std::clamp(filterIndex, 0, kFilters - 1)]);
    // A resize keeps the number of visible bars and changes their width: 60 bars on a chart 600
    // wide are 10 each. With no visible bars the width is 0, which avoids the division.
    barWidth = visibleBarCount > 0 ? ChartWidth() / float(visibleBarCount) : 0.0f;
    UpdateScales();
    ShowLastBarLegend();

    // The check strip: each box where the layout put it, measured.
    const int32_t checkMax =
        button_strip::MeasureBoxes(checkStrip, m_bitCheckBoxes, size_t(kLineSwitches), m_checkPanel, m_scrollBar2);
    // With nothing to scroll the target is null, so a drag does not move a strip that already
    // fits.
    CustomUI::GetScrollCtrl()->SetTarget(checkMax > 0 ? m_scrollBar2 : nullptr, false);

    // The kind strip: buttons 1 to 8 one after another, a quarter arrow apart.
    const int32_t kindMax =
        button_strip::LayOutButtons(kindStripSlots, m_funcButtons + 1, size_t(kKinds - 1),
                                    m_leftButtons[1] ? m_leftButtons[1]->Width / 4 : 0, m_scrollBar3,
                                    m_funcPanel ? m_funcPanel->Width : 0);
    // The kind strip follows a drag as the check strip does.
    KindTracker()->SetTarget(kindMax > 0 ? m_scrollBar3 : nullptr, false);
    if (m_bgPanel)
        SetClientSize(m_bgPanel->Width, m_bgPanel->Height);
}

// `bottom` is the edge on which the full button stands. The check panel takes the same top and has
// to be moved before its two arrows are centred on it.
void AnalyseKVInductionUI::PlaceFullButton(int32_t bottom)
{
    const int32_t top = bottom - KortivaHeight(m_fullButton);
    if (m_fullButton)
        m_fullButton->Top = top;
    if (m_checkPanel)
        m_checkPanel->Top = top;
    for (VCCheckBox* box : m_bitCheckBoxes)
        KortivaCentre(box, m_fullButton);
    KortivaCentre(m_scrollBar2, m_fullButton);
    KortivaCentre(m_leftButtons[0], m_checkPanel);
    KortivaCentre(m_rightButtons[0], m_checkPanel);
}

// -- strips

void AnalyseKVInductionUI::PaintKindStrip(VisualComponent* panel)
{
    strip_taps::Paint(kindStripSlots, m_scrollBar3, panel);
}

void AnalyseKVInductionUI::OnKindStripPress(int32_t x, int32_t y)
{
    KindTracker()->OnPress(x, y);
}

void AnalyseKVInductionUI::OnKindStripDrag(int32_t x, int32_t y)
{
    KindTracker()->OnDrag(x, y);
}

void AnalyseKVInductionUI::OnKindStripRelease(int32_t x, int32_t y)
{
    // The strip's slots begin at button 1, so a slot's position is not its kind number. The kind
    // is looked up from the tapped control among all the buttons. A release that yields no tapped
    // item chooses nothing.
    if (const StripItem* hit = strip_taps::TappedItem(KindTracker(), kindStripSlots, m_scrollBar3, x, y))
        ChooseKind(KortivaIndexOf(m_funcButtons, hit->control));
}

// -- line switches and kinds

void AnalyseKVInductionUI::ApplyLineSwitches()
{
    std::array<bool, kLineSwitches> on {};
    // A missing box counts as switched off.
    for (int32_t i = 0; i < kLineSwitches; ++i)
        on[size_t(i)] = m_bitCheckBoxes[i] && m_bitCheckBoxes[i]->Checked;
    // The new text is made from the old one plus the switch states, then saved at once. Without a
    // profile nothing is stored, but the redraw below still takes place.
    if (Profile* profile = Profile::Current) {
        profile->ZorvaSwitchs = kortiva::SwitchesText(profile->ZorvaSwitchs, on);
        profile->Save();
    }
    RedrawAfterSwitches();
}

void AnalyseKVInductionUI::OnKindButtonClick(VisualComponent* button)
{
    const int32_t kind = KortivaIndexOf(m_funcButtons, button);
    if (kind >= 0)
        ChooseKind(kind);
}

void AnalyseKVInductionUI::OnKindSelectClick()
{
    screen_kit::TogglePicker(m_funcOpenButton, m_funcListBox);
}

void AnalyseKVInductionUI::OnKindListChoose()
{
    if (auto* list = dynamic_cast<VCListBox*>(m_funcListBox)) {
        const int32_t row = list->RowIndex;
        // Both upper limits are needed: the item count guards the caption read below, and kKinds
        // keeps upperKind a valid kind. A row outside them changes nothing, and the list just
        // closes.
        if (row >= 0 && row < int32_t(list->Items.size()) && row < kKinds) {
            upperKind = row;
            if (m_funcSelectButton)
                m_funcSelectButton->Caption = list->Items[size_t(row)];
        }
    }
    screen_kit::ClosePicker(m_funcOpenButton, m_funcListBox);
}

// -- the bar window

float AnalyseKVInductionUI::WheelWidth(const VisualComponent* region) const
{
    // Without a region the width of the chart stands in for it.
    return region ? float(region->Width) : ChartWidth();
}

void AnalyseKVInductionUI::DropCursor()
{
    // With no bar under the cursor, the legend goes back to the last bar.
    cursorBar = nullptr;
    ShowLastBarLegend();
}

void AnalyseKVInductionUI::OnFullChartClick()
{
    const bool full = ShowFullChart();
    // OnResize ends the full base panel at the top of the filter panel, so the button lands in the
    // same place here as after a resize in this view.
    PlaceFullButton(full ? KortivaTop(m_fullBasePanel) + KortivaHeight(m_fullBasePanel) : KortivaTop(m_seperatePanel));
}

void AnalyseKVInductionUI::OnInformationClick()
{
    if (MainFrameUI* frame = MainFrameUI::Instance())
        frame->OpenInformationPage(CurrentCode());
}

// -- the signal rows

void AnalyseKVInductionUI::PaintSignalRows(VisualComponent* panel)
{
    if (!panel)
        return;
    const int32_t o = m_strategyButton && m_strategyButton->Visible ? 0 : KortivaHeight(m_strategyButton);
    const int32_t scroll = m_scrollBar1 ? m_scrollBar1->Position : 0;
    // The templates stay hidden in the layout; each row draws them moved.
    const SignalRowTemplates templates { m_triggerPanel, m_triggerLabel, m_linePanel, m_nameLabel, m_messageLabel,
                                         m_stateLabel,   m_timeLabel,    m_priceLabel, m_decLabel };
    for (const kortiva::SignalHistoryRow& row : signalRows) {
        if (!row.visible)
            continue;
        // `b` is the row's top after scrolling.
        const int32_t b = row.y - o - scroll;
        // Rows wholly outside the panel are skipped, while partly visible ones are drawn. In a
        // panel 300 high, a row of 50 is drawn for b from -49 to 299.
        if (b >= panel->Height || b + row.height <= 0)
            continue;
        // Without the date template a new date shows the plain line.
        PaintSignalRow(templates,
                       { row.newDate && m_triggerLabel, row.dateText, row.title, PackedRowColour(row.titleColour),
                         &row.timeText, row.priceText, row.changeText, PackedRowColour(row.changeColour) },
                       b);
    }
}

void AnalyseKVInductionUI::OnKindFilterClick()
{
    // The button's Down state follows the list. If the list is missing, `open` is false and the
    // button stays up.
    const bool open = m_groupListBox && !m_groupListBox->Visible;
    ShowControl(m_groupListBox, open);
    if (m_openButton)
        m_openButton->Down = open;
}

void AnalyseKVInductionUI::OnKindFilterChoose()
{
    auto* list = dynamic_cast<VCListBox*>(m_groupListBox);
    // A missing list gives -1, as if no row were chosen.
    const int32_t i = list ? list->RowIndex : -1;
    // The list closes before the row is checked, so it closes whatever was pressed.
    ShowControl(m_groupListBox, false);
    if (m_openButton)
        m_openButton->Down = false;
    // A press below the last line chooses nothing: the list only closes.
    if (i < 0 || size_t(i) >= kindEntries.size() || size_t(i) >= list->Items.size())
        return;
    if (m_strategyButton)
        m_strategyButton->Caption = list->Items[size_t(i)];
    // Compared with the entry's name and not with the caption, since the caption also carries the
    // family prefix. The layout then runs again because a different set of rows is visible.
    for (kortiva::SignalHistoryRow& row : signalRows)
        row.visible = row.title == kindEntries[size_t(i)].name;
    LayoutSignalHistory();
}
