// The ETF page against the local demo service: its controls and help, the
// hot grid's chain (list, holdings, snapshots), the composition's sorting,
// the grid's clicks, the funds of tab 1 and the holdings of tab 2, a tab
// without entries, faults that keep what was shown, and the pie drawn on
// the GL context.
#include "support/ScreenDemoFixture.h"
#include "support/DrawnTexts.h"

#include "datacenter/records/EtfCalendarRecords.h"
#include "engine/tables/EtfPreset.h"
#include "engine/tables/StringPreset.h"
#include "graphics/controls/VCButton.h"
#include "graphics/controls/VCLabel.h"
#include "graphics/controls/VCListBox.h"
#include "graphics/controls/VCScrollBar.h"
#include "screens/frame/MainFrameUI.h"
#include "screens/industry/EtfPageframeUI.h"
#include "screens/industry/IndustryScreens.h"
#include "screens/stocklist/ViewStockUI.h"
#include "support/gl/PixelColours.h"
#include "ui/ControlBinding.h"
#include "globalfunc/PrintfText.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace {

class TestEtfPage : public EtfPageframeUI {
public:
    using EtfPageframeUI::m_restored;
};

class EtfPageDemo : public FrameScreenDemo {
protected:
    EtfPageDemo() { demo.folder = "etf"; demo.stringTable = true; }
    void SetUp() override
    {
        FrameScreenDemo::SetUp();
        if (HasFatalFailure())
            return;
        RegisterIndustryScreens();
        EtfPreset::Table().Clear();
        ASSERT_TRUE(EtfPreset::LoadDefault());
        GetFrameHooks().openDetachedWindow = [this](int32_t type, const std::string& code, const std::string&) {
            opened.push_back(std::to_string(type) + ":" + code);
        };
        ASSERT_NO_FATAL_FAILURE(OpenPage(page));
    }
    void TearDown() override
    {
        GetFrameHooks().openDetachedWindow = nullptr;
        if (page)
            page->Release();
        FrameScreenDemo::TearDown();
        EtfPreset::Table().Clear();
    }
    bool Idle() const { return connection->InFlightCount() == 0; }
    bool Run(const std::function<bool()>& done) { return RunUntil(page, done); }
    // Tab 0 entered, its first ETF's composition and changes built.
    void SettleHot()
    {
        page->OnShow(true);
        ASSERT_TRUE(Run([&] {
            return !page->Entries().empty() && !page->Companies().empty() && Count(GameCenter::kEtfEquitiesMessage) >= 1 &&
                   Idle();
        }));
    }
    std::pair<int32_t, int32_t> CellCentre(int32_t i) const
    {
        const VCButton* t = page->CellTemplate();
        const int32_t left = t->Left - page->GridPanel()->Left;
        return { left + (i % 3) * t->Width + t->Width / 2, (i / 3) * t->Height + t->Height / 2 };
    }

    TestEtfPage* page { nullptr };
    std::vector<std::string> opened;
};

} // namespace

TEST_F(EtfPageDemo, EveryControlTheHandlersUseIsInTheLayoutAndTheHelpOpens)
{
    for (const std::string& name : EtfPageframeUI::ControlNames())
        EXPECT_NE(FindControl(*page, name), nullptr) << name;
    for (int k = 0; k < EtfPageframeUI::kTabs; ++k)
        EXPECT_FALSE(page->TabButton(k)->Hint.empty()) << k;
    EXPECT_EQ(page->Palette().size(), 384u);
    page->OpenManual();
    ASSERT_NE(page->GetManual(), nullptr);
    EXPECT_TRUE(page->GetManual()->IsVisible());
}

TEST_F(EtfPageDemo, TheHotGridShowsTheFirstEtfsCompositionAndChanges)
{
    ASSERT_NO_FATAL_FAILURE(SettleHot());
    EXPECT_TRUE(page->TabButton(0)->Down);
    const industry::GridEntry& first = page->Entries().front();
    EXPECT_EQ(first.code, "0050");
    EXPECT_TRUE(first.selected);
    EXPECT_EQ(page->GetTopText(), first.code + " " + first.name);
    EXPECT_EQ(page->CurrentCode(), "0050");
    // 0050's last holding names no industry: it is a company only.
    EXPECT_EQ(page->Companies().size(), 50u);
    ASSERT_FALSE(page->Industries().empty());
    float shares = 0;
    for (const EtfIndustry& i : page->Industries())
        shares += i.share;
    EXPECT_LT(shares, 1.0f);
    EXPECT_GT(shares, 0.9f);
    EXPECT_FALSE(page->NoIndustryLabel()->Visible);
    // Companies start by weight, largest first.
    for (size_t i = 1; i < page->Companies().size(); ++i)
        EXPECT_GE(page->Companies()[i - 1].weight, page->Companies()[i].weight);

    // The changes: two names per row, labelled joined or left.
    const std::vector<std::string>& cells = page->ChangeList()->Items;
    ASSERT_FALSE(cells.empty());
    ASSERT_EQ(cells.size() % 2, 0u);
    const std::set<std::string> labels { GetText(8227), GetText(8226) };
    for (size_t i = 1; i < cells.size(); i += 2)
        EXPECT_TRUE(labels.count(cells[i])) << cells[i];
    page->SelectElement(page->ElementButton(1));
    EXPECT_TRUE(page->ChangeList()->Visible);
    EXPECT_FALSE(page->CompositionPanel()->Visible);
    EXPECT_FALSE(page->NoChangeLabel()->Visible);
    // A changed row opens its stock in a detached window.
    page->ChangeList()->RowIndex = 0;
    page->OnChangePress();
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], "0:" + etf::CodeOfChangeRow(cells[0]));
    page->SelectElement(page->ElementButton(0));

    // A press on the weight header sorts ascending; a company row opens.
    const etf::CompositionLayout layout = page->Layout();
    const std::vector<int32_t>& widths = FindControl(*page, "EtfCompanyListBox") ?
        dynamic_cast<VCListBox*>(FindControl(*page, "EtfCompanyListBox"))->ColumnWidths : std::vector<int32_t>();
    ASSERT_EQ(widths.size(), 4u);
    const int32_t headerY = layout.CompanyHeaderTop() + layout.companyHeader / 2;
    page->OnCompositionPress(widths[0] + widths[1] + widths[2] / 2, headerY);
    EXPECT_EQ(page->SortDirectionState(), etf::Ascending);
    EXPECT_LE(page->Companies().front().weight, page->Companies().back().weight);
    page->OnCompositionPress(5, layout.CompanyRowTop(0) + layout.row / 2);
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[1], "0:" + page->Companies().front().code);
    page->OnCompositionPress(5, layout.CompanyRowTop(50) + layout.row / 2);
    EXPECT_EQ(opened.size(), 2u);
}

TEST_F(EtfPageDemo, GridClicksAndTabChangesDropPendingWork)
{
    ASSERT_NO_FATAL_FAILURE(SettleHot());
    ASSERT_GE(page->Entries().size(), 2u);
    // Pressed on one cell, released on another: nothing changes.
    const auto a = CellCentre(0), b = CellCentre(1);
    page->OnEntryPress(a.first, a.second);
    page->OnEntryRelease(b.first, b.second);
    EXPECT_TRUE(page->Entries()[0].selected);
    EXPECT_LE(page->HoldingsCountdown(), 0.0f);
    // A click on the second ETF asks again; leaving the tab before the
    // countdown runs out sends nothing.
    page->OnEntryPress(b.first, b.second);
    page->OnEntryRelease(b.first, b.second);
    EXPECT_TRUE(page->Entries()[1].selected);
    EXPECT_GT(page->HoldingsCountdown(), 0.0f);
    EXPECT_EQ(page->CurrentCode(), page->Entries()[1].code);
    Clear();
    page->SelectTab(page->TabButton(1));
    EXPECT_EQ(page->HoldingsCountdown(), 0.0f);
    EXPECT_EQ(page->EquityCountdown(), 0.0f);
    ASSERT_TRUE(Run([&] { return !page->FundList()->Items.empty() && Idle(); }));
    EXPECT_EQ(Count(GameCenter::kEtfShareHoldingMessage), 0u);
    EXPECT_EQ(Count(GameCenter::kEtfEquitiesMessage), 0u);

    // Tab 1: the funds of etf.txt that hold the first stock (the demo's two
    // funds with holdings), counted in the title.
    ViewStockUI* list = page->GetStockList();
    std::vector<std::string> codes;
    list->GetCodes(codes);
    EXPECT_FALSE(codes.empty());
    EXPECT_EQ(page->FundList()->Items.size(), 8u);
    EXPECT_EQ(page->TitleLabel()->Caption, page->TabButton(1)->Hint + "(2)"); // a count, never padded ("02")
    for (size_t i = 0; i < page->FundList()->Items.size(); i += 4)
        EXPECT_EQ(page->FundList()->Items[i].find('<'), std::string::npos);

    // Tab 2: the symbols of the other set; the first one's holdings fill the list.
    page->SelectTab(page->TabButton(2));
    ASSERT_TRUE(Run([&] { return !page->Entries().empty() && Count(GameCenter::kEtfShareHoldingMessage) >= 1 && Idle(); }));
    EXPECT_TRUE(page->CreditPanel()->Visible);
    EXPECT_FALSE(page->GridPanel()->Visible);

    // A tab without entries shows its note and asks for no holdings.
    GameCenter::EtfStock* hot = nullptr;
    for (uint64_t i = 0; i < center->etfStocks.Count(); ++i)
        if ((hot = center->etfStocks.At(i).Get()))
            hot->is_hot = false;
    Clear();
    page->SelectTab(page->TabButton(0));
    Settle(page);
    EXPECT_TRUE(page->Entries().empty());
    EXPECT_TRUE(page->NoDataLabel()->Visible);
    EXPECT_EQ(Count(GameCenter::kEtfShareHoldingMessage), 0u);
    EXPECT_EQ(page->HoldingsCountdown(), 0.0f);
}

TEST_F(EtfPageDemo, FaultsKeepWhatEachViewShowed)
{
    ASSERT_NO_FATAL_FAILURE(SettleHot());
    const size_t companies = page->Companies().size();
    const std::vector<std::string> changes = page->ChangeList()->Items;
    for (const char* fault : { "status500", "empty", "truncated", "shortrows" }) {
        ASSERT_TRUE(ArmFault("nydra2-api/api/data/BU1-10010a/0050/1", fault)) << fault;
        ASSERT_TRUE(ArmFault("nydra2-api/api/sc/etf/equity/0050", fault)) << fault;
        Clear();
        page->OnEntryPress(CellCentre(0).first, CellCentre(0).second);
        page->OnEntryRelease(CellCentre(0).first, CellCentre(0).second);
        ASSERT_TRUE(Run([&] {
            return Count(GameCenter::kEtfShareHoldingMessage) >= 1 && Count(GameCenter::kEtfEquitiesMessage) >= 1 &&
                   Idle();
        })) << fault;
        Settle(page);
        EXPECT_EQ(page->Companies().size(), companies) << fault;
        // A failed reply keeps the changes; short rows are read as far as they go.
        if (std::string(fault) != "shortrows") {
            EXPECT_EQ(page->ChangeList()->Items, changes) << fault;
        }
    }
    // Answered again, the page goes on.
    Clear();
    page->OnEntryPress(CellCentre(0).first, CellCentre(0).second);
    page->OnEntryRelease(CellCentre(0).first, CellCentre(0).second);
    ASSERT_TRUE(Run([&] { return Count(GameCenter::kEtfEquitiesMessage) >= 1 && Idle(); }));
    Settle(page);
    EXPECT_EQ(page->ChangeList()->Items, changes);
}

TEST_F(EtfPageDemo, ThePieIsRoundAndColouredByItsIndustries)
{
    ASSERT_NO_FATAL_FAILURE(SettleHot());
    VisualComponent* panel = page->CompositionPanel();
    VisualComponent* circle = FindControl(*page, "CirclePanel");
    ASSERT_TRUE(panel && circle);
    // The pie drawn at the origin of the test context.
    const int32_t dx = -circle->Left, dy = -circle->Top;
    // The panel goes with it: the pie is clipped to the panel.
    for (VisualComponent* c : { circle, panel }) {
        c->Left += dx;
        c->Top += dy;
    }
    display->Clear(0xFF000000);
    display->BeginFrame();
    display->SetViewport(nullptr);
    display->SetClipRect(nullptr);
    page->PaintComposition(panel);
    display->EndFrame();
    const int32_t size = std::min(circle->Width, 256);
    const uint32_t centre = ctx->ReadPixel(size / 2 + 5, size / 2 + 5);
    const uint32_t corner = ctx->ReadPixel(3, size - 4);
    for (VisualComponent* c : { circle, panel }) {
        c->Left -= dx;
        c->Top -= dy;
    }
    EXPECT_FALSE(gltest::Near(centre, gltest::Rgb(0, 0, 0), 40)) << std::hex << centre << " the pie is drawn";
    EXPECT_TRUE(gltest::Near(corner, gltest::Rgb(0, 0, 0))) << std::hex << corner << " the corner lies outside the disc";
}

// The composition's companies as a member reads them: the header left to
// right in the header's own colour (a caption is no rise), then each
// company's figures under it as the demo's holdings reply gives them: the
// change red above zero, green below, neither at zero (never "-0.00").
TEST_F(EtfPageDemo, EachCompanyReadsTheRepliesFiguresUnderTheHeaderInTheirColours)
{
    ASSERT_NO_FATAL_FAILURE(SettleHot());
    // Scrolled down to the companies.
    auto* scroll = dynamic_cast<VCScrollBar*>(FindControl(*page, "ScrollBar0"));
    ASSERT_NE(scroll, nullptr);
    scroll->Position = std::min(page->Layout().CompanyHeaderTop(), scroll->Max);
    const DrawnFrame frame = DrawFrameTextColours(*display, *context->Manager());
    const size_t header = frame.Find("成分股", frame.Find("成分異動"));
    ASSERT_LT(header, frame.texts.size()) << frame.Joined();
    EXPECT_TRUE(RowReads(frame, header, { { "成分股", CellWant::kFlat }, { "持股", CellWant::kFlat },
                                          { "權重", CellWant::kFlat }, { "增減", CellWant::kFlat } }));
    size_t checked = 0, rises = 0, falls = 0;
    for (uint64_t i = 0; i < center->etfShareHoldings.Count(); ++i) {
        RefPtr<GameCenter::ETF_ShareHolding> h = center->etfShareHoldings.At(i);
        ASSERT_TRUE(h);
        const size_t at = frame.Find(h->text3, header);
        if (at >= frame.texts.size())
            continue; // below the panel
        SCOPED_TRACE(h->text3);
        const double change = std::round(double(h->cell8) * 100) / 100;
        EXPECT_TRUE(RowReads(frame, at,
                             { { h->text3 },
                               { PrintfText("%.0f", double(h->cell6)), CellWant::kFlat }, // lots, whole
                               { PrintfText("%.2f%%", double(h->cell7)), CellWant::kFlat },
                               { PrintfText("%.2f", change == 0 ? 0.0 : change),
                                 change > 0 ? CellWant::kRise : change < 0 ? CellWant::kFall : CellWant::kFlat } }))
            << frame.Joined();
        ++checked;
        rises += change > 0;
        falls += change < 0;
    }
    EXPECT_GT(checked, 5u);
    EXPECT_GT(rises, 0u);
    EXPECT_GT(falls, 0u);
}
