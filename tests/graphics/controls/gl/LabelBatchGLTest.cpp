#include "ControlsGLFixture.h"
#include "graphics/controls/VCLabel.h"

using LabelBatchGLTest = ControlsGLFixture;

TEST_F(LabelBatchGLTest, TwoLabelsOfOneFontDrawInOneCall)
{
    // A panel with two labels: each is drawn under its own rectangle as the
    // clip, and both captions come from the one font's atlas page.
    VisualComponent panel;
    panel.Width = 256;
    panel.Height = 256;
    for (int i = 0; i < 2; ++i) {
        auto* label = new VCLabel;
        label->Left = 10;
        label->Top = 10 + 40 * i;
        label->Width = 200;
        label->Height = 30;
        label->Caption = i ? "Volume" : "Price";
        panel.AddChild(label);
    }
    panel.Update();
    display->Clear(Black);
    display->Flush();
    const int64_t before = display->DrawCalls();
    panel.Draw();
    display->SetClipRect(nullptr);
    display->Flush();
    EXPECT_EQ(display->DrawCalls() - before, 1);
    // Both captions are on screen.
    auto lit = [&](int top) {
        int count = 0;
        for (int y = top; y < top + 30; ++y)
            for (int x = 10; x < 210; ++x)
                count += Pixel(x, y) != Black;
        return count;
    };
    EXPECT_GT(lit(10), 20);
    EXPECT_GT(lit(50), 20);
}
