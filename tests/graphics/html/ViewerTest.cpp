#include "graphics/controls/InputTypes.h"
#include "graphics/controls/RecordingDisplay.h"
#include "graphics/controls/VCControlFactory.h"
#include "graphics/controls/VCDesktop.h"
#include "graphics/display/Redraw.h"
#include "graphics/html/HTMLDocument.h"
#include "graphics/html/VCHTMLFormControls.h"
#include "graphics/html/VCHTMLViewer.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

struct Events {
    std::vector<std::string> clicks;
    std::vector<std::string> hovers; // "(null)" for null
    void OnClick(VisualComponent*, const VCHandlerArgs& args) { clicks.push_back(args.Text ? args.Text : "(null)"); }
    void OnHover(VisualComponent*, const VCHandlerArgs& args) { hovers.push_back(args.Text ? args.Text : "(null)"); }
};

struct HtmlViewer : ::testing::Test {
    void SetUp() override
    {
        viewer = std::make_unique<VCHTMLViewer>();
        viewer->Left = 10;
        viewer->Top = 20;
        viewer->Width = 300;
        viewer->Height = 100;
        viewer->Listener = &events;
        viewer->LinkClickHandler = VCBind(&events, &Events::OnClick);
        viewer->LinkHoverHandler = VCBind(&events, &Events::OnHover);
    }
    void Show(const std::string& markup)
    {
        viewer->Document = TextLines(std::vector<std::string> { markup });
        viewer->UpdateDocument(false, 0);
    }

    ScopedRecordingDisplay display; // the test font: 7 x 12 a byte at size 12
    Events events;
    std::unique_ptr<VCHTMLViewer> viewer;
};

// Ten lines 20 high: pictures that are not there, sized by their attributes.
std::string TenLines()
{
    std::string markup;
    for (int i = 0; i < 10; ++i)
        markup += "<img src=\"none.png\" width=10 height=20><br>";
    return markup;
}

} // namespace

TEST_F(HtmlViewer, LaysOutInsideTheMargin)
{
    Show("short");
    EXPECT_EQ(viewer->GetDocument()->GetContentWidth(), 5 * 7); // arranged: the widest line
    EXPECT_EQ(viewer->ContentWidth, 5 * 7 + 8);
    viewer->Document = TextLines(std::vector<std::string> { "<p align=right>", "r</p>" });
    viewer->UpdateDocument(false, 0);
    EXPECT_EQ(viewer->GetDocument()->GetContentWidth(), 292); // an aligned line spans the layout width
    EXPECT_EQ(viewer->Items[0]->X, 292 - 7);
    EXPECT_EQ(viewer->LineCount(), 2);
}

TEST_F(HtmlViewer, TheSameMarkupAgainIsNotLaidOutNorDrawnAgain)
{
    const auto marks = [](const std::function<void()>& act) {
        const uint64_t before = RedrawGeneration();
        act();
        return RedrawGeneration() != before;
    };
    EXPECT_TRUE(marks([&] { Show("<b>612.00</b> +2.00"); }));
    const HTMLItem* first = viewer->Items.at(0);
    EXPECT_FALSE(marks([&] { Show("<b>612.00</b> +2.00"); }));
    EXPECT_EQ(viewer->Items.at(0), first); // the layout stayed
    const struct {
        const char* change;
        std::function<void()> act;
    } changes[] = {
        { "other markup", [&] { Show("<b>612.50</b> +2.50"); } },
        { "another width", [&] { viewer->Width = 200; viewer->UpdateDocument(false, 0); } },
        { "another font size", [&] { viewer->Font.FontSize = 14; viewer->UpdateDocument(false, 0); } },
        { "an appended layout", [&] { viewer->UpdateDocument(true, 0); } },
        { "the same after an append", [&] { viewer->UpdateDocument(false, 0); } },
        { "another document shown", [&] { viewer->SetDocument(viewer->OwnDocument(), false); } },
        { "the same after that", [&] { viewer->UpdateDocument(false, 0); } },
    };
    for (const auto& change : changes)
        EXPECT_TRUE(marks(change.act)) << change.change;
    EXPECT_FALSE(marks([&] { viewer->UpdateDocument(false, 0); }));
    // A form is laid out again: that empties its fields.
    Show("<input type=text name=a value=1>");
    ASSERT_EQ(viewer->FormControls.size(), 1u);
    auto* edit = dynamic_cast<VCHTMLEdit*>(viewer->FormControls[0].get());
    ASSERT_TRUE(edit);
    edit->SetText("typed");
    Show("<input type=text name=a value=1>");
    ASSERT_EQ(viewer->FormControls.size(), 1u);
    EXPECT_EQ(dynamic_cast<VCHTMLEdit*>(viewer->FormControls[0].get())->GetText(), "1");
}

TEST_F(HtmlViewer, ScrollsByLine)
{
    // Not placed yet: no bar is drawn before the first update.
    EXPECT_FALSE(viewer->VScrollBar->Visible);
    EXPECT_FALSE(viewer->HScrollBar->Visible);
    Show(TenLines());
    EXPECT_EQ(viewer->ContentHeight, 208);
    EXPECT_EQ(viewer->LineAt(108), 5);
    EXPECT_EQ(viewer->LineTop(5), 100);
    EXPECT_EQ(viewer->VScrollBar->Max, 6);
    EXPECT_EQ(viewer->LineTop(-1), 0);
    EXPECT_EQ(viewer->LineTop(99), 200);

    viewer->ScrollByLine = false;
    viewer->UpdateScrollRanges();
    EXPECT_EQ(viewer->VScrollBar->Max, 108);

    // A wheel step beyond the range shows clamped at the next frame.
    viewer->ScrollByLine = true;
    viewer->UpdateScrollRanges();
    viewer->MouseWheel(50);
    EXPECT_EQ(viewer->VScrollBar->Position, 50);
    viewer->Update();
    EXPECT_EQ(viewer->VScrollBar->Position, 6);
    EXPECT_EQ(viewer->VerticalOffset(), 120);
    EXPECT_TRUE(viewer->VScrollBar->Visible);
    EXPECT_FALSE(viewer->HScrollBar->Visible);
    EXPECT_EQ(viewer->VScrollBar->Left, 310);
    EXPECT_EQ(viewer->VScrollBar->Top, 20);
    EXPECT_EQ(viewer->VScrollBar->Height, 100);

    // Shown by its update after the frame that drew the viewer first: the
    // window is drawn again for it, and only then.
    viewer->VScrollBar->Visible = false;
    const uint64_t hidden = RedrawGeneration();
    viewer->Update();
    EXPECT_TRUE(viewer->VScrollBar->Visible);
    EXPECT_NE(RedrawGeneration(), hidden);
    const uint64_t shown = RedrawGeneration();
    viewer->Update();
    EXPECT_EQ(RedrawGeneration(), shown);

    HTMLDocument none;
    viewer->SetDocument(nullptr, true);
    EXPECT_EQ(viewer->LineCount(), -1);
    EXPECT_EQ(viewer->LineTop(1), -1);
    EXPECT_EQ(viewer->LineAt(1), 0);
    viewer->SetDocument(&none, true);
    EXPECT_EQ(viewer->LineAt(1), -1);
    viewer->SetDocument(viewer->OwnDocument(), true);
}

TEST_F(HtmlViewer, HoverAndPressOnLinks)
{
    // "ab" links to x over two runs (plain, then bold); "cd" to y.
    Show("<a href=x>a<b>b</b></a> <a href=y>cd</a>");
    const HTMLItem* first = viewer->Items[0];
    const int32_t midY = 4 + first->Y + first->Height / 2;
    viewer->MouseMove(4 + 3, midY);
    viewer->MouseMove(4 + 7 + 3, midY); // the bold run of the same link
    EXPECT_EQ(events.hovers, (std::vector<std::string> { "x" }));
    EXPECT_TRUE(viewer->Items[1]->Hot);
    EXPECT_FALSE(viewer->Items[0]->Hot);
    viewer->MouseMove(4 + 3 * 7 + 3, midY);
    viewer->MouseMove(200, midY);
    EXPECT_EQ(events.hovers, (std::vector<std::string> { "x", "y", "(null)" }));

    viewer->MouseDown(MouseButton::Primary, 4 + 3 * 7 + 3, midY);
    viewer->MouseDown(2, 4 + 3 * 7 + 3, midY); // only buttons 0 and 1
    viewer->MouseDown(MouseButton::Secondary, 4, midY); // exactly on the left edge: nothing
    viewer->MouseDown(MouseButton::Primary, -1, midY);
    EXPECT_EQ(events.clicks, (std::vector<std::string> { "y" }));
}

TEST_F(HtmlViewer, LinksArePressedThroughTheDesktop)
{
    VCDesktop desktop;
    VCHTMLViewer* shown = viewer.release();
    desktop.AddPanel(shown);
    shown->Document = TextLines(std::vector<std::string> { "go <a href=\"2330\">2330</a>" });
    shown->UpdateDocument(false, 0);
    const HTMLItem* link = shown->Items[1];
    const int32_t x = shown->Left + 4 + link->X + 5;
    const int32_t y = shown->Top + 4 + link->Y + link->Height / 2;
    desktop.OnMouseMove(x, y);
    desktop.OnButtonDown(MouseButton::Primary, x, y);
    desktop.OnButtonUp(MouseButton::Primary, x, y);
    EXPECT_EQ(events.hovers, (std::vector<std::string> { "2330" }));
    EXPECT_EQ(events.clicks, (std::vector<std::string> { "2330" }));
    desktop.RemovePanel(shown);
    delete shown;
}

TEST_F(HtmlViewer, BodyColoursStayWithTheViewer)
{
    Show("<body bgcolor=#ff0000 link=#00ff00 text=#0000ff background=\"../outside.png\">x");
    EXPECT_EQ(PackColor(viewer->Color), 0xFF0000FFu);
    EXPECT_EQ(PackColor(viewer->LinkColor), 0xFF00FF00u);
    EXPECT_EQ(viewer->Glyph.Bitmap, nullptr); // outside the confinement roots: refused
    Show("plain");
    EXPECT_EQ(PackColor(viewer->Color), 0xFF0000FFu);
    EXPECT_EQ(PackColor(viewer->Font.TextColor), 0xFFFF0000u);
}

TEST_F(HtmlViewer, PreparedDocumentsAreShownAndLeftToTheirOwner)
{
    auto prepared = std::make_unique<HTMLDocument>();
    viewer->SetDocument(prepared.get(), true);
    Show("<b>legend</b>"); // fills the shown document
    EXPECT_EQ(prepared->CollectText(), std::vector<std::string> { "legend" });
    EXPECT_TRUE(viewer->OwnDocument()->Lines.empty());
    // The viewer goes while the prepared document is shown: it stays alive.
    viewer.reset();
    EXPECT_EQ(prepared->GetItems().size(), 1u);
}

TEST_F(HtmlViewer, FormSubmitCollectsTheFields)
{
    Show("<input type=hidden name=a value=1><input type=checkbox name=b><input type=submit name=s value=Send>");
    ASSERT_EQ(viewer->FormControls.size(), 2u);
    auto* box = dynamic_cast<VCHTMLCheckBox*>(viewer->FormControls[0].get());
    auto* button = dynamic_cast<VCHTMLButton*>(viewer->FormControls[1].get());
    ASSERT_TRUE(box && button);
    EXPECT_EQ(button->Caption, "Send");
    box->Click();
    EXPECT_TRUE(box->Checked);
    button->Click();
    box->Click();
    button->Click();
    // Fields are the kinds from the text field on: the button itself is not one.
    EXPECT_EQ(events.clicks, (std::vector<std::string> { "?a=1&b=on", "?a=1&b=off" }));

    viewer->Draw();
    EXPECT_EQ(box->Width, 20);
    EXPECT_EQ(box->Height, 16);
    EXPECT_EQ(box->Left, viewer->Left + box->Item->X + 6);

    // A page fill adds an empty part; values are not escaped.
    Show("<input type=hidden name=q value=a&b><pf><input type=submit name=s value=ok>");
    auto* submit = dynamic_cast<VCHTMLButton*>(viewer->FormControls[0].get());
    ASSERT_NE(submit, nullptr);
    EXPECT_EQ(submit->BuildQuery(), "?q=a&b&");
}

TEST_F(HtmlViewer, TextFieldsWriteTheirValuesBack)
{
    Show("<input type=text name=a value=1><input type=checkbox name=b><textarea name=t rows=2>x</textarea>"
         "<input type=submit name=s value=Go>");
    ASSERT_EQ(viewer->FormControls.size(), 4u);
    auto* edit = dynamic_cast<VCHTMLEdit*>(viewer->FormControls[0].get());
    auto* box = dynamic_cast<VCHTMLCheckBox*>(viewer->FormControls[1].get());
    auto* area = dynamic_cast<VCHTMLRichEdit*>(viewer->FormControls[2].get());
    auto* button = dynamic_cast<VCHTMLButton*>(viewer->FormControls[3].get());
    ASSERT_TRUE(edit && box && area && button);
    EXPECT_EQ(edit->GetText(), "1");
    EXPECT_FALSE(edit->AutoSize);
    EXPECT_EQ(area->ScrollType, 1);
    EXPECT_EQ(area->Width, area->Item->Width - 4);

    edit->SetText("xyz");
    EXPECT_EQ(edit->Item->Text, "a=xyz");
    edit->SetText("1");
    box->Click();
    area->Lines = TextLines(std::vector<std::string> { "two\n", "lines & more" });
    area->OnTextChanged();
    EXPECT_EQ(area->Item->Text, "t=two\nlines & more");
    button->Click();
    // Values are not escaped: an '&' typed into a field goes in as it is.
    EXPECT_EQ(events.clicks, (std::vector<std::string> { "?a=1&b=on&t=two\nlines & more" }));

    // Drawn over its item at the scroll offsets, inset by 6 and 4.
    viewer->Draw();
    EXPECT_EQ(edit->Left, viewer->Left + edit->Item->X + 6);
    EXPECT_EQ(edit->Top, viewer->Top + edit->Item->Y + 4);
    EXPECT_EQ(edit->Width, edit->Item->Width - 4);
}

TEST_F(HtmlViewer, SubmitHandlerMayShowNewMarkup)
{
    struct Results {
        VCHTMLViewer* viewer { nullptr };
        std::vector<std::string> queries;
        void OnClick(VisualComponent*, const VCHandlerArgs& args)
        {
            queries.push_back(args.Text);
            viewer->Document = TextLines(std::vector<std::string> { "results for " + queries.back() });
            viewer->UpdateDocument(false, 0); // drops the form and its controls
        }
    } results;
    results.viewer = viewer.get();
    viewer->Listener = &results;
    viewer->LinkClickHandler = VCBind(&results, &Results::OnClick);
    Show("<input type=hidden name=q value=2330><input type=submit name=s value=Go>");
    ASSERT_EQ(viewer->FormControls.size(), 1u);
    viewer->FormControls[0]->Click();
    EXPECT_EQ(results.queries, std::vector<std::string> { "?q=2330" });
    EXPECT_TRUE(viewer->FormControls.empty());
    EXPECT_EQ(viewer->GetDocument()->CollectText(), std::vector<std::string> { "results for ?q=2330" });
}

TEST_F(HtmlViewer, FactoryMakesViewersAndPropertiesRoundTrip)
{
    auto made = VCControlFactory::Create(VCControlFactory::HTMLViewer);
    ASSERT_NE(dynamic_cast<VCHTMLViewer*>(made.get()), nullptr);

    viewer->Document = TextLines(std::vector<std::string> { "<b>a</b>" });
    viewer->ClientMargin = 2;
    viewer->ScrollType = VCHTMLViewer::SCROLL_BOTH;
    viewer->VScrollBar->ParentAlign = VCHTMLVScrollBar::PA_LEFT;
    VCPropertyBag bag;
    viewer->SaveProperties(bag, "");
    VCHTMLViewer copy;
    copy.LoadProperties(bag, "");
    EXPECT_EQ(copy.ClientMargin, 2);
    EXPECT_EQ(copy.ScrollType, VCHTMLViewer::SCROLL_BOTH);
    EXPECT_EQ(copy.VScrollBar->ParentAlign, VCHTMLVScrollBar::PA_LEFT);
    ASSERT_EQ(copy.Items.size(), 1u); // loading lays the document out
    EXPECT_TRUE(copy.Items[0]->Bold);
}

TEST_F(HtmlViewer, DrawsOnlyVisibleItemsAtTheScrollOffset)
{
    std::string markup;
    for (int i = 0; i < 20; ++i)
        markup += "line" + std::to_string(i) + "<br>";
    Show("<a href=z>" + markup + "</a>");
    viewer->VScrollBar->Position = 3;
    viewer->MouseMove(4 + 5, 4 + 5); // over line3
    display.display.calls.clear();
    viewer->Draw();
    std::vector<std::string> texts;
    for (const auto& call : display.display.Only("text"))
        texts.push_back(call.text);
    ASSERT_FALSE(texts.empty());
    // Line 2 still shows its lower part above line 3 at the top.
    EXPECT_EQ(texts.front(), "line2");
    EXPECT_EQ(texts[1], "line3");
    EXPECT_LT(texts.size(), 9u);
    // The hot run sits on the hot-spot fill and is drawn in LinkColor, other
    // link runs in ALinkColor.
    const auto calls = display.display.Only("text");
    EXPECT_EQ(calls[0].textColor, PackColor(viewer->ALinkColor));
    EXPECT_EQ(calls[1].textColor, PackColor(viewer->LinkColor));
    int hotFills = 0;
    for (const auto& fill : display.display.Only("fill"))
        hotFills += fill.color == PackColor(viewer->HotSpotColor) && fill.box.left == calls[1].box.left;
    EXPECT_EQ(hotFills, 1);
}

TEST_F(HtmlViewer, DrawsAnotherDocumentAtAPlaceWithoutMarkingAndKeepsItsOwn)
{
    // A template viewer: the legend is laid out into a document of its own,
    // and the viewer goes back to showing a form in its own document.
    HTMLDocument legend;
    viewer->SetDocument(&legend, true);
    Show("legend");
    viewer->SetDocument(viewer->OwnDocument(), true);
    Show("own <input type=text name=a value=1>");
    ASSERT_EQ(viewer->FormControls.size(), 1u);
    auto* edit = dynamic_cast<VCHTMLEdit*>(viewer->FormControls[0].get());
    ASSERT_TRUE(edit);
    edit->SetText("typed");
    const std::vector<HTMLItem*> items = viewer->Items;
    const int32_t contentHeight = viewer->ContentHeight;
    viewer->VScrollBar->Max = 3; // as a longer document's layout left it
    display.display.calls.clear();
    viewer->Draw();
    const auto ownTexts = display.display.Only("text");
    ASSERT_FALSE(ownTexts.empty());
    EXPECT_EQ(ownTexts[0].text, "own ");

    display.display.calls.clear();
    const uint64_t faults = RedrawMarksWhilePainting();
    const uint64_t generation = RedrawGeneration();
    {
        RedrawPaintScope painting;
        viewer->DrawDocumentAt(&legend, 5, 7);
        VCHTMLViewer::ShownForDrawing shown(*viewer, &legend);
        viewer->DrawAt(0, 40);
    }
    EXPECT_EQ(RedrawMarksWhilePainting(), faults);
    EXPECT_EQ(RedrawGeneration(), generation);
    const auto texts = display.display.Only("text");
    ASSERT_EQ(texts.size(), 2u);
    for (const auto& text : texts)
        EXPECT_EQ(text.text, "legend");
    // The same margin as its own line's, shifted.
    EXPECT_EQ(texts[0].box.left, ownTexts[0].box.left + 5);
    EXPECT_EQ(texts[1].box.left, ownTexts[0].box.left);
    EXPECT_EQ(texts[1].box.top, texts[0].box.top - 7 + 40);

    // Back as it was: the same layout, the same typed field, the same range,
    // and the same markup again is no change to draw.
    EXPECT_EQ(viewer->GetDocument(), viewer->OwnDocument());
    EXPECT_EQ(viewer->Items, items);
    EXPECT_EQ(viewer->ContentHeight, contentHeight);
    EXPECT_EQ(viewer->VScrollBar->Max, 3);
    ASSERT_EQ(viewer->FormControls.size(), 1u);
    EXPECT_EQ(viewer->FormControls[0].get(), edit);
    EXPECT_EQ(edit->GetText(), "typed");
    Show("own");
    const uint64_t laidOut = RedrawGeneration();
    Show("own");
    EXPECT_EQ(RedrawGeneration(), laidOut);
    {
        RedrawPaintScope painting;
        viewer->DrawDocumentAt(&legend, 0, 0);
    }
    Show("own");
    EXPECT_EQ(RedrawGeneration(), laidOut);
}
