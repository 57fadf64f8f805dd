/*
 * Gives edit control tests a desktop, a display that records and a clipboard, with helpers that
 * place a control and feed it keys. The keys go straight to the control's KeyDown and KeyUp, not
 * through the desktop.
 */
#pragma once

#include "MemoryClipboard.h"
#include "RecordingDisplay.h"
#include "graphics/controls/KeyCodes.h"
#include "graphics/controls/VCDesktop.h"
#include "graphics/controls/VCEdit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// The test font at size 10: every byte 6 pixels wide, 10 high.
struct EditFixture : ::testing::Test {
    template<typename T>
    T* Attach(T* control, int32_t width = 120)
    {
        control->Left = 10;
        control->Top = 10;
        control->Width = width;
        control->Height = 14;
        control->Font.FontSize = 10;
        desktop.AddPanel(control);
        return control;
    }
    static void Press(VisualComponent* c, std::initializer_list<int32_t> keys)
    {
        for (int32_t k : keys) {
            c->KeyDown(k);
            c->KeyUp(k);
        }
    }
    static void Ctrl(VisualComponent* c, int32_t key)
    {
        c->KeyDown(VKey::Control);
        c->KeyDown(key);
        c->KeyUp(key);
        c->KeyUp(VKey::Control);
    }
    // Order matters: display is bound to a member of scoped, so scoped has to be constructed
    // first.
    ScopedRecordingDisplay scoped;
    RecordingDisplay& display { scoped.display };
    VCDesktop desktop;
    MemoryClipboard clipboard;
};
