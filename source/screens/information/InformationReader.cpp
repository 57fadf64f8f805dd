// The information page's reader: opening an article (in the web view or laid
// out here), painting it, its stock links and video, the shortcut buttons,
// and the single-article window.
#include "screens/information/InformationUI.h"

#include "datacenter/GameCenter.h"
#include "datacenter/records/InformationRecords.h"
#include "engine/settings/ServiceConstants.h"
#include "engine/tables/PresetDB.h"
#include "engine/tables/StockPreset.h"
#include "engine/text/StringSplitter.h"
#include "graphics/controls/UI_ScrollCtrl.h"
#include "graphics/controls/VCBitPanel.h"
#include "graphics/controls/VCButton.h"
#include "graphics/controls/VCDesktop.h"
#include "graphics/controls/VCEdit.h"
#include "graphics/controls/VCLabel.h"
#include "graphics/controls/VCScrollBar.h"
#include "graphics/display/VCBitmap.h"
#include "graphics/html/HTMLDocument.h"
#include "graphics/html/VCHTMLViewer.h"
#include "screens/frame/MainFrameUI.h"
#include "screens/information/InformationLinks.h"
#include "screens/information/InformationWebUI.h"
#include "screens/stocklist/FivePricePanel.h"
#include "ui/ControlBinding.h"
#include "ui/DetachedWindowFit.h"
#include "ui/GameContext.h"
#include "ui/UIMessage.h"
#include "ui/WebViewDialog.h"

#include <algorithm>

namespace information_reader {

const VCColor kPictureTint { 1, 1, 1, 1 };

} // namespace information_reader

void InformationUI::ReleasePictureTextures()
{
    for (auto& item : m_items)
        item->ReleaseTextures();
}

// --- opening an article -----------------------------------------------------

void InformationUI::LayOutArticle(InformationItem& item)
{
    ReleasePictureTextures();
    if (m_stockLinkButton && m_gridPanel) {
        // The button's distance from the panel's corner serves as the gap between links. With the
        // panel at 400 and a button at 410 that is 90 wide, a cell takes 100.
        const int32_t cellWidth = m_stockLinkButton->Width + (m_stockLinkButton->Left - m_gridPanel->Left);
        const int32_t cellHeight = m_stockLinkButton->Height + (m_stockLinkButton->Top - m_gridPanel->Top);
        int32_t x = 0, y = 0;
        for (size_t i = 0; i < item.stockLinks.size(); ++i) {
            // The first link stays at 0, 0 even when the panel is narrower than one cell, so no
            // empty row comes first. With cells of 100 in a panel of 350, links stand at 0, 100
            // and 200; the fourth would need 400 and starts the next row.
            if (i > 0) {
                x += cellWidth;
                if (x + cellWidth > m_gridPanel->Width) {
                    x = 0;
                    y += cellHeight;
                }
            }
            InformationStockLink& link = item.stockLinks[i];
            link.x = x;
            link.y = y;
            link.width = m_stockLinkButton->Width;
            link.height = m_stockLinkButton->Height;
        }
        // y is the top of the last row, so one more cell closes the band. An article without links
        // still gets a band one cell high.
        item.bandHeight = y + cellHeight;
    }
    if (m_contentViewer) {
        // The viewer is borrowed for measuring: the article's document goes in, the text is set
        // and laid out, and the viewer's own document is put back afterwards. The height has to be
        // read while the article's document is still in place.
        HTMLDocument* own = m_contentViewer->GetDocument();
        m_contentViewer->SetDocument(item.document.get(), true);
        m_contentViewer->Document.clear();
        m_contentViewer->Document.push_back("<b>");
        m_contentViewer->Document.push_back(item.content);
        m_contentViewer->Document.push_back("</b>");
        m_contentViewer->UpdateDocument(false, 0);
        item.textHeight = m_contentViewer->ContentHeight;
        m_contentViewer->SetDocument(own, true);
    }
    // Stays true until something clears it, as the focus window's OnResize does to force a new
    // layout. It says nothing about the pictures, which may still be on their way.
    item.built = true;
    item.LoadImages(m_contentViewer);
}

void InformationUI::OpenItem(InformationItem* item)
{
    if (!item)
        return;
    // The row that asks for more articles only raises the flag; the article open now, its title
    // and the web view stay untouched.
    if (item->IsMoreRow()) {
        m_loadMore = true;
        return;
    }
    // Every row is closed first so that at most one is marked open. The given item need not be in
    // m_items: the focus window passes the one it holds in m_shown.
    for (auto& row : m_items)
        row->open = false;
    // Clears the former article's web state before the branch; OpenWebPage sets it again if the
    // new article is a web page too.
    HideWebView();
    if (!item->originalLink.empty()) {
        OpenWebPage(information_article::VideoPageAddress(GetVideoPageBase(), item->originalLink));
    } else {
        // Laid out once; its pictures are asked for again on every opening
        // (a picture that could not be asked for before is asked for now).
        if (!item->built)
            LayOutArticle(*item);
        else
            item->LoadImages(m_contentViewer);
        item->totalHeight = item->ContentHeight(m_youtubePanel ? m_youtubePanel->Height : 0);
        if (m_readerBar && m_gridPanel) {
            const int32_t title = m_titleLabel ? m_titleLabel->Height : 0;
            m_readerBar->Min = 0;
            // The bar covers what does not fit into the panel: a total height of 1500, a band of
            // 50 and a title of 30 over a panel of 600 give 980. An article that fits gives 0 and
            // cannot be scrolled.
            m_readerBar->Max = std::max(0, item->totalHeight + item->bandHeight + title - m_gridPanel->Height);
            m_readerBar->Position = 0;
            // One twentieth of the panel, 30 for a height of 600; the lower bound keeps a panel
            // under 20 from giving a page size of 0.
            m_readerBar->PageSize = std::max(1, m_gridPanel->Height / 20);
            m_readerBar->AutoDragSize = false;
            ReaderScroll()->SetTarget(m_readerBar, false);
        }
    }
    if (m_searchEdit && m_searchEdit->Focused && m_searchEdit->Desktop) {
        m_searchEdit->Desktop->SetFocus(nullptr);
        m_searchEdit->Desktop->SetFocus(m_searchEdit);
    }
    // Set for web articles as well, so their title also appears, which is what the panel shows
    // beside the reopen button when there is no web view.
    m_openItem = item;
    item->open = true;
    if (m_titleLabel)
        m_titleLabel->Caption = item->title;
}

// --- painting and clicks ----------------------------------------------------

void InformationUI::PaintReader(VisualComponent* panel)
{
    InformationItem* item = m_openItem;
    // An article with an original link is shown as a web page, so there is nothing laid out here
    // to paint for it.
    if (!panel || !item || item->IsMoreRow() || !item->originalLink.empty())
        return;
    const int32_t p = m_readerBar ? m_readerBar->Position : 0;
    if (m_stockLinkButton) {
        // One button is the pattern for all links, so its own caption is kept and put back after
        // the loop.
        const std::string caption = m_stockLinkButton->Caption;
        for (const InformationStockLink& link : item->stockLinks) {
            m_stockLinkButton->Caption = link.caption;
            // DrawTemplateAt takes an offset from the control's own place. With the panel at 400,
            // the button at 410 and link.x 100, the offset is 90 and the link appears at 500,
            // which is where OnReaderRelease looks for it.
            DrawTemplateAt(m_stockLinkButton, panel->Left + link.x - m_stockLinkButton->Left,
                                       panel->Top + link.y - p - m_stockLinkButton->Top);
        }
        m_stockLinkButton->Caption = caption;
    }
    // Stays 0 without a video; otherwise it moves the text and the pictures down by the height of
    // the video panel.
    int32_t video = 0;
    if (item->hasVideo && m_youtubePanel) {
        // The thumbnail is drawn only once it is there. The play panel and the space for the video
        // do not wait for it, so the text does not jump when it arrives.
        if (auto* thumb = dynamic_cast<VCBitPanel*>(m_youtubePanel); thumb && item->thumbnail) {
            thumb->Glyph.Bitmap = item->thumbnail;
            thumb->Glyph.Stretch = true;
            DrawTemplateAt(thumb, 0, item->bandHeight - p);
            // The panel must not keep a pointer to a bitmap that belongs to the article and may be
            // released with it.
            thumb->Glyph.Bitmap = nullptr;
        }
        DrawTemplateAt(m_youtubePlayPanel, 0, item->bandHeight - p);
        video = m_youtubePanel->Height;
    }
    // Where the pictures start if there is no text viewer: right below the band and the video.
    int32_t bottom = panel->Top + item->bandHeight + video - p;
    if (m_contentViewer) {
        // This object lives to the end of the block, so drawing the text has to stay inside it.
        VCHTMLViewer::ShownForDrawing content(*m_contentViewer, item->document.get());
        const int32_t height = m_contentViewer->Height;
        // The viewer is stretched to the whole text for the drawing and gets its own height back
        // below. Scrolling comes from dy alone: a band of 50, a video of 200 and a position of 120
        // give 130.
        m_contentViewer->Height = item->textHeight;
        const int32_t dy = item->bandHeight + video - p;
        DrawTemplateAt(m_contentViewer, 0, dy);
        bottom = m_contentViewer->Top + dy + item->textHeight;
        m_contentViewer->Height = height;
    }
    for (size_t i = 0; i < InformationItem::kPictures; ++i) {
        VCBitmap* picture = item->pictures[i];
        // An empty slot takes no room; the pictures after it move up.
        if (!picture)
            continue;
        // Pictures are centred: one 400 wide in a panel of 600 starts at 100, while one 800 wide
        // starts at -100 and loses the same amount on both sides.
        VCGlyph glyph;
        glyph.Bitmap = picture;
        glyph.Stretch = true;
        glyph.Tint = information_reader::kPictureTint;
        // The canvas is the panel's own: its top-left is (0, 0).
        panel->Canvas.MoveTo((panel->Width - item->pictureWidths[i]) / 2, bottom - panel->Top);
        panel->Canvas.DrawGlyphSized(item->pictureWidths[i], item->pictureHeights[i], &glyph, false);
        bottom += item->pictureHeights[i];
    }
}

void InformationUI::OnReaderPress(int32_t x, int32_t y) { ReaderScroll()->OnPress(x, y); }

void InformationUI::OnReaderDrag(int32_t x, int32_t y) { ReaderScroll()->OnDrag(x, y); }

void InformationUI::OnReaderRelease(int32_t x, int32_t y)
{
    ReaderScroll()->OnRelease(x, y);
    InformationItem* item = m_openItem;
    if (!item || item->IsMoreRow())
        return;
    const int32_t p = m_readerBar ? m_readerBar->Position : 0;
    // y counts from the panel's top, so the band moves up with the scroll position. With a band of
    // 50 scrolled by 20, y up to 29 belongs to it.
    if (-p < y && y < item->bandHeight - p) {
        for (const InformationStockLink& link : item->stockLinks)
            if (x > link.x && x < link.x + link.width && y > link.y - p && y < link.y - p + link.height) {
                if (const auto& open = GetFrameHooks().openDetachedWindow)
                    open(kStockWindow, link.code, std::string());
                return;
            }
        // A click in the band that misses the links ends here and is not tested against the video.
        return;
    }
    if (item->hasVideo && m_youtubePanel && m_gridPanel) {
        // Mirrors PaintReader, in panel coordinates: a video panel at 130 in a grid at 100, with a
        // band of 50 scrolled by 20, has its top at 60. Change both places together.
        const int32_t top = m_youtubePanel->Top - m_gridPanel->Top + item->bandHeight - p;
        if (y > top && y < top + m_youtubePanel->Height)
            OpenWebPage(item->videoLink);
    }
}

// --- the shortcut buttons ---------------------------------------------------

void InformationUI::OpenFlow()
{
    if (m_flowPanel && m_flowPanel->Visible)
        return;
    ShowControl(m_flowPanel, true);
    ShowControl(m_flowCloseButton, true);
    ShowControl(m_flowHomeButton, true);
    for (VCButton* button : m_flowButtons)
        ShowControl(button, true);
    // Comes after the controls are shown, because the fitting reads their Visible flags to find
    // the free height; CloseFlow keeps the same order.
    FitReaderToFlow();
}

void InformationUI::CloseFlow()
{
    ShowControl(m_flowPanel, false);
    ShowControl(m_flowCloseButton, false);
    ShowControl(m_flowHomeButton, false);
    for (VCButton* button : m_flowButtons)
        ShowControl(button, false);
    FitReaderToFlow();
}

void InformationUI::FitReaderToFlow()
{
    if (!m_gridPanel || !m_bgPanel)
        return;
    // The strip and its buttons lie over the reader's foot: the article's
    // last lines and pictures would be drawn under them.
    int32_t bottom = m_bgPanel->Top + m_bgPanel->Height;
    // The open strip sets the limit, otherwise the button that opens it does. With the strip at
    // 700 and the grid at 100, the grid becomes 600 high.
    if (m_flowPanel && m_flowPanel->Visible)
        bottom = std::min(bottom, m_flowPanel->Top);
    else if (m_flowOpenButton && m_flowOpenButton->Visible)
        bottom = std::min(bottom, m_flowOpenButton->Top);
    for (VisualComponent* c : { m_gridPanel, static_cast<VisualComponent*>(m_readerBar) })
        if (c)
            c->Height = std::max(0, bottom - c->Top);
    // Needs the grid's new height, so it follows the loop above. The range is the same sum as in
    // OpenItem, and the two must stay in step.
    if (m_readerBar && m_openItem) {
        const int32_t title = m_titleLabel ? m_titleLabel->Height : 0;
        m_readerBar->Max =
            std::max(0, m_openItem->totalHeight + m_openItem->bandHeight + title - m_gridPanel->Height);
        // A taller panel shortens the range: at position 950 with a new maximum of 900, the reader
        // moves to 900 instead of staying beyond the end.
        m_readerBar->Position = std::min(m_readerBar->Position, m_readerBar->Max);
    }
    // The web view lies over the grid panel and has to follow its new height.
    PlaceWebView();
}

void InformationUI::OnFlowHome()
{
    if (!m_groups.empty())
        SelectGroup(&m_groups.front());
}

void InformationUI::FillFlowButtons()
{
    GameCenter* center = Center();
    // m_fillFlow stays set until at least one button was filled, so calls made before the articles
    // have arrived do no harm and a later one can still succeed.
    if (!m_fillFlow || !center)
        return;
    RefPtr<GameCenter::InformationCategory> first = center->mediaCategories.At(0);
    if (!first)
        return;
    size_t filled = 0;
    for (size_t i = 0; i < first->media.Count() && filled < m_flowButtons.size(); ++i) {
        RefPtr<GameCenter::InformationView> article = first->media.At(i);
        if (!article)
            continue;
        StringSplitter::ForEachPiece(article->stocks, ',', [&](std::string_view piece) {
            // A return here leaves only the current piece, not ForEachPiece, so the limit is
            // tested for every code as well as in the outer loop. One article with many codes
            // could otherwise index past the buttons.
            if (filled >= m_flowButtons.size())
                return;
            const std::string code(piece);
            // A code that is not in the table, or whose entry is no StockPreset, is passed over
            // and uses up no button.
            auto* stock = dynamic_cast<StockPreset*>(StockPreset::Table().FindByKey(code));
            if (!stock)
                return;
            if (VCButton* button = m_flowButtons[filled]) {
                // The hint carries the code to OnFlowButton, which ignores a button whose hint is
                // empty.
                button->Hint = code;
                button->Caption = code + " " + stock->Name;
            }
            ++filled;
        });
    }
    if (filled > 0)
        m_fillFlow = false;
}

void InformationUI::OnFlowButton(VisualComponent* button)
{
    MainFrameUI* frame = MainFrameUI::Instance();
    if (button && frame && !button->Hint.empty())
        frame->OpenStockInPage(button->Hint, std::string(), std::string());
}

// --- the single-article window ----------------------------------------------

InformationFocusUI::~InformationFocusUI() = default;

void InformationFocusUI::DropShown()
{
    // m_openItem may point at the article about to be deleted, so it is cleared first; if it
    // points elsewhere it is left alone.
    if (m_openItem == m_shown.get())
        m_openItem = nullptr;
    m_shown.reset();
}

void InformationFocusUI::OnRelease()
{
    DropShown();
    InformationUI::OnRelease();
}

void InformationFocusUI::OnShow(bool visible)
{
    // Calls CustomUI directly, past InformationUI, and resets the inherited flags itself.
    CustomUI::OnShow(visible);
    m_loadMore = false;
    m_listPressed = false;
    m_firstUpdate = false;
    if (!visible) {
        HideWebView();
        DropShown();
    }
}

void InformationFocusUI::Update(float seconds)
{
    InformationUI::Update(seconds);
    if (m_topic.empty())
        return;
    // The topic is taken out before the search, so it is looked up once; an id that is not found
    // is not searched again until SetTopic gives it anew.
    const std::string id = m_topic;
    m_topic.clear();
    // The main frame's data comes first, and this window's own centre is used only when the frame
    // has none.
    GameCenter* center = MainFrameUI::DataCenter();
    if (!center)
        center = Center();
    if (!center)
        return;
    for (size_t i = 0; i < center->mediaCategories.Count(); ++i) {
        RefPtr<GameCenter::InformationCategory> category = center->mediaCategories.At(i);
        RefPtr<GameCenter::InformationView> article = category ? category->media.FindByName(id) : nullptr;
        if (!article)
            continue;
        // The former article goes first, so m_openItem never points at a deleted one. The new one
        // belongs to m_shown and is not in m_items; the first category that has the id wins.
        DropShown();
        m_shown = std::make_unique<InformationItem>(article.Get());
        OpenItem(m_shown.get());
        return;
    }
}

void InformationFocusUI::OnMessage(UIMessage& message, bool& handled)
{
    // The shown article is laid out again as soon as one of its pictures arrives.
    if (IsVisible() && message.id == MainFrameUI::MsgWebPicture && m_shown) {
        if (m_shown->LoadImages(m_contentViewer))
            OpenItem(m_shown.get());
        // With an article shown, the message ends here whether or not LoadImages reported a
        // change; without one it goes on to InformationUI.
        handled = true;
        return;
    }
    InformationUI::OnMessage(message, handled);
}

void InformationFocusUI::OnResize(int32_t width, int32_t height)
{
    if (!IsLoaded())
        return;
    // The order matters: the page is fitted, then the grid and its bar are stretched within it,
    // and only then is the web view placed over the final grid.
    FitPageToArea(*this, m_bgPanel, width, height);
    StretchToBottom({ m_gridPanel, m_readerBar });
    PlaceWebView();
    if (m_bgPanel)
        SetClientSize(m_bgPanel->Width, m_bgPanel->Height);
    if (m_shown) {
        // Link positions depend on the grid's width, so the old layout is discarded and OpenItem
        // builds it again. This also returns the reader to the top.
        m_shown->built = false;
        OpenItem(m_shown.get());
    }
}

void RegisterInformationFocusWindow()
{
    GameContext::DetachedScreenKind kind;
    kind.className = "InformationFocusUI";
    kind.create = [](const std::string& code, const std::string&) -> CustomUI* {
        auto* screen = new InformationFocusUI();
        if (!screen->Create(false))
            return nullptr; // released to its manager
        // Only stores the id; the article is looked up and opened in the next Update.
        screen->SetTopic(code);
        screen->SetVisible(true);
        return screen;
    };
    // An existing window is given the new id and replaces its article on its next Update.
    kind.update = [](UI* screen, const std::string& code, const std::string&) {
        if (auto* focus = dynamic_cast<InformationFocusUI*>(screen))
            focus->SetTopic(code);
    };
    GameContext::RegisterDetachedScreen(GameContext::DetachedInformation, std::move(kind));
}
