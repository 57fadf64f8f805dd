// The information reader's article: its cleaned text, pictures, thumbnail
// and stock links.
#include "screens/information/InformationItem.h"

#include "engine/tables/PresetDB.h"
#include "engine/tables/StockPreset.h"
#include "engine/text/StringSplitter.h"
#include "globalfunc/TextHelpers.h"
#include "graphics/controls/VCLabel.h"
#include "graphics/controls/VCListBox.h"
#include "graphics/display/VCBitmap.h"
#include "graphics/html/HTMLDocument.h"
#include "graphics/html/HTMLGrammar.h"
#include "graphics/html/HTMLItem.h"
#include "graphics/html/VCHTMLViewer.h"
#include "net/HTTPRequest.h"
#include "screens/frame/WebImageCache.h"
#include "screens/frame/MainFrameUI.h"
#include "screens/information/InformationLinks.h"
#include "screens/information/InformationWebUI.h"
#include "ui/WebViewDialog.h"
#include "screens/stocklist/FivePricePanel.h"
#include "ui/GameContext.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace information_article {

// How much of an article's start time its row shows: "2024-05-06 09:30" is cut to "2024-05-06".
constexpr size_t kDateChars = 10;

namespace {

const char* const kHlsMark = ".m3u8";
const char* const kHlsPage = "PavaroApi/resources/hlsplay.html?";
const char* const kPlainPage = "PavaroApi/resources/videoplay.html?";
// Tags the HTML view draws, kept as they came.
const char* const kKeptTags[] = { "b", "i", "u", "em", "strong", "br", "p", "center", "font", "span",
                                  "ul", "ol", "li", "h1", "h2", "h3", "h4", "h5", "h6" };

// Only the pair "\r\n" is replaced, so "a\r\nb" becomes "a<br>b"; a lone '\r' or '\n' is copied as
// it is.
std::string ReplaceLineBreaks(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            out += "<br>";
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

// The lower-case name of a tag's text between '<' and '>' ("/b" gives "b").
std::string TagName(const std::string& tag)
{
    // The name ends at the first character that is neither letter nor digit: "IMG src=x" gives
    // "img" and "br/" gives "br". A comment such as "!--" gives an empty name, which matches no
    // kept tag. The casts are needed because std::isalnum and std::tolower are undefined for
    // negative values.
    size_t at = 0;
    if (at < tag.size() && tag[at] == '/')
        ++at;
    std::string name;
    while (at < tag.size() && std::isalnum(static_cast<unsigned char>(tag[at])))
        name += char(std::tolower(static_cast<unsigned char>(tag[at++])));
    return name;
}

// Builds a new tag instead of editing the old one, so attributes other than the source and the
// size cannot get through. A source that is no web link drops the whole picture.
std::string CleanPicture(const std::string& tag)
{
    const std::string wrapped = "<" + tag + ">";
    const std::string src = HTMLGetAttribute(wrapped, "src");
    if (!information_links::IsWebLink(src))
        return std::string();
    std::string out = "<img src=\"" + HtmlEscapeAttribute(src) + "\"";
    for (const char* size : { "width", "height" }) {
        int32_t value = 0;
        // The size is written from the parsed number, not from the text. Zero, negative or
        // unreadable values are left out, and LoadTextPictures then works out the size from the
        // bitmap if both are missing.
        if (HTMLParseInt(HTMLGetAttribute(wrapped, size), value) && value > 0)
            out += std::string(" ") + size + "=\"" + std::to_string(value) + "\"";
    }
    return out + ">";
}

} // namespace

std::string CleanMarkup(const std::string& content)
{
    const std::string text = ReplaceLineBreaks(content);
    std::string out;
    out.reserve(text.size());
    size_t at = 0;
    while (at < text.size()) {
        const size_t open = text.find('<', at);
        if (open == std::string::npos) {
            out.append(text, at, std::string::npos);
            break;
        }
        out.append(text, at, open - at);
        const size_t close = text.find('>', open + 1);
        // No '>' follows anywhere, so this '<' is text: "5 < 6" becomes "5 &lt; 6". The scan goes
        // on just behind it.
        if (close == std::string::npos) {
            out += "&lt;";
            at = open + 1;
            continue;
        }
        const std::string tag = text.substr(open + 1, close - open - 1);
        const std::string name = TagName(tag);
        // A matching name means the tag is not empty, so tag[0] can be read. "</img>" falls
        // through to the kept names, where "img" is absent, and is dropped.
        if (name == "img" && tag[0] != '/') {
            out += CleanPicture(tag);
        } else if (std::any_of(std::begin(kKeptTags), std::end(kKeptTags),
                               [&](const char* kept) { return name == kept; })) {
            // A kept tag is copied whole, with its attributes. A dropped one adds nothing, and the
            // text on both sides moves together.
            out += "<" + tag + ">";
        }
        at = close + 1;
    }
    return out;
}

std::string VideoPageAddress(const std::string& base, const std::string& link)
{
    // The mark counts anywhere in the link, so "a.m3u8?x=1" also gets the HLS page. The test is
    // case-sensitive.
    const bool hls = link.find(kHlsMark) != std::string::npos;
    // Encoding keeps a '?' or '&' of the link from being read as part of the player page's own
    // query.
    return base + (hls ? kHlsPage : kPlainPage) + UrlEncode(link, true);
}

void DisplaySize(int32_t bw, int32_t bh, float scale, int32_t room, int32_t& w, int32_t& h)
{
    w = int32_t(float(bw) * scale);
    h = int32_t(float(bh) * scale);
    // Only shrinks, never enlarges. A bitmap of 800 x 600 at scale 1.5 becomes 1200 x 900; in a
    // room of 600 the height is 900 * 0.5 + 0.5, cut to 450, and the width 600. The test for w > 0
    // keeps the division from meeting a zero width.
    if (w > room && w > 0) {
        h = int32_t(double(h) * (double(room) / double(w)) + 0.5);
        w = room;
    }
}

// Copies the grid's place at the moment of the call, so it must be called again whenever the grid
// moves.
void PlaceWebView(VisualComponent* grid)
{
    WebViewDialog* view = GetWebViewDialog();
    if (view && grid)
        view->SetBounds(grid->Left, grid->Top, grid->Width, grid->Height);
}

bool ShowInWebView(VisualComponent* grid, const std::string& url)
{
    WebViewDialog* view = GetWebViewDialog();
    if (!view)
        return false;
    // The hook and the place are set before the page is opened, so both already hold for the first
    // page.
    view->SetUrlHook(PdfLinkHook);
    PlaceWebView(grid);
    return view->OpenURL(url, false);
}

bool WebViewDied()
{
    WebViewDialog* view = GetWebViewDialog();
    return view && view->PageFailed();
}

void PaintRow(const RowTemplates& templates, VisualComponent* panel, int32_t top, bool moreRow, bool open,
              const std::string& date, const std::string& title)
{
    static const VCColor kRowText { 1, 1, 1, 1 };
    static const VCColor kOpenRowText { 16 / 255.0f, 169 / 255.0f, 207 / 255.0f, 1 };
    if (moreRow) {
        if (templates.more)
            DrawTemplateAt(templates.more, panel->Left - templates.more->Left,
                           panel->Top + top - templates.more->Top);
        return;
    }
    // A named empty vector lets the reference below bind to either side without copying the
    // header's widths.
    const std::vector<int32_t> none;
    const std::vector<int32_t>& columns = templates.header ? templates.header->ColumnWidths : none;
    // Without a header the date gets no width and the title starts at the panel's left edge.
    const int32_t dateWidth = columns.empty() ? 0 : columns[0];
    // The header reaches over the list's scroll bar; a title ends at the list.
    const int32_t titleWidth = std::min(columns.size() > 1 ? columns[1] : panel->Width, panel->Width - dateWidth);
    if (VCLabel* label = templates.label) {
        // One label draws both the date and the title. Its designed width is kept and put back
        // afterwards; caption and colour need no restoring here, since each row sets them again.
        const int32_t left = label->Left;
        const int32_t width = label->Width;
        label->Font.TextColor = open ? kOpenRowText : kRowText;
        label->Caption = date;
        label->Width = dateWidth;
        DrawTemplateAt(label, panel->Left - left, panel->Top + top - label->Top);
        label->Caption = title;
        label->Width = titleWidth;
        DrawTemplateAt(label, panel->Left + dateWidth - left, panel->Top + top - label->Top);
        label->Width = width;
    }
    DrawTemplateAt(templates.rule, 0, top);
}

} // namespace information_article

namespace {

// Falls back to 1 when the reported scale is not positive, so pictures never shrink to nothing.
// Only the horizontal scale is used, for both directions.
float WindowScale()
{
    float x = 1, y = 1;
    GameContext::GlobalScale(x, y);
    return x > 0 ? x : 1;
}

// The width left between the margins on both sides: 600 with a margin of 10 leaves 580. Zero
// without a viewer or when the margins take it all.
int32_t FreeWidth(const VCHTMLViewer* viewer)
{
    return viewer ? std::max(0, viewer->Width - 2 * viewer->ClientMargin) : 0;
}

} // namespace

InformationItem::InformationItem(GameCenter::InformationView* source, int32_t rowPage)
    : page(rowPage), document(std::make_unique<HTMLDocument>()), article(source)
{
    // A null source leaves `article` empty, which is what makes this the "more" row; it keeps
    // `rowPage`, while an article's own page replaces it below.
    if (!source)
        return;
    id = source->id;
    title = source->title;
    date = source->startTime.substr(0, std::min(source->startTime.size(), information_article::kDateChars));
    videoLink = source->mediaLink;
    originalLink = source->originalLink;
    stocks = source->stocks;
    hasVideo = !videoLink.empty();
    page = source->page;
    content = information_article::CleanMarkup(source->content);
    StringSplitter::ForEachPiece(stocks, ',', [this](std::string_view piece) {
        const std::string code(piece);
        // A code that is not in the stock table gets no link. Place and size start at zero; only
        // the caption and the code are known here.
        if (auto* stock = dynamic_cast<StockPreset*>(StockPreset::Table().FindByKey(code)))
            stockLinks.push_back({ 0, 0, 0, 0, code + " " + stock->Name, code });
    });
}

// Defined here because the header only declares HTMLDocument, and deleting it through the
// unique_ptr needs the full type.
InformationItem::~InformationItem() = default;

// The bitmap pointers stay set, so LoadImages does not take the pictures for missing and load them
// again.
void InformationItem::ReleaseTextures()
{
    for (VCBitmap* picture : pictures)
        if (picture)
            picture->ReleaseTexture();
    if (thumbnail)
        thumbnail->ReleaseTexture();
    for (InformationPicture& picture : textPictures)
        if (picture.bitmap)
            picture.bitmap->ReleaseTexture();
}

int32_t InformationItem::ContentHeight(int32_t videoHeight) const
{
    // The video's height counts from the start, before its thumbnail arrives. Text of 300, a video
    // of 200 and one picture of 150 that has arrived make 650.
    int32_t total = textHeight + (hasVideo ? videoHeight : 0);
    for (size_t i = 0; i < kPictures; ++i)
        if (pictures[i])
            total += pictureHeights[i];
    return total;
}

bool InformationItem::LoadTextPictures(VCHTMLViewer* viewer, int32_t room, float scale)
{
    bool changed = false;
    for (HTMLItem* element : document->GetItems()) {
        if (element->Kind != HTML_ITEM_IMAGE || element->Bitmap || !information_links::IsWebLink(element->Text))
            continue;
        // A picture named several times in the text shares one entry, and so one request and one
        // bitmap.
        auto holder = std::find_if(textPictures.begin(), textPictures.end(),
                                   [&](const InformationPicture& p) { return p.url == element->Text; });
        if (holder == textPictures.end()) {
            textPictures.push_back({ element->Text, nullptr, nullptr });
            // push_back may move the vector's storage, so the iterator is taken anew.
            holder = textPictures.end() - 1;
        }
        if (!holder->bitmap &&
            !LoadWebImage(holder->url, ImageCachePath(holder->url), holder->bitmap, holder->request, false,
                          { room, 0 }))
            continue;
        // A load can report success without a bitmap; the element then stays empty and is looked
        // at again on the next call.
        if (!holder->bitmap)
            continue;
        element->Bitmap = holder->bitmap;
        // A size given in the markup wins, even if only one side is given.
        if (element->Width < 1 && element->Height < 1)
            information_article::DisplaySize(holder->bitmap->width, holder->bitmap->height, scale, room,
                                             element->Width, element->Height);
        changed = true;
    }
    if (changed) {
        // Done once after the loop, since new picture sizes move the text around them.
        document->Arrange(true);
        if (viewer) {
            // The viewer is borrowed to measure this document and gets its own back, or it would
            // go on showing this item's text.
            HTMLDocument* own = viewer->GetDocument();
            viewer->SetDocument(document.get(), true);
            textHeight = viewer->ContentHeight;
            viewer->SetDocument(own, true);
        } else {
            textHeight = document->Height;
        }
    }
    return changed;
}

bool InformationItem::LoadImages(VCHTMLViewer* viewer)
{
    // Must come first: the "more" row has no article, and the loop below reads its pictures.
    if (IsMoreRow())
        return false;
    const int32_t room = FreeWidth(viewer);
    const float scale = WindowScale();
    // The text's elements are looked at only after the document has been built.
    bool changed = built && LoadTextPictures(viewer, room, scale);
    for (size_t i = 0; i < kPictures; ++i) {
        const std::string& url = article->images[i];
        // A picture that has arrived is skipped, so the method can be called again and again and
        // returns true only when something new came in.
        if (url.empty() || pictures[i] || !information_links::IsWebLink(url))
            continue;
        // At most as wide as the article's room, however tall.
        if (LoadWebImage(url, ImageCachePath(url), pictures[i], pictureRequests[i], false, { room, 0 })
            && pictures[i]) {
            information_article::DisplaySize(pictures[i]->width, pictures[i]->height, scale, room, pictureWidths[i],
                                             pictureHeights[i]);
            changed = true;
        }
    }
    if (hasVideo && !thumbnail) {
        const std::string videoId = ExtractVideoId(videoLink);
        // A link without a recognisable video id gets no thumbnail, but ContentHeight still counts
        // the video's height.
        if (!videoId.empty()) {
            const std::string url = VideoThumbnailUrl(videoId);
            if (LoadWebImage(url, ImageCachePath(url), thumbnail, thumbnailRequest, false, { room, 0 }) && thumbnail)
                changed = true;
        }
    }
    return changed;
}
