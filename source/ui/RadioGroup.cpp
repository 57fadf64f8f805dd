#include "ui/RadioGroup.h"

#include "graphics/controls/VCButton.h"

int32_t PressRadioButton(VCButton* const* buttons, int32_t count, const VisualComponent* pressed)
{
    int32_t index = -1;
    for (int32_t i = 0; i < count; ++i)
        if (buttons[i] && buttons[i] == pressed)
            index = i;
    if (index < 0)
        return -1;
    for (int32_t i = 0; i < count; ++i)
        if (buttons[i])
            buttons[i]->Down = i == index;
    return index;
}
