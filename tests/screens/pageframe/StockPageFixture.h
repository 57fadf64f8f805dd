#pragma once

// A page frame on a real GL display with the stock table of media/, the
// display texts and a data center of its own, for the tests of the groups,
// the current stock and the page's update. The page stands on a bare test
// layout; the controls its handlers use (header viewer, search edit and
// list, group list and button, plus button, limit strip) are made here the
// way the page's layout would give them.
#include "DialogFixture.h"
#include "screens/frame/ListenerScreen.h"

#include "datacenter/GameCenter.h"
#include "datacenter/records/StockGroup.h"
#include "engine/settings/Profile.h"
#include "engine/tables/StockPreset.h"
#include "graphics/controls/VCButton.h"
#include "graphics/controls/VCEdit.h"
#include "graphics/controls/VCListBox.h"
#include "graphics/controls/VCPanel.h"
#include "graphics/html/VCHTMLViewer.h"
#include "net/HTTPConnection.h"
#include "net/HTTPRequest.h"
#include "net/NydraStompClient.h"
#include "net/RealtimeStockStore.h"
#include "screens/frame/MainFrameUI.h"
#include "screens/pageframe/ViewPageframeUI.h"
#include "screens/stocklist/MyStockInfo.h"
#include "support/MediaTables.h"
#include "support/UrlRecorder.h"

#include <memory>
#include <string>
#include <vector>

// The stock table of media/, keyed by code as the program loads it.
inline void LoadStockTable() { ASSERT_TRUE(LoadMediaStockTable()); }

class StockPage : public ViewPageframeUI {
public:
    StockPage()
    {
        // No index feed in these tests.
        m_firstIndexDestination.clear();
        m_secondIndexDestination.clear();
    }
    std::string LayoutFileName() const override { return Fixture("basepanel.xml"); }
    void OnCreate(UICreateContext& context) override
    {
        CustomUI::OnCreate(context);
        m_descriptionViewer = Make<VCHTMLViewer>(0, 0, 900, 120);
        m_addEdit = Make<VCEdit>(0, 900, 200, 30);
        m_searchListBox = Make<VCListBox>(0, 600, 200, 300);
        m_searchListBox->ItemHeight = 20;
        m_searchListBox->Hide();
        m_groupListBox = Make<VCListBox>(0, 40, 200, 100);
        m_groupListBox->ItemHeight = 20;
        m_groupListBox->Hide();
        m_groupButton = Make<VCButton>(0, 0, 200, 40);
        m_groupOpenButton = Make<VCButton>(200, 0, 40, 40);
        m_plusButton = Make<VCButton>(900, 0, 40, 40);
        m_plusButton->Hide();
        m_limitPanel = Make<VCPanel>(0, 0, 10, 10);
        m_limitPanel->Hide();
        m_bgPanel = Make<VCPanel>(0, 0, 1920, 1000);
    }

    template<typename Control>
    Control* Make(int32_t left, int32_t top, int32_t width, int32_t height)
    {
        auto control = std::make_unique<Control>();
        control->Left = left;
        control->Top = top;
        control->Width = width;
        control->Height = height;
        Control* raw = control.get();
        m_owned.push_back(std::move(control));
        return raw;
    }

    // A group as the data center's would make it.
    void AddGroup(const std::string& id, const std::string& name, int32_t sort, std::vector<std::string> codes)
    {
        auto group = std::make_unique<PageframeGroup>();
        group->id = id;
        group->name = name;
        group->sort = sort;
        group->codes = std::move(codes);
        m_groups.push_back(std::move(group));
    }
    std::string HeaderText() const
    {
        std::string text;
        for (const std::string& line : m_descriptionViewer->Document)
            text += line;
        return text;
    }

    using ViewPageframeUI::AskDeleteCurrentStock;
    using ViewPageframeUI::BuildVolumeNote;
    using ViewPageframeUI::FindStocks;
    using ViewPageframeUI::m_addEdit;
    using ViewPageframeUI::m_currentCode;
    using ViewPageframeUI::m_currentCodeCopy;
    using ViewPageframeUI::m_currentStock;
    using ViewPageframeUI::m_descriptionViewer;
    using ViewPageframeUI::m_detailsChain;
    using ViewPageframeUI::m_exchange;
    using ViewPageframeUI::m_groupListBox;
    using ViewPageframeUI::m_groups;
    using ViewPageframeUI::m_inList;
    using ViewPageframeUI::m_limitPanel;
    using ViewPageframeUI::m_minuteBarsChain;
    using ViewPageframeUI::m_estimateChain;
    using ViewPageframeUI::m_plusButton;
    using ViewPageframeUI::m_quote;
    using ViewPageframeUI::m_quoteFrozen;
    using ViewPageframeUI::m_restored;
    using ViewPageframeUI::m_searchListBox;
    using ViewPageframeUI::m_selectedGroupId;
    using ViewPageframeUI::m_seriesTimers;
    using ViewPageframeUI::m_strategyChain;
    using ViewPageframeUI::m_tickRefreshAsked;
    using ViewPageframeUI::m_tickAccumulate;
    using ViewPageframeUI::m_barsBuilt;
    using ViewPageframeUI::OnGroupsUploaded;
    using ViewPageframeUI::m_upload;
    using ViewPageframeUI::RememberedGroupId;
    using ViewPageframeUI::WriteGroupUpload;

private:
    std::vector<std::unique_ptr<VisualComponent>> m_owned;
};

struct StockPageTest : DialogTest {
    std::unique_ptr<GameCenter> center;
    std::unique_ptr<Profile> profile;
    StockPage* page { nullptr };
    Listener* listener { nullptr };

    void SetUp() override
    {
        DialogTest::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_NO_FATAL_FAILURE(LoadStockTable());
        GetRealtimeStockStore().Clear();
        GetRealtimeStockStore().ReloadDestinations();
        center = std::make_unique<GameCenter>(nullptr, nullptr);
        MainFrameUI::SetDataCenter(center.get());
        profile = std::make_unique<Profile>(documents + "/");
        Profile::Current = profile.get();
        StockPage::RememberedGroupId().clear();
        listener = new Listener();
        ASSERT_TRUE(listener->Create(true));
        page = new StockPage();
        ASSERT_TRUE(page->Create(false));
        page->SetVisible(true);
        page->m_restored = true; // the tests restore when they mean to
    }
    void TearDown() override
    {
        if (page)
            page->Release();
        if (listener)
            listener->Release();
        if (manager)
            manager->Update(0);
        MainFrameUI::SetDataCenter(nullptr);
        Profile::Current = nullptr;
        GetRealtimeStockStore().Clear();
        StockPreset::Table().Clear();
        DialogTest::TearDown();
    }

    // A message as the page's window delivers it; whether it was handled.
    bool Deliver(int32_t id, int64_t p1 = 0, int64_t p2 = 0, const std::string& text = std::string())
    {
        UIMessage message = text.empty() ? UIMessage { id, p1, p2, nullptr, nullptr } : UIMessage::WithText(id, text, p2);
        bool handled = false;
        page->OnMessage(message, handled);
        return handled;
    }
    // A quote for a symbol as the feed brings it, through the quote store.
    static void FeedQuote(const std::string& code, const std::string& match, const std::string& limits,
                          const std::string& exchange = "TSE")
    {
        std::string content =
            "{\"tradingSession\":\"0\",\"exchange\":\"" + exchange + "\",\"match\":\"" + match + "\"";
        if (!limits.empty())
            content += ",\"bullBearRefPx\":\"" + limits + "\"";
        content += "}";
        std::string quoted;
        for (char c : content) {
            if (c == '"' || c == '\\')
                quoted.push_back('\\');
            quoted.push_back(c);
        }
        GetRealtimeStockStore().DispatchMessage("sub-" + code, GetText(4101) + code,
                                                "{\"content\":\"" + quoted + "\"}");
    }
};

// The page frame's data center on a UrlRecorder, signed in with a data
// token and the network taken as reachable.
struct RecordedStockPageTest : StockPageTest {
    UrlRecorder connection;

    void SetUp() override
    {
        StockPageTest::SetUp();
        if (HasFatalFailure())
            return;
        center = std::make_unique<GameCenter>(nullptr, &connection);
        center->dataToken = "token";
        MainFrameUI::SetDataCenter(center.get());
        GameCenter::Platform().isNetworkReachable = [] { return true; };
    }
    void TearDown() override
    {
        GameCenter::Platform() = GameCenter::PlatformHooks();
        StockPageTest::TearDown();
    }
};
