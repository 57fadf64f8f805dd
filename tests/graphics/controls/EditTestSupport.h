#pragma once

#include "RecordingDisplay.h"
#include "engine/TextClipboard.h"
#include "graphics/controls/VCDesktop.h"
#include "graphics/controls/VCEdit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// Windows virtual-key codes the edits take.
enum EditKeyCode : int32_t {
    KeyBack = 8,
    KeyReturn = 13,
    KeyShift = 16,
    KeyCtrl = 17,
    KeyEnd = 35,
    KeyHome = 36,
    KeyLeft = 37,
    KeyUp = 38,
    KeyRight = 39,
    KeyDown = 40,
    KeyDelete = 46,
    KeyC = 67,
    KeyV = 86,
    KeyX = 88,
};

// A clipboard in memory, standing in for the shell's.
class MemoryClipboard : public TextClipboard {
public:
    bool GetText(std::string& out) override
    {
        if (!has)
            return false;
        out = text;
        return true;
    }
    bool SetText(const char* value) override
    {
        text = value;
        has = true;
        return true;
    }
    void Put(const std::string& value)
    {
        text = value;
        has = true;
    }

    std::string text;
    bool has { false };
};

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
        c->KeyDown(KeyCtrl);
        c->KeyDown(key);
        c->KeyUp(key);
        c->KeyUp(KeyCtrl);
    }
    ScopedRecordingDisplay scoped;
    RecordingDisplay& display { scoped.display };
    VCDesktop desktop;
    MemoryClipboard clipboard;
};
