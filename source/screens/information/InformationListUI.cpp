// The list and the web view the information screens share.
#include "screens/information/InformationListUI.h"

#include "datacenter/GameCenter.h"
#include "graphics/controls/UI_ScrollCtrl.h"
#include "graphics/controls/VCButton.h"
#include "graphics/controls/VCLabel.h"
#include "graphics/controls/VCListBox.h"
#include "graphics/controls/VCObjectList.h"
#include "graphics/controls/VCScrollBar.h"
#include "screens/frame/MainFrameUI.h"
#include "screens/information/InformationItem.h"
#include "screens/information/InformationLinks.h"
#include "screens/information/InformationUI.h"
#include "screens/information/InformationWebUI.h"
#include "screens/information/NewsUI.h"
#include "screens/pageframe/InductionScreenKit.h"
#include "ui/ControlBinding.h"
#include "ui/StripScroll.h"
#include "ui/UIMessage.h"
#include "ui/WebViewDialog.h"

namespace information_list {

// PaintList is written once for both row types; these overloads hide that one answers through a
// method and the other through a field.
bool IsMoreRow(const InformationItem& item) { return item.IsMoreRow(); }
bool IsMoreRow(const WebArticleItem& item) { return item.moreRow; }

} // namespace information_list

// Defined here, where the row types are complete, because destroying m_items deletes the rows.
template<typename Item>
InformationListUI<Item>::~InformationListUI() = default;

template<typename Item>
GameCenter* InformationListUI<Item>::Center() const { return screen_kit::WindowCenter(); }

template<typename Item>
void InformationListUI<Item>::BindListControls(UICreateContext& context)
{
    m_bgPanel = BindControl(*this, "BgPanel");
    // A control of another class than the cast asks for leaves a null pointer, so the code below
    // tests these members before it reads through them.
    m_titleList = dynamic_cast<VCListBox*>(BindControl(*this, "TitleListBox"));
    m_itemListPanel = BindControl(*this, "ItemListPanel");
    m_linePanel = BindControl(*this, "LinePanel");
    m_contentLabel = dynamic_cast<VCLabel*>(BindControl(*this, "ContentLabel"));
    m_updateButton = dynamic_cast<VCButton*>(BindControl(*this, "UpdateButton"));
    m_noneLabel = dynamic_cast<VCLabel*>(BindControl(*this, "NoneLabel"));
    m_listBar = dynamic_cast<VCScrollBar*>(BindControl(*this, "ScrollBar"));
    m_titleLabel = dynamic_cast<VCLabel*>(BindControl(*this, "TitleLabel"));
    m_gridPanel = BindControl(*this, "GridPanel");
    m_reopenButton = dynamic_cast<VCButton*>(BindControl(*this, "ReopenButton"));
    // The header's hint gives the date and title columns' shares of its width.
    if (m_titleList && !m_titleList->Hint.empty())
        m_titleList->ColumnWidths = NewsUI::ColumnWidthsFromHint(m_titleList->Hint, m_titleList->Width);
    // The content label, update button and line panel are only patterns from which PaintRow draws
    // the rows; left visible, they would also show at their own places.
    for (VisualComponent* c : { m_linePanel, static_cast<VisualComponent*>(m_contentLabel),
                                static_cast<VisualComponent*>(m_updateButton),
                                static_cast<VisualComponent*>(m_noneLabel),
                                static_cast<VisualComponent*>(m_reopenButton) })
        ShowControl(c, false);
    if (m_bgPanel)
        if (VCObject* entry = Controls().FindByName("BgPanel"))
            context.anchor = entry;
    if (m_itemListPanel) {
        // The hooked methods are virtual, so a derived screen that overrides one gets the call
        // without hooking the panel again.
        HookPointerPanel<InformationListUI>(*m_itemListPanel, this, &InformationListUI::OnListDrag,
                                            &InformationListUI::OnListPress, &InformationListUI::OnListRelease,
                                            &InformationListUI::PaintList);
        AddScrollRegion(m_itemListPanel, m_listBar);
    }
    if (m_reopenButton)
        m_reopenButton->ClickHandler = [this](VisualComponent*) {
            if (!m_webAddress.empty())
                OpenWebPage(m_webAddress);
        };
}

template<typename Item>
bool InformationListUI<Item>::Answered(int32_t result, RequestChain* ask)
{
    if (result == 0) {
        if (ask)
            ask->ReplyTo(0, 0);
        return true;
    }
    if (result == kServerNoticeA || result == kServerNoticeB) {
        // The frame tells the notice; asking again would only repeat it.
        if (ask)
            ask->Stop(0);
        return false;
    }
    // Without a chain the test stops at !ask and the failure is shown. With one, Failed is told of
    // the failure first and its answer decides whether the code is shown.
    if (!ask || ask->Failed(0, result))
        ShowErrorCode(result);
    return false;
}

template<typename Item>
void InformationListUI<Item>::OnMessage(UIMessage& message, bool& handled)
{
    if (!IsVisible())
        return;
    if (HandleWebMessage(message)) {
        handled = true;
        return;
    }
    // handled is passed by reference: once the screen sets it, the base class no longer sees the
    // message.
    OnListMessage(message, handled);
    if (!handled)
        CustomUI::OnMessage(message, handled);
}

template<typename Item>
void InformationListUI<Item>::ForgetOpenItem()
{
    m_openItem = nullptr;
    if (m_titleLabel)
        m_titleLabel->Caption.clear();
    ShowControl(m_noneLabel, false);
}

template<typename Item>
bool InformationListUI<Item>::HandleWebMessage(const UIMessage& message)
{
    switch (message.id) {
    case MsgHideWebViews: HideWebView(); return true;
    // The message counts as handled even when OpenWebLink refuses the address, so it is not
    // offered to the screen or the base.
    case MsgOpenOutside: information_links::OpenWebLink(message.Text()); return true;
    default: return false;
    }
}

// --- the web view -----------------------------------------------------------

template<typename Item>
void InformationListUI<Item>::PlaceWebView()
{
    information_article::PlaceWebView(m_gridPanel);
}

template<typename Item>
void InformationListUI<Item>::HideWebView()
{
    if (WebViewDialog* view = GetWebViewDialog())
        view->Hide();
    // With both flags down NoticeDeadWebView does nothing until another page is opened.
    // m_webAddress keeps its value.
    m_webFallback = false;
    m_webShown = false;
    ShowControl(m_reopenButton, false);
}

template<typename Item>
void InformationListUI<Item>::NoticeDeadWebView()
{
    // A web view that died after its page opened leaves the panel as
    // without one: the title and the button that tries again.
    if (!m_webShown || !IsVisible() || !information_article::WebViewDied())
        return;
    // Dropping m_webShown lets this change happen once for an opened page; later calls return at
    // the first test.
    m_webShown = false;
    m_webFallback = true;
    ShowControl(m_reopenButton, true);
}

template<typename Item>
void InformationListUI<Item>::OpenWebPage(const std::string& url)
{
    // A refused address returns before any member changes, so the former page, its address and the
    // reopen button stay as they were.
    if (!information_links::IsWebLink(url))
        return;
    // The reopen button passes m_webAddress itself as url; assigning it to itself leaves it
    // unchanged.
    m_webAddress = url;
    // Without a web view (or when it died) the browser shows the page, and
    // the panel the title and a button that tries the web view again.
    m_webFallback = !information_article::ShowInWebView(m_gridPanel, url);
    // After an accepted address exactly one of m_webShown and m_webFallback is true.
    m_webShown = !m_webFallback;
    if (m_webFallback)
        information_links::OpenWebLink(url);
    ShowControl(m_reopenButton, m_webFallback);
}

// --- the list ---------------------------------------------------------------

template<typename Item>
void InformationListUI<Item>::ClearItems()
{
    // Both pointers may refer to rows that m_items owns, so they are reset before the rows are
    // deleted. A release that follows then finds no pressed row to open.
    m_openItem = nullptr;
    m_pressedItem = nullptr;
    m_items.clear();
}

template<typename Item>
void InformationListUI<Item>::PaintList(VisualComponent* panel)
{
    if (!panel)
        return;
    const int32_t scroll = m_listBar ? m_listBar->Position : 0;
    const information_article::RowTemplates templates { m_titleList, m_contentLabel, m_updateButton, m_linePanel };
    for (const auto& item : m_items) {
        // Row positions count from the top of the whole list. With y 300 and the bar at 120 the
        // row is painted at 180; a row 40 high is still painted at top -30, where 10 of it show,
        // but not at -40.
        const int32_t top = item->y - scroll;
        if (top < panel->Height && top + item->height > 0)
            information_article::PaintRow(templates, panel, top, information_list::IsMoreRow(*item), item->open,
                                          item->date, item->title);
    }
}

template<typename Item>
Item* InformationListUI<Item>::FindItemAt(int32_t x, int32_t y)
{
    if (!m_itemListPanel || x <= 0 || x >= m_itemListPanel->Width)
        return nullptr;
    // Uses the same scroll offset as PaintList, so a tap finds the row that is painted under it.
    const int32_t scroll = m_listBar ? m_listBar->Position : 0;
    // Both edges are left out: a row at y 100 with height 40 and no scroll is hit from 101 to 139,
    // and a point on the border between two rows finds none.
    for (auto& item : m_items)
        if (y > item->y - scroll && y < item->y - scroll + item->height)
            return item.get();
    return nullptr;
}

template<typename Item>
void InformationListUI<Item>::OnListPress(VisualComponent*, int32_t, int32_t x, int32_t y)
{
    GetScrollCtrl()->OnPress(x, y);
    m_listPressed = true;
    // Kept for the release, which opens a row only when it ends on the one where the press began;
    // null when the press hit no row.
    m_pressedItem = FindItemAt(x, y);
}

template<typename Item>
void InformationListUI<Item>::OnListDrag(VisualComponent*, int32_t x, int32_t y)
{
    GetScrollCtrl()->OnDrag(x, y);
}

template<typename Item>
void InformationListUI<Item>::OnListRelease(VisualComponent*, int32_t, int32_t x, int32_t y)
{
    // Cleared before the tap test, so that a release that ends a drag also ends the press.
    m_listPressed = false;
    if (!strips::ReleaseIsTap(GetScrollCtrl(), x, y))
        return;
    Item* item = FindItemAt(x, y);
    if (item && item == m_pressedItem)
        OpenItem(item);
}

// The headers that declare these extern (InformationUI.h, InformationWebUI.h)
// are included above: in a unity file a declaration after the definition is
// an error (clang).
template class InformationListUI<InformationItem>;
// The member definitions live in this source file, so a further row type needs its own
// instantiation here and its own IsMoreRow overload.
template class InformationListUI<WebArticleItem>;
