#pragma once

#include "graphics/controls/TextLines.h"
#include "graphics/html/HTMLItem.h"
#include "graphics/html/HTMLLine.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class HFont;
class HList;
class HStatus;

// A parsed, laid-out piece of markup: lines of positioned items and the
// document-wide settings the markup may change. Main thread only.
class HTMLDocument {
public:
    HTMLDocument();
    HTMLDocument(const HTMLDocument&) = delete;
    HTMLDocument& operator=(const HTMLDocument&) = delete;
    ~HTMLDocument();

    // Parses UTF-8 markup into new lines (always starting a line of its
    // own); maxLines <= 0: no limit. Elements left open keep styling later
    // text until ClearStyleStack.
    void Parse(const std::string& text, int32_t maxLines);
    // Tag text is what lies between the angle brackets.
    void StartTag(const std::string& tag);
    void EndTag(const std::string& tag);

    void ClearStyleStack();
    void ClearLines();
    // Every item, line by line; valid until the lines change.
    std::vector<HTMLItem*> GetItems();
    // The same into `items` (emptied first; its room is kept).
    void GetItems(std::vector<HTMLItem*>& items);

    // Line filling and positioning.
    void PlaceItem(const HTMLItem& item);
    void NewLine(int32_t height, bool blank);
    void CloseLine(bool force);
    void Arrange(bool rewrap);

    bool RemoveLine(int32_t index);
    void SetLastLineAlignment(int32_t alignment);
    void SetLastLineVerticalAlignment(int32_t alignment);
    // The runs' texts joined line by line; each closed line ends an entry.
    TextLines CollectText() const;
    HTMLLine* LastLine() { return Lines.empty() ? nullptr : Lines.back().get(); }
    // The size of "W" in the document's face and size, style 0.
    void MeasureW(int32_t& width, int32_t& height) const;
    // Styles a run: the base font, then the open elements outermost first.
    void StyleRun(HTMLItem& run);
    // What a viewer scrolls over sideways. After Arrange: the right edge of
    // the widest line when every line is left-aligned and something has width,
    // else Width, which aligned lines span. Width until the first Arrange.
    int32_t GetContentWidth() const { return m_contentWidth < 0 ? Width : m_contentWidth; }

    // The layout limit: lines wrap at it and align inside it. Only its owner
    // changes it; laying out never does, so the document can be parsed again.
    int32_t Width { 800 };
    int32_t Height { 0 };
    uint32_t BackgroundColor { 0x00FFFFFF };
    uint32_t LinkColor { 0x00FF0000 };
    uint32_t ALinkColor { 0x000000BB };
    uint32_t VLinkColor { 0x00008000 };
    std::string Title;
    std::string Background;
    std::string Face;
    int32_t Size { 12 };
    uint32_t TextColor { 0 };
    int32_t PageHeight { 0 };
    int32_t LineSpacing { 0 };
    bool LayoutOn { false };
    std::vector<std::unique_ptr<HTMLLine>> Lines;
    std::vector<std::unique_ptr<HStatus>> StyleStack; // outermost first
    std::vector<std::unique_ptr<HStatus>> Handlers; // the prototypes, in dispatch order
    std::string FormAction;
    std::string CurrentLink;
    HList* CurrentList { nullptr }; // not owned
    std::unique_ptr<HFont> BaseFont; // only while Parse runs

private:
    int32_t m_contentWidth { -1 }; // -1 until Arrange
};
