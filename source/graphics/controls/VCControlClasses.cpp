/*
 * Fills the factory's table by having the listed classes register their makers; VCControlFactory
 * triggers it on first use, before it looks up or stores a maker.
 */
#include "graphics/controls/VCBitPanel.h"
#include "graphics/controls/VCButton.h"
#include "graphics/controls/VCCheckBox.h"
#include "graphics/controls/VCControlFactory.h"
#include "graphics/controls/VCEditWithHyperLink.h"
#include "graphics/controls/VCLabel.h"
#include "graphics/controls/VCListBox.h"
#include "graphics/controls/VCMemo.h"
#include "graphics/controls/VCPanel.h"
#include "graphics/controls/VCPopupMenu.h"
#include "graphics/controls/VCRichEdit.h"
#include "graphics/controls/VCScrollBar.h"

// One line per control class of the toolkit.
void RegisterControlClasses()
{
    // Register replaces an earlier maker, so order matters only between classes sharing an id.
    VCPanel::RegisterClass();
    VCBitPanel::RegisterClass();
    VCLabel::RegisterClass();
    VCBitLabel::RegisterClass();
    VCButton::RegisterClass();
    VCBitButton::RegisterClass();
    VCCheckBox::RegisterClass();
    VCBitCheckBox::RegisterClass();
    VCScrollBar::RegisterClass();
    VCTrackBar::RegisterClass();
    VCListBox::RegisterClass();
    VCMemo::RegisterClass();
    VCPopupMenu::RegisterClass();
    VCEditWithHyperLink::RegisterClass();
    VCRichEdit::RegisterClass();
}
