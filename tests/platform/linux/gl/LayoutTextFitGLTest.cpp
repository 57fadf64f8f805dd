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
#include "graphics/display/gl/GLFixture.h"
#include "platform/linux/text/ShapeFontIOS.h"
#include "ui/LayoutScaling.h"

#include <dirent.h>

#include <algorithm>
#include <cctype>
#include <sstream>
#include <string>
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

} // namespace
