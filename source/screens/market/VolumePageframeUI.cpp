// The volume-energy page: the partner feed's early volume-energy stocks.
#include "screens/market/VolumePageframeUI.h"

#include "graphics/controls/VCButton.h"
#include "graphics/html/VCHTMLViewer.h"
#include "net/NydraStompClient.h"
#include "net/PlendorStomp.h"
#include "screens/frame/MainFrameUI.h"
#include "screens/market/MarketPageframeUI.h"
#include "ui/ControlBinding.h"
#include "ui/UIMessage.h"

#include <cstdio>

namespace {

// The list's filter button the page shows first.
constexpr int32_t kVolumeFilter = 8;
// The last page button the packing moves; the one after it stays put.
constexpr int32_t kVolumeLastPacked = 12;

} // namespace

VolumePageframeUI::VolumePageframeUI() : MarketListPage("VolumePageframeUI") { }

VolumePageframeUI::~VolumePageframeUI() = default;

// Reads the body the pool keeps for the topic, not a message's own payload, so the first
// subscription and each later message fill the list the same way.
void VolumePageframeUI::ShowLastBody()
{
    if (ViewStockUI* list = GetStockList())
        list->LoadVolumePower(PlendorStomp::GetLastMessage(m_topic));
}

void VolumePageframeUI::Update(float seconds)
{
    ViewPageframeUI::Update(seconds);
    // Tried again on each update until an id is held. A true result shows the kept body at once
    // instead of waiting for the next message.
    if (m_subscriptionId.empty() && !m_topic.empty() && PlendorStomp::PoolSubscribe(m_topic, m_subscriptionId, m_feeds))
        ShowLastBody();
}

void VolumePageframeUI::OnMessage(UIMessage& message, bool& handled)
{
    if (!IsVisible())
        return;
    if (message.id == FeedMessage::kPartnerMessage) {
        // The message carries only the subscription's number, so it is put into the id's text form
        // before comparing: p1 = 7 matches "sub-7".
        char id[32];
        std::snprintf(id, sizeof id, "sub-%d", int(message.p1));
        handled = !m_subscriptionId.empty() && m_subscriptionId == id;
        if (handled)
            ShowLastBody();
    } else if (message.id == FeedMessage::kPartnerError) {
        // With the id empty, the next Update subscribes again. The message stays unhandled, so the
        // base page sees the error too.
        m_subscriptionId.clear();
    }
    if (!handled)
        ViewPageframeUI::OnMessage(message, handled);
}

void VolumePageframeUI::OnShow(bool visible)
{
    if (!ShowListPage(visible))
        return;
    m_selectedGroupId.clear();
    m_selectedGroup = nullptr;
    // Dropping the id and setting the topic together is what makes the next Update subscribe.
    m_subscriptionId.clear();
    m_topic = kTopic;
    if (ViewStockUI* list = GetStockList()) {
        list->ClearRowMarks();
        if (VCButton* filter = list->FilterButton(kVolumeFilter))
            list->OnFilterButton(filter);
    }
    if (MainFrameUI* frame = MainFrameUI::Instance())
        frame->EnableAlertStreams();
}

void VolumePageframeUI::ResetSelection()
{
    m_selectedGroup = nullptr;
    m_currentStock.reset();
    ViewPageframeUI::ReloadGroups();
}

void VolumePageframeUI::RestoreSelection()
{
    if (m_descriptionViewer) {
        m_descriptionViewer->Document.clear();
        m_descriptionViewer->UpdateDocument(false, 0);
    }
    ShowStock(std::string(), std::string());
}

// The page buttons are placed from right to left, because each one takes its position from its
// right neighbour. With button 12 at 600, button 11 of width 50 goes to 550 and button 10 of width
// 40 to 510. A missing button leaves its left neighbour where it was.
void VolumePageframeUI::FitToFrame()
{
    if (!m_bgPanel)
        return;
    StretchToFrame();
    SetClientSize(m_bgPanel->Width, m_bgPanel->Height);
    if (m_descriptionViewer)
        m_descriptionViewer->UpdateDocument(false, 0);
    AlignLimitPanel(*this);
    for (int32_t i = 0; i < kPackedButtons; ++i)
        ShowControl(m_pageButtons[i], true);
    // Buttons 0 to 12 in one row without gaps, ending where the layout put
    // button 12; button 13 keeps its place.
    for (int32_t i = kVolumeLastPacked - 1; i >= 0; --i)
        if (m_pageButtons[i] && m_pageButtons[i + 1])
            m_pageButtons[i]->Left = m_pageButtons[i + 1]->Left - m_pageButtons[i]->Width;
    FitStockList();
    FitOpenAnalysis();
}
