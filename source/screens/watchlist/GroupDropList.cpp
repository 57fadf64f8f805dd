/*
 * Switches the list between hidden and shown, then sets the button from the list's resulting
 * state, so the two cannot drift apart.
 */
#include "screens/watchlist/GroupDropList.h"

#include "graphics/controls/VCButton.h"
#include "graphics/controls/VCListBox.h"

void ToggleGroupDropList(VCListBox* list, VCButton* opener, const std::function<void()>& beforeOpen)
{
    if (!list)
        return;
    if (list->Visible) {
        list->Hide();
    } else {
        if (beforeOpen)
            beforeOpen();
        list->Show();
        list->BringToFront();
    }
    if (opener)
        opener->Down = list->Visible;
}
