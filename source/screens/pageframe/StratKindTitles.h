#pragma once

#include "graphics/html/HTMLDocument.h"
#include "graphics/html/VCHTMLViewer.h"

#include <cstdint>

namespace screen_kit {

// The indicator panels' titles: `viewer` lays the bold title `titleOf(k)` of
// each kind k below `kinds` out into the kind's own document `documentOf(k)`
// (null: the kind has none, and its title is not made), then gets back the
// document it showed. The panels draw those documents through the viewer.
template<typename DocumentOf, typename TitleOf>
void LayKindTitles(VCHTMLViewer& viewer, int32_t kinds, DocumentOf documentOf, TitleOf titleOf)
{
    HTMLDocument* shown = viewer.GetDocument();
    for (int32_t k = 0; k < kinds; ++k) {
        HTMLDocument* doc = documentOf(k);
        if (!doc)
            continue;
        viewer.SetDocument(doc, true);
        viewer.Document = { "<b>", titleOf(k), "</b>" };
        viewer.UpdateDocument(false, 0);
    }
    viewer.SetDocument(shown, true);
}

} // namespace screen_kit
