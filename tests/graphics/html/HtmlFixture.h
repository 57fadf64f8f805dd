#pragma once

#include "graphics/controls/RecordingDisplay.h"
#include "graphics/html/HTMLDocument.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// A document measured by the test font (size 12: 7 pixels a byte, 12 high),
// parsed on demand.
struct HtmlFixture : ::testing::Test {
    HTMLDocument& Parse(const std::string& markup, int32_t width = 800, int32_t maxLines = 0)
    {
        doc.Width = width;
        doc.Parse(markup, maxLines);
        return doc;
    }

    // Texts of the text runs, line by line ("|" between lines).
    std::string Runs()
    {
        std::string out;
        for (size_t l = 0; l < doc.Lines.size(); ++l) {
            if (l > 0)
                out += "|";
            for (const HTMLItem& item : doc.Lines[l]->Items)
                if (item.Kind == HTML_ITEM_TEXT)
                    out += item.Text;
        }
        return out;
    }

    // The text runs in document order.
    std::vector<HTMLItem*> TextItems()
    {
        std::vector<HTMLItem*> out;
        for (HTMLItem* item : doc.GetItems())
            if (item->Kind == HTML_ITEM_TEXT && !item->Text.empty())
                out.push_back(item);
        return out;
    }

    ScopedRecordingDisplay display;
    HTMLDocument doc;
};
