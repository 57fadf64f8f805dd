#pragma once

#include "DialogFixture.h"

#include "ui/UIMessage.h"

#include <cstdint>
#include <map>

// An owner screen that counts the messages its manager gets, by id.
class Listener : public OwnerScreen {
public:
    void OnMessage(UIMessage& message, bool& handled) override
    {
        ++counts[message.id];
        OwnerScreen::OnMessage(message, handled);
    }
    std::map<int32_t, int> counts;
};
