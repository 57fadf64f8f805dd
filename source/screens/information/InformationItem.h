#pragma once

#include "datacenter/GameCenter.h"
#include "datacenter/records/InformationRecords.h"
#include "engine/core/RefCountable.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class HTMLDocument;
class HTTPRequest;
class VCBitmap;
class VCHTMLViewer;
class VisualComponent;
class VCLabel;
class VCListBox;

// The information reader's article rules, free of any screen.
namespace information_article {

// The article text as our HTML view may show it: only the tags the view
// draws are kept (bold, italic, fonts, headings, lists, line breaks);
// pictures keep only an http or https "src" (escaped) and their numeric
// size; links, forms, page settings and every other tag are dropped with
// their attributes, keeping the text between them. A '<' that opens no
// tag is shown as text. Every "\r\n" becomes "<br>" first.
std::string CleanMarkup(const std::string& content);

// The page that plays an article's video link: the video-page service at
// `base` with the HLS player for a ".m3u8" link, else the plain player; the
// link is passed as a percent-encoded query value.
std::string VideoPageAddress(const std::string& base, const std::string& link);

// A bitmap `bw` x `bh` shown at window scale `scale` within `room` pixels:
// scaled, then fitted to the room keeping its proportion (height rounded).
void DisplaySize(int32_t bw, int32_t bh, float scale, int32_t room, int32_t& w, int32_t& h);

// The window's web view laid over `grid`; nothing without one.
void PlaceWebView(VisualComponent* grid);
// Shows a web address in the window's web view over `grid`, with the hook
// that sends PDF files to the browser. False when there is no web view or
// it could not show the page: the caller falls back to the browser.
bool ShowInWebView(VisualComponent* grid, const std::string& url);
// The page the web view showed ended because the view died.
bool WebViewDied();

// The templates an article list draws its rows with.
struct RowTemplates {
    VCListBox* header { nullptr }; // its first two column widths: date and title
    VCLabel* label { nullptr };
    VisualComponent* more { nullptr };
    VisualComponent* rule { nullptr };
};
// Draws one row `top` pixels below the top of `panel`: the "more" button,
// or the date and the title (white; blue for the open article) over the rule.
void PaintRow(const RowTemplates& templates, VisualComponent* panel, int32_t top, bool moreRow, bool open,
              const std::string& date, const std::string& title);

} // namespace information_article

// A stock named by an article, as a link in the reader's band: its place
// relative to the reader's top-left before scrolling.
struct InformationStockLink {
    int32_t x { 0 };
    int32_t width { 0 };
    int32_t y { 0 };
    int32_t height { 0 };
    std::string caption; // code, one blank, name
    std::string code;
};

// A picture named inside an article's text and its download.
struct InformationPicture {
    std::string url;
    VCBitmap* bitmap { nullptr }; // the bitmap cache's
    RefPtr<HTTPRequest> request;
};

// One row of the information list and what the reader needs to show it:
// built from an article of the data center, or from nothing for the "more"
// row. Owned by its screen. Main thread only.
class InformationItem {
public:
    static constexpr size_t kPictures = GameCenter::InformationView::kImageCount;

    // Null `article`: the "more" row of `page`.
    explicit InformationItem(GameCenter::InformationView* article, int32_t page = 0);
    ~InformationItem();
    InformationItem(const InformationItem&) = delete;
    InformationItem& operator=(const InformationItem&) = delete;

    bool IsMoreRow() const { return !article; }
    // Starts or completes the downloads of the article's pictures (text
    // pictures only once built, the six pictures, the video thumbnail) and
    // lays the text out again when a text picture arrived. True when
    // anything new arrived. `viewer` lends its width and margin.
    bool LoadImages(VCHTMLViewer* viewer);
    // Drops the GPU copies of this item's pictures only; they are uploaded
    // again when drawn.
    void ReleaseTextures();
    // Total height of text, thumbnail (`videoHeight` when there is a video)
    // and the pictures that arrived.
    int32_t ContentHeight(int32_t videoHeight) const;

    int32_t y { 0 };
    int32_t height { 0 };
    std::string id;
    std::string content;
    std::string title;
    std::string date;
    int32_t page { 0 };
    std::string videoLink;
    std::string originalLink;
    std::string stocks;
    bool hasVideo { false };
    std::vector<InformationStockLink> stockLinks;
    int32_t bandHeight { 0 };
    int32_t textHeight { 0 };
    int32_t totalHeight { 0 };
    std::unique_ptr<HTMLDocument> document;
    bool built { false };
    bool open { false };
    std::array<VCBitmap*, kPictures> pictures {};
    std::array<int32_t, kPictures> pictureWidths {};
    std::array<int32_t, kPictures> pictureHeights {};
    std::array<RefPtr<HTTPRequest>, kPictures> pictureRequests;
    VCBitmap* thumbnail { nullptr };
    RefPtr<HTTPRequest> thumbnailRequest;
    std::vector<InformationPicture> textPictures;
    RefPtr<GameCenter::InformationView> article;

private:
    bool LoadTextPictures(VCHTMLViewer* viewer, int32_t room, float scale);
};
