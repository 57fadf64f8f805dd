#pragma once

#include "graphics/html/HTMLDocument.h"
#include "graphics/html/VCHTMLViewer.h"

#include <string>

namespace screen_kit {

// A legend kept in a document of its own: `viewer` lays `line` out into
// `document`, then gets its own document back. Nothing without either.
inline void LayLegendLine(VCHTMLViewer* viewer, HTMLDocument* document, const std::string& line)
{
    if (!viewer || !document)
        return;
    viewer->SetDocument(document, true);
    viewer->Document = { line };
    viewer->UpdateDocument(false, 0);
    viewer->SetDocument(viewer->OwnDocument(), true);
}

} // namespace screen_kit
