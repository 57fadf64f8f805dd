// The shipped layouts measured with the real faces (FreeType, fontconfig,
// HarfBuzz) at the design size and at the window sizes a member meets: every
// caption a layout shows fits its control, and every shown control lies on
// its layout's base.
#include "graphics/controls/VCButton.h"
#include "graphics/controls/VCControlFactory.h"
#include "graphics/controls/VCDesktop.h"
#include "graphics/controls/VCLabel.h"
#include "graphics/controls/VCListBox.h"
#include "graphics/controls/VCObject.h"
#include "graphics/controls/VCObjectList.h"
#include "graphics/controls/VCScrollBar.h"
#include "graphics/display/gl/GLFixture.h"
#include "platform/linux/text/ShapeFontIOS.h"
#include "ui/LayoutScaling.h"

#include <dirent.h>

#include <algorithm>
#include <cctype>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

// Every layout of the resource folder (the settings example is no layout);
// `anyCase`: with the screens whose file names keep their class's capitals.
std::vector<std::string> LayoutFiles(bool anyCase = false)
{
    std::vector<std::string> names;
    if (DIR* dir = opendir(VC_MEDIA_DIR)) {
        while (dirent* entry = readdir(dir)) {
            const std::string name = entry->d_name;
            std::string lower = name;
            if (anyCase)
                std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return char(std::tolower(c)); });
            if (name.size() > 6 && name.compare(name.size() - 4, 4, ".xml") == 0 && lower.find("ui") != std::string::npos)
                names.push_back(name);
        }
        closedir(dir);
    }
    std::sort(names.begin(), names.end());
    return names;
}

struct LayoutTextFitGL : GLFixture {
    void SetUp() override
    {
        GLFixture::SetUp();
        if (HasFatalFailure())
            return;
        RegisterControlClasses();
        display->AddFont(ShapeFontIOS::Create());
    }
    void TearDown() override
    {
        display->SetTextScale(1, 1);
        GLFixture::TearDown();
    }
    int32_t Measure(const VCFontStyle& font, const std::string& text)
    {
        int32_t w = 0, h = 0;
        EXPECT_TRUE(display->SetFont(font.FontName, font.FontSize, font.DisplayStyle())) << font.FontName;
        EXPECT_TRUE(display->MeasureText(text, w, h)) << text;
        return w;
    }
};

TEST_F(LayoutTextFitGL, EveryShownCaptionFitsItsControlAtTheDesignAndSmallWindowSizes)
{
    const std::vector<std::string> files = LayoutFiles();
    ASSERT_GE(files.size(), 30u);
    // The design size, the default window and the smallest one tried.
    const double ratios[] = { 1.0, Letterbox::Of(1280, 683, false).ratioX, Letterbox::Of(1000, 600, false).ratioX };
    int measured = 0;
    for (const std::string& file : files) {
        VCDesktop desktop;
        VCObjectList layout(&desktop);
        ASSERT_TRUE(layout.LoadXML(std::string(VC_MEDIA_DIR) + "/" + file)) << file << ": " << layout.LastError;
        for (const auto& entry : layout.Objects) {
            auto* label = dynamic_cast<VCLabel*>(entry->GetComponent());
            if (!label || !label->Visible || label->Caption.empty())
                continue;
            auto* button = dynamic_cast<VCButton*>(label);
            for (double ratio : ratios) {
                display->SetTextScale(float(ratio), float(ratio));
                const int32_t room = ScaleSize(label->Width, ratio);
                SCOPED_TRACE(file + " " + entry->Name + " \"" + label->Caption + "\" at " + std::to_string(ratio));
                EXPECT_LE(Measure(label->Font, label->Caption), room);
                // A chosen menu or tab button draws its caption bold.
                if (button && button->UseDownFont) {
                    EXPECT_LE(Measure(button->DownFont, label->Caption), room);
                }
                ++measured;
            }
        }
    }
    EXPECT_GT(measured, 300);
}

// The columns a list's Hint gives as fractions of its width (empty when the
// hint is something else).
std::vector<double> ColumnFractions(const std::string& hint)
{
    std::istringstream in(hint);
    std::vector<double> fractions;
    double f = 0, sum = 0;
    while (in >> f) {
        fractions.push_back(f);
        sum += f;
    }
    if (!in.eof() || sum <= 0 || sum > 1.001)
        return {};
    return fractions;
}

TEST_F(LayoutTextFitGL, EveryShownListHeaderFitsItsColumnAtTheDesignAndSmallWindowSizes)
{
    // A header is drawn from its column's padding and cut at the column's
    // edge: a longer one runs into the next header ("買超(張比重").
    const double ratios[] = { 1.0, Letterbox::Of(1280, 683, false).ratioX, Letterbox::Of(1920, 1080, false).ratioX };
    int measured = 0;
    for (const std::string& file : LayoutFiles(true)) {
        VCDesktop desktop;
        VCObjectList layout(&desktop);
        ASSERT_TRUE(layout.LoadXML(std::string(VC_MEDIA_DIR) + "/" + file)) << file << ": " << layout.LastError;
        for (const auto& entry : layout.Objects) {
            auto* list = dynamic_cast<VCListBox*>(entry->GetComponent());
            if (!list || !list->Visible || !list->ShowHeader)
                continue;
            const std::vector<double> fractions = ColumnFractions(list->Hint);
            for (size_t c = 0; c < fractions.size() && c < list->Headers.size(); ++c) {
                const std::string& header = list->Headers[c];
                if (header.empty())
                    continue;
                for (double ratio : ratios) {
                    display->SetTextScale(float(ratio), float(ratio));
                    const int32_t column = int32_t(double(ScaleSize(list->Width, ratio)) * fractions[c]);
                    const int32_t padding = ScaleSize(list->TextPadding, ratio);
                    const int32_t room =
                        list->HeaderFont.HAlign == VCFontStyle::ALIGN_CENTER ? column : column - padding;
                    SCOPED_TRACE(file + " " + entry->Name + " \"" + header + "\" at " + std::to_string(ratio));
                    EXPECT_LE(Measure(list->HeaderFont, header), room);
                    ++measured;
                }
            }
        }
    }
    EXPECT_GT(measured, 20);
}

// Figures and names the screens write into a layout's labels and list cells
// at run time, as wide as real data makes them: each fits the room its
// control leaves before the next thing drawn beside it (a bar, the next
// caption), after the label's own shrinking where it has any.
TEST_F(LayoutTextFitGL, TheWidestFiguresTheScreensWriteFitTheirRoom)
{
    struct Figure {
        const char* file;
        const char* control;
        int column; // a list's column; -1 for a label
        const char* text;
    } figures[] = {
        // The overview's institutional amounts (億, two decimals; never a
        // sign) and its margin figures.
        { "marketui.xml", "ForeignLabel", -1, "9999.99億" },
        { "marketui.xml", "TrustLabel", -1, "1202.42億" },
        { "marketui.xml", "SelfLabel", -1, "9999.99億" },
        { "marketui.xml", "SumLabel", -1, "2802.78億" },
        { "marketui.xml", "FinancingLabel", -1, "9999.99" },
        { "marketui.xml", "MarginLabel", -1, "9999999" },
        { "marketui.xml", "CorporateLabel", -1, "9999999" },
        // The overview's weight stocks: a name ends before its bar.
        { "marketui.xml", "StockNameLabel", -1, "台灣高鐵" },
        { "marketui.xml", "StockNameLabel", -1, "矽力*-KY" },
        // The chips page's buyer and seller shares end before their bars.
        { "AnalyseChipsUI.xml", "PkBuyListBox", 0, "100.00" },
        { "AnalyseChipsUI.xml", "PkSellListBox", 0, "100.00" },
    };
    const double ratios[] = { 1.0, Letterbox::Of(1280, 683, false).ratioX, Letterbox::Of(1920, 1080, false).ratioX };
    for (const Figure& f : figures) {
        VCDesktop desktop;
        VCObjectList layout(&desktop);
        ASSERT_TRUE(layout.LoadXML(std::string(VC_MEDIA_DIR) + "/" + f.file)) << f.file << ": " << layout.LastError;
        VCObject* entry = layout.FindByName(f.control);
        ASSERT_TRUE(entry && entry->GetComponent()) << f.file << " " << f.control;
        for (double ratio : ratios) {
            SCOPED_TRACE(std::string(f.file) + " " + f.control + " \"" + f.text + "\" at " + std::to_string(ratio));
            display->SetTextScale(float(ratio), float(ratio));
            if (f.column < 0) {
                auto* label = dynamic_cast<VCLabel*>(entry->GetComponent());
                ASSERT_NE(label, nullptr);
                const int32_t designWidth = label->Width;
                label->Width = ScaleSize(designWidth, ratio);
                label->Caption = f.text;
                label->Invalidate();
                label->Update();
                VCFontStyle font = label->Font;
                font.FontSize = label->ScaledFontSize;
                EXPECT_LE(Measure(font, f.text), label->Width);
                label->Width = designWidth;
            } else {
                auto* list = dynamic_cast<VCListBox*>(entry->GetComponent());
                ASSERT_NE(list, nullptr);
                const std::vector<double> fractions = ColumnFractions(list->Hint);
                ASSERT_LT(size_t(f.column), fractions.size());
                const int32_t column = int32_t(double(ScaleSize(list->Width, ratio)) * fractions[size_t(f.column)]);
                EXPECT_LE(Measure(list->Font, f.text), column - ScaleSize(list->TextPadding, ratio));
            }
        }
    }
}

TEST_F(LayoutTextFitGL, EveryShownControlLiesOnItsLayoutsBase)
{
    for (const std::string& file : LayoutFiles()) {
        VCDesktop desktop;
        VCObjectList layout(&desktop);
        ASSERT_TRUE(layout.LoadXML(std::string(VC_MEDIA_DIR) + "/" + file)) << file;
        ASSERT_GT(layout.Count(), 0) << file;
        const VisualComponent* base = layout.GetItem(0)->GetComponent();
        ASSERT_NE(base, nullptr);
        for (const auto& entry : layout.Objects) {
            const VisualComponent* c = entry->GetComponent();
            // Hidden controls are placed by their screens when they show.
            if (!c || !c->Visible)
                continue;
            SCOPED_TRACE(file + " " + entry->Name);
            EXPECT_GE(c->Left, base->Left);
            EXPECT_GE(c->Top, base->Top);
            EXPECT_LE(c->Left + c->Width, base->Left + base->Width);
            EXPECT_LE(c->Top + c->Height, base->Top + base->Height);
        }
    }
}

// A list shows a bar once its rows or columns outrun it (a smaller window,
// a longer list): every list's bars wear the layout's colours, never the
// control's own grey; a row a member can choose is marked in the layout's
// colour too, never the control's own blue.
TEST_F(LayoutTextFitGL, EveryListsBarsAndChosenRowWearTheLayoutsColours)
{
    const VCListBox plain;
    int checked = 0;
    for (const std::string& file : LayoutFiles()) {
        VCDesktop desktop;
        VCObjectList layout(&desktop);
        ASSERT_TRUE(layout.LoadXML(std::string(VC_MEDIA_DIR) + "/" + file)) << file;
        for (const auto& entry : layout.Objects) {
            auto* list = dynamic_cast<VCListBox*>(entry->GetComponent());
            if (!list)
                continue;
            SCOPED_TRACE(file + " " + entry->Name);
            using Bars = std::pair<const VCScrollBar*, const VCScrollBar*>;
            for (const Bars& bars : { Bars { list->VScrollBar, plain.VScrollBar },
                                      Bars { list->HScrollBar, plain.HScrollBar } }) {
                ASSERT_TRUE(bars.first && bars.second);
                EXPECT_NE(bars.first->Color, bars.second->Color);
                EXPECT_NE(bars.first->DragBar->Color, bars.second->DragBar->Color);
            }
            if (list->Selectable) {
                EXPECT_NE(list->HighlightColor, plain.HighlightColor);
            }
            ++checked;
        }
    }
    EXPECT_GT(checked, 100);
}

} // namespace
