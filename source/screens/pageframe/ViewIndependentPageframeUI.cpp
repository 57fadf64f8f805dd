#include "screens/pageframe/ViewIndependentPageframeUI.h"

#include "graphics/controls/VCButton.h"
#include "graphics/controls/VCObject.h"
#include "graphics/controls/VCObjectList.h"
#include "graphics/html/VCHTMLViewer.h"
#include "ui/DetachedWindowFit.h"
#include "ui/TextDialogs.h"

#include <cstdio>

ViewIndependentPageframeUI::ViewIndependentPageframeUI()
    : ViewPageframeUI("ViewIndependentPageframeUI"), m_warning(this)
{
}

ViewIndependentPageframeUI::~ViewIndependentPageframeUI() = default;

void ViewIndependentPageframeUI::ShowStock(const std::string& code, const std::string&)
{
    m_currentStock.reset();
    m_currentCode.clear();
    m_currentCodeCopy.clear();
    m_currentStock.reset(MakeStockInfo(code, 0));
    ShowMadeStock();
}

void ViewIndependentPageframeUI::FitToFrame()
{
    if (!m_bgPanel)
        return;
    if (m_bgBasePanel)
        m_bgBasePanel->Height = m_bgPanel->Top + m_bgPanel->Height - m_bgBasePanel->Top;
    SetClientSize(m_bgPanel->Width, m_bgPanel->Height);
    if (m_descriptionViewer)
        m_descriptionViewer->UpdateDocument(false, 0);
    AlignLimitPanel(*this);
    ApplyEdition(RunningEdition());
    FitOpenAnalysis();
}

void ViewIndependentPageframeUI::OnResize(int32_t width, int32_t height)
{
    if (!IsLoaded())
        return;
    FillDetachedWindow(*this, width, height, m_bgPanel);
    FitToFrame();
}

void ViewIndependentPageframeUI::OnShow(bool visible)
{
    if (!visible) {
        m_feeds.ReleaseAll();
        return;
    }
    ForgetFeedIds();
    FitToFrame();
    m_restored = false;
    m_inList = 0;
    if (m_plusButton)
        m_plusButton->Hide();
}

void ViewIndependentPageframeUI::RestoreSelection()
{
    VisualComponent* tab = m_currentTab >= 0 && m_currentTab < kTabButtons ? m_pageButtons[m_currentTab] : nullptr;
    ShowAnalysisTab(tab);
}

void ViewIndependentPageframeUI::OpenCurrentStock(const std::string&)
{
    // Header links are inert in a detached window.
}

void ViewIndependentPageframeUI::OnMessage(UIMessage& message, bool& handled)
{
    if (!IsVisible())
        return;
    switch (message.id) {
    case MsgShowWarning: {
        // The text travels with the message; p1 only points at it.
        if (WarningUI* warning = GetWarningUI()) {
            warning->SetLines({ message.Text() }, true);
            warning->ShowModal(true);
        }
        handled = true;
        return;
    }
    case UIMessageId::Resized:
        FitToFrame();
        handled = true;
        return;
    default:
        ViewPageframeUI::OnMessage(message, handled);
    }
}
