/*
 * Checks how text clipboards register themselves and what the base class answers, using an
 * in-memory clipboard. Constructing one makes it the global clipboard, and destroying it clears
 * the global pointer only if it still points there.
 */
#include "engine/text/TextClipboard.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

class MemoryClipboard : public TextClipboard {
public:
    bool GetText(std::string& out) override
    {
        if (!m_has)
            return false;
        out = m_text;
        return true;
    }
    bool SetText(const char* text) override
    {
        m_text = text;
        m_has = true;
        return true;
    }

private:
    std::string m_text;
    // Kept apart from the text so that a clipboard never written to can be told from one holding
    // an empty text.
    bool m_has = false;
};

TEST(TextClipboard, GlobalFollowsTheNewestAndClearsOnlyForItself)
{
    // Holds only while no other clipboard object is alive.
    EXPECT_EQ(GetTextClipboard(), nullptr);
    auto first = std::make_unique<MemoryClipboard>();
    EXPECT_EQ(GetTextClipboard(), first.get());
    EXPECT_EQ(first->menuHook, nullptr);
    {
        MemoryClipboard second;
        EXPECT_EQ(GetTextClipboard(), &second);
        first.reset(); // not the global one: leaves it alone
        EXPECT_EQ(GetTextClipboard(), &second);
    }
    EXPECT_EQ(GetTextClipboard(), nullptr);
}

TEST(TextClipboard, TextAndNoPictures)
{
    MemoryClipboard clipboard;
    std::string text = "kept";
    EXPECT_FALSE(clipboard.GetText(text));
    EXPECT_EQ(text, "kept");
    EXPECT_TRUE(clipboard.SetText("台積電 2330"));
    EXPECT_TRUE(clipboard.GetText(text));
    EXPECT_EQ(text, "台積電 2330");
    std::string path = "unchanged";
    // Pictures are not overridden here, so the base class refuses them and leaves the path alone.
    EXPECT_FALSE(clipboard.GetImage(path));
    EXPECT_EQ(path, "unchanged");
    EXPECT_FALSE(clipboard.SetImage("/tmp/x.png"));
}

} // namespace
