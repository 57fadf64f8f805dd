/*
 * Declares the handlers that turn tags into styling and layout, one class per kind of element, all
 * behind one abstract base. The document offers a start tag to its prototypes through Parse; Clone
 * then carries the prototype's fields onto the style stack, where ApplyToStyle works on each run.
 * The same Parse later recognises the end tag on the stacked copy, and destroying that copy ends
 * the element. Handlers reach the document through a plain pointer, so they must not outlive it.
 */
#pragma once

#include "graphics/html/HTMLLine.h"

#include <cstdint>
#include <memory>
#include <string>

class HTMLDocument;
struct HTMLItem;

// The tag handlers. The document keeps one prototype of each; a start tag
// goes to the first that accepts it, and a handler whose element has content
// leaves a copy on the document's style stack that styles every run placed
// while the element is open.
class HStatus {
public:
    // The document's constructor passes itself here while its list of handlers is only partly
    // filled, so nothing built through this constructor can count on the other prototypes being
    // there.
    explicit HStatus(HTMLDocument* document) : Document(document) { }
    // Copying exists for Clone; the copy shares the document pointer with its prototype.
    HStatus(const HStatus&) = default;
    HStatus& operator=(const HStatus&) = delete;
    virtual ~HStatus() = default;

    // True when the tag names this handler's element (start or end); then
    // the start or end action has been performed.
    virtual bool Parse(const std::string& tag) = 0;
    // Has to build the most derived type. A class that inherited another handler's Clone would be
    // sliced on the stack and lose its own fields and its ApplyToStyle.
    virtual std::unique_ptr<HStatus> Clone() const = 0;
    // Called for each run while the copy is on the stack, outermost element first, so an inner
    // element can override what an outer one has set.
    virtual void ApplyToStyle(HTMLItem& item);
    // False keeps StartTag from stacking a copy. With no end tag to remove it, such a copy would
    // go on styling text until ClearStyleStack.
    virtual bool HasEndTag() const { return true; }

    HTMLDocument* Document; // not owned
};

// Also serves as the base font: HTMLDocument::Parse builds one from the document's face, size and
// colour, and StyleRun applies it ahead of the stack.
class HFont : public HStatus {
public:
    enum SizeMode : int32_t { SIZE_SET = 0, SIZE_INCREASE = 1, SIZE_DECREASE = 2 };
    explicit HFont(HTMLDocument* document) : HStatus(document) { }
    HFont(HTMLDocument* document, std::string face, int32_t size, int32_t color);
    bool Parse(const std::string& tag) override;
    std::unique_ptr<HStatus> Clone() const override { return std::make_unique<HFont>(*this); }
    void ApplyToStyle(HTMLItem& item) override;

    std::string Face;
    int32_t Size { 0 };
    // HTMLParseColor returns -1 for text it cannot read, and the colours it does read are not
    // negative, so -1 cannot collide with one of them.
    int32_t Color { -1 };
    int32_t Mode { SIZE_SET };
};

class HLink : public HStatus {
public:
    using HStatus::HStatus;
    HLink(const HLink&) = default;
    // Runs for the prototype as well as for stacked copies, and for the prototype that is while
    // the document is being destroyed.
    ~HLink() override;
    bool Parse(const std::string& tag) override;
    std::unique_ptr<HStatus> Clone() const override { return std::make_unique<HLink>(*this); }
    void ApplyToStyle(HTMLItem& item) override;
};

class HLinefeed : public HStatus {
public:
    using HStatus::HStatus;
    bool Parse(const std::string& tag) override;
    std::unique_ptr<HStatus> Clone() const override { return std::make_unique<HLinefeed>(*this); }
    // The element takes effect in Parse alone; since no copy reaches the stack, StyleRun does not
    // call this class.
    bool HasEndTag() const override { return false; }
};

class HBold : public HStatus {
public:
    using HStatus::HStatus;
    bool Parse(const std::string& tag) override;
    std::unique_ptr<HStatus> Clone() const override { return std::make_unique<HBold>(*this); }
    void ApplyToStyle(HTMLItem& item) override;
};

class HItalic : public HStatus {
public:
    using HStatus::HStatus;
    bool Parse(const std::string& tag) override;
    std::unique_ptr<HStatus> Clone() const override { return std::make_unique<HItalic>(*this); }
    void ApplyToStyle(HTMLItem& item) override;
};

class HCenter : public HStatus {
public:
    using HStatus::HStatus;
    bool Parse(const std::string& tag) override;
    std::unique_ptr<HStatus> Clone() const override { return std::make_unique<HCenter>(*this); }
    void ApplyToStyle(HTMLItem& item) override;
};

class HHeadline : public HStatus {
public:
    using HStatus::HStatus;
    bool Parse(const std::string& tag) override;
    std::unique_ptr<HStatus> Clone() const override { return std::make_unique<HHeadline>(*this); }
    void ApplyToStyle(HTMLItem& item) override;

    // Clone copies these values, so a later start tag that changes the prototype leaves headings
    // that are already open as they were.
    int32_t HeadingSize { 0 };
    int32_t Margin { 0 };
};

class HPage : public HStatus {
public:
    using HStatus::HStatus;
    bool Parse(const std::string& tag) override;
    std::unique_ptr<HStatus> Clone() const override { return std::make_unique<HPage>(*this); }
    void ApplyToStyle(HTMLItem& item) override;

    // One of HTMLLine's horizontal ALIGN_ values; the field of the same name in HImage holds a
    // vertical VALIGN_ one.
    int32_t Alignment { HTMLLine::ALIGN_LEFT };
};

class HSpan : public HStatus {
public:
    using HStatus::HStatus;
    bool Parse(const std::string& tag) override;
    std::unique_ptr<HStatus> Clone() const override { return std::make_unique<HSpan>(*this); }
    void ApplyToStyle(HTMLItem& item) override;

    std::string Face;
    int32_t Size { 0 };
    int32_t Color { -1 };
    int32_t LineHeight { 0 };
    std::string FontStyle;
    std::string TextDecoration;
};

// The document refers to a list through CurrentList without owning it, so that pointer must not be
// left on a copy that has been destroyed.
class HList : public HStatus {
public:
    using HStatus::HStatus;
    HList(const HList&) = default;
    ~HList() override;
    bool Parse(const std::string& tag) override;
    std::unique_ptr<HStatus> Clone() const override { return std::make_unique<HList>(*this); }
    void ApplyToStyle(HTMLItem& item) override;

    int32_t MarkerType { 0 };
    // Starts at 1, the lowest number HTMLRomanNumeral can write.
    int32_t Counter { 1 };
    bool Ordered { false };
};

// Keeps the default HasEndTag, so a copy stays on the stack up to the end tag even though the
// class adds no styling of its own.
class HListItem : public HStatus {
public:
    using HStatus::HStatus;
    bool Parse(const std::string& tag) override;
    std::unique_ptr<HStatus> Clone() const override { return std::make_unique<HListItem>(*this); }
};

class HImage : public HStatus {
public:
    using HStatus::HStatus;
    bool Parse(const std::string& tag) override;
    std::unique_ptr<HStatus> Clone() const override { return std::make_unique<HImage>(*this); }
    bool HasEndTag() const override { return false; }

    int32_t Alignment { HTMLLine::VALIGN_TOP }; // kept from one img tag to the next
};

class HInput : public HStatus {
public:
    using HStatus::HStatus;
    bool Parse(const std::string& tag) override;
    std::unique_ptr<HStatus> Clone() const override { return std::make_unique<HInput>(*this); }
    bool HasEndTag() const override { return false; }
};

class HTextArea : public HStatus {
public:
    using HStatus::HStatus;
    // Written out, not defaulted, because a stacked copy must differ from its prototype in
    // m_isCopy.
    HTextArea(const HTextArea& other);
    // EndTag and ClearStyleStack take the copy off the stack before destroying it, so an item
    // placed from here is handled with this element already closed.
    ~HTextArea() override;
    bool Parse(const std::string& tag) override;
    std::unique_ptr<HStatus> Clone() const override { return std::make_unique<HTextArea>(*this); }
    void ApplyToStyle(HTMLItem& item) override;

    std::string Name;
    std::string Content;
    int32_t Columns { 0 };
    int32_t Rows { 0 };

private:
    // Only a copy on the style stack places its item when it goes.
    bool m_isCopy { false };
};

class HPageFill : public HStatus {
public:
    using HStatus::HStatus;
    bool Parse(const std::string& tag) override;
    std::unique_ptr<HStatus> Clone() const override { return std::make_unique<HPageFill>(*this); }
    bool HasEndTag() const override { return false; }
};

class HBody : public HStatus {
public:
    using HStatus::HStatus;
    bool Parse(const std::string& tag) override;
    std::unique_ptr<HStatus> Clone() const override { return std::make_unique<HBody>(*this); }
    void ApplyToStyle(HTMLItem& item) override;

    // The colours start at -1 and not at 0, because 0 is black and could not be told from a colour
    // that was not given.
    int32_t BackgroundColor { -1 };
    int32_t LinkColor { -1 };
    int32_t ALinkColor { -1 };
    int32_t VLinkColor { -1 };
    int32_t TextColor { -1 };
    std::string Background;
};

class HHtmlTag : public HStatus {
public:
    using HStatus::HStatus;
    bool Parse(const std::string& tag) override;
    std::unique_ptr<HStatus> Clone() const override { return std::make_unique<HHtmlTag>(*this); }
};

class HHeader : public HStatus {
public:
    using HStatus::HStatus;
    bool Parse(const std::string& tag) override;
    std::unique_ptr<HStatus> Clone() const override { return std::make_unique<HHeader>(*this); }
    void ApplyToStyle(HTMLItem& item) override;
};

class HTitle : public HStatus {
public:
    using HStatus::HStatus;
    bool Parse(const std::string& tag) override;
    std::unique_ptr<HStatus> Clone() const override { return std::make_unique<HTitle>(*this); }
    // StyleRun is called even while LayoutOn is false, so this still sees text that is not placed
    // on a line.
    void ApplyToStyle(HTMLItem& item) override;
};
