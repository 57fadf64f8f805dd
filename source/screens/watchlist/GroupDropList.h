#pragma once

#include <functional>

class VCButton;
class VCListBox;

// Opens a page's drop-down group list or closes it again, with the button
// that opens it shown pressed while the list shows. `beforeOpen` (when set)
// runs just before the list shows, to fit it first. The list is brought to
// the front so that it drops over the page's other screens. Nothing happens
// without a list. Main thread only.
void ToggleGroupDropList(VCListBox* list, VCButton* opener, const std::function<void()>& beforeOpen = nullptr);
