#pragma once

#include "graphics/controls/TextLines.h"
#include "graphics/controls/VCAttachedScrollBar.h"
#include "graphics/controls/VCBitPanel.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class HTMLDocument;
struct HTMLItem;
class VCHTMLViewer;

// The viewer's scroll bars: children of the viewer placed just outside one
// of its edges, shown while there is something to scroll (AutoScroll) or
// always (ScrollType).
class VCHTMLVScrollBar : public VCAttachedScrollBar {
public:
    enum ParentAlignment : int32_t { PA_RIGHT = 0, PA_LEFT = 1, PA_NONE = 2 };
    explicit VCHTMLVScrollBar(VCHTMLViewer* viewer);
    ~VCHTMLVScrollBar() override = default;

    void Update() override;

    static VCEnumValue ParentAlignments(int32_t index);

    VCHTMLViewer* Viewer; // the owner
};

class VCHTMLHScrollBar : public VCAttachedScrollBar {
public:
    enum ParentAlignment : int32_t { PA_BOTTOM = 0, PA_TOP = 1, PA_NONE = 2 };
    explicit VCHTMLHScrollBar(VCHTMLViewer* viewer);
    ~VCHTMLHScrollBar() override = default;

    void Update() override;

    static VCEnumValue ParentAlignments(int32_t index);

    VCHTMLViewer* Viewer; // the owner
};

// Shows an HTMLDocument: lays its Document markup out at its own width,
// draws the visible items at the scroll offsets, highlights the link under
// the pointer and reports link presses (on the press) and hovering.
class VCHTMLViewer : public VCBitPanel {
    struct LayoutInputs;

public:
    enum ScrollTypes : int32_t { SCROLL_NONE = 0, SCROLL_VERTICAL = 1, SCROLL_HORIZONTAL = 2, SCROLL_BOTH = 3 };

    VCHTMLViewer();
    ~VCHTMLViewer() override;

    void LoadProperties(const VCPropertyBag& bag, const std::string& prefix) override;
    void SaveProperties(VCPropertyBag& bag, const std::string& prefix) override;
    void Update() override;
    void Draw() override;
    void MouseMove(int32_t x, int32_t y) override;
    void MouseDown(int32_t button, int32_t x, int32_t y) override;
    void MouseWheel(int32_t delta) override;

    // Re-lays the Document lines into the shown document.
    void UpdateDocument(bool append, int32_t maxLines);
    // Shows another document (or the same again). The viewer never deletes a
    // document it did not make; the caller keeps it alive while shown.
    void SetDocument(HTMLDocument* document, bool keepStyle);
    HTMLDocument* GetDocument() const { return m_shown; }
    HTMLDocument* OwnDocument() const { return m_own.get(); }

    // Shows another document for one drawing while it lives: a template
    // viewer drawn once per legend or row. Neither showing it nor going back
    // marks a redraw, and on leaving the viewer shows, is laid out and
    // scrolls as it did before. Frame thread, in a paint or out of one.
    class ShownForDrawing {
    public:
        ShownForDrawing(VCHTMLViewer& viewer, HTMLDocument* document);
        ~ShownForDrawing();
        ShownForDrawing(const ShownForDrawing&) = delete;
        ShownForDrawing& operator=(const ShownForDrawing&) = delete;

    private:
        VCHTMLViewer& m_viewer;
        HTMLDocument* m_shown;
        std::vector<HTMLItem*> m_items;
        std::vector<std::unique_ptr<VisualComponent>> m_formControls;
        std::unique_ptr<LayoutInputs> m_laidOut;
        std::string m_hotLink;
        int32_t m_contentWidth, m_contentHeight, m_laidOutWidth, m_laidOutHeight;
        int32_t m_vMin, m_vMax, m_hMin, m_hMax;
    };
    // Draws `document` through this viewer shifted by dx, dy, as ShownForDrawing.
    void DrawDocumentAt(HTMLDocument* document, int32_t dx, int32_t dy);
    // x, y relative to the viewer; null when nothing (with a link) is there.
    HTMLItem* ItemAt(int32_t x, int32_t y, bool linksOnly);
    int32_t LineTop(int32_t n) const;
    int32_t LineAt(int32_t offset) const;
    void UpdateScrollRanges();
    void DrawDocument();
    // -1 without a document.
    int32_t LineCount() const;
    int32_t HorizontalOffset() const;
    int32_t VerticalOffset() const;
    void CallLinkClick(const char* text);
    void CallLinkHover(const char* text);
    // Form controls wrap their events in these: a handler that shows new
    // markup drops the controls, and those dropped meanwhile live on until
    // the outermost event is over.
    void BeginFormEvent() { ++m_formEventDepth; }
    void EndFormEvent();

    static VCEnumValue ScrollTypeNames(int32_t index);
    static void RegisterClass();

    TextLines Document;
    VCFontStyle Font;
    VCColor LinkColor { 0, 0, 1, 1 };
    VCColor ALinkColor { 0.5f, 0, 0.5f, 1 };
    VCColor HotSpotColor { 1, 1, 0.5f, 0.5f };
    bool LinkUnderline { true };
    bool AutoScroll { true };
    bool ScrollByLine { true };
    int32_t ScrollType { SCROLL_NONE };
    int32_t ClientMargin { 4 };
    int32_t ContentWidth { 0 };
    int32_t ContentHeight { 0 };
    int32_t LineSpacing { 0 };
    VCHTMLVScrollBar* VScrollBar; // owned as children
    VCHTMLHScrollBar* HScrollBar;
    std::vector<HTMLItem*> Items;
    std::vector<std::unique_ptr<VisualComponent>> FormControls;
    int32_t LaidOutWidth { 0 };
    int32_t LaidOutHeight { 0 };
    std::string HotLink;

private:
    // What the shown document was last laid out from: laying the same out
    // again would change nothing on screen.
    struct LayoutInputs {
        std::string markup;
        std::string face;
        std::string background;
        int32_t width { 0 };
        int32_t size { 0 };
        int32_t pageHeight { 0 };
        int32_t lineSpacing { 0 };
        int32_t maxLines { 0 };
        uint32_t textColor { 0 };
        uint32_t linkColor { 0 };
        uint32_t aLinkColor { 0 };
        uint32_t backgroundColor { 0 };
        bool operator==(const LayoutInputs& other) const;
    };

    void RebuildFormControls();
    void DropFormControls();

    std::unique_ptr<HTMLDocument> m_own;
    HTMLDocument* m_shown { nullptr }; // m_own or a screen's prepared document
    int32_t m_formEventDepth { 0 };
    std::unique_ptr<LayoutInputs> m_laidOut; // null: the next layout runs
    std::vector<std::unique_ptr<VisualComponent>> m_retiredControls;
    // DrawDocument's styles, kept so that their face names keep their room.
    VCFontStyle m_savedFont;
    VCFontStyle m_itemFont;
};
