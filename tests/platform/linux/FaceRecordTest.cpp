#include "platform/linux/text/FaceRecord.h"

#include "engine/core/VerboseLog.h"
#include "platform/linux/text/ShapeFontIOS.h"

#include <fontconfig/fontconfig.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr char32_t kHan = 0x4E2D;
const char* const kLatinFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
const char* const kOtherFont = "/usr/share/fonts/truetype/dejavu/DejaVuSerif.ttf";
const char* const kHanFonts = "/usr/share/fonts/opentype/noto";

std::string ReadAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void WriteAll(const std::string& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

// A second later than the place's time: what an edit or an added file does.
void Touch(const fs::path& place)
{
    fs::last_write_time(place, fs::last_write_time(place) + std::chrono::seconds(1));
}

// A font set-up of its own, as the member's would be: a configuration file
// (Helvetica drawn with DejaVu Sans, as the metric aliases do), a font folder
// with one face in it, and the system's Chinese faces. The user's fontconfig
// places point into the folder too.
class FaceRecordTest : public testing::Test {
protected:
    void SetUp() override
    {
        folder = fs::path(testing::TempDir())
            / ("face-record-" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(folder);
        fs::create_directories(folder / "fonts");
        fs::create_directories(folder / "xdg");
        fs::copy_file(kLatinFont, folder / "fonts" / "DejaVuSans.ttf");
        WriteAll(ConfigFile(), "<fontconfig><cachedir>" + testing::TempDir() + "fontconfig-cache</cachedir><dir>"
                     + (folder / "fonts").string() + "</dir><dir>" + kHanFonts
                     + "</dir><alias><family>Helvetica</family><prefer><family>DejaVu Sans</family></prefer>"
                       "</alias></fontconfig>");
        const char* xdg = std::getenv("XDG_CONFIG_HOME");
        savedXdg = xdg ? xdg : "";
        hadXdg = xdg != nullptr;
        setenv("XDG_CONFIG_HOME", (folder / "xdg").c_str(), 1);
        record = (folder / "font-faces.txt").string();
    }

    void TearDown() override
    {
        if (hadXdg)
            setenv("XDG_CONFIG_HOME", savedXdg.c_str(), 1);
        else
            unsetenv("XDG_CONFIG_HOME");
    }

    std::string ConfigFile() const { return (folder / "fonts.conf").string(); }

    // A catalog as a new start has it: nothing asked yet.
    std::unique_ptr<FontCatalog> NewCatalog() const
    {
        FcConfig* config = FcConfigCreate();
        FcConfigParseAndLoad(config, reinterpret_cast<const FcChar8*>(ConfigFile().c_str()), FcTrue);
        FcConfigBuildFonts(config);
        return std::make_unique<FontCatalog>(config);
    }

    static std::vector<FaceRequest> Requests()
    {
        return { ShapeFontIOS::RequestForStyle(0), ShapeFontIOS::RequestForStyle(FontStyleBold),
                 ShapeFontIOS::RequestForStyle(FontStyleItalic) };
    }

    // One start's warm-up: true when it took the record's faces. The record
    // it composes is saved, as the program does after the first frame.
    bool Start(FontCatalog& catalog) const
    {
        std::string next;
        const bool seeded = FaceRecord::WarmUp(catalog, record, Requests(), kHan, next);
        if (!next.empty()) {
            EXPECT_TRUE(FaceRecord::Save(record, next));
        }
        return seeded;
    }

    fs::path folder;
    std::string record;
    std::string savedXdg;
    bool hadXdg { false };
};

// The text drawn with a catalog's faces, as the first screen draws it.
struct Drawn {
    std::vector<std::string> faces;
    std::vector<uint8_t> pixels;
};

Drawn Draw(FontCatalog& catalog)
{
    Drawn drawn;
    ShapeFontIOS font(catalog);
    EXPECT_TRUE(font.SetBufferSize(256, 64));
    for (uint32_t style : { uint32_t(0), uint32_t(FontStyleBold), uint32_t(FontStyleItalic) }) {
        EXPECT_TRUE(font.SetFace("", 14, style));
        drawn.faces.push_back(font.GetLoadedFace() ? font.GetLoadedFace()->File() : "");
        const std::string text = "檢查版本中 2330";
        int32_t width = 0, height = 0;
        font.SetTextColors(text, style, 0xFFFFFFFF, 0xFF000000);
        EXPECT_TRUE(font.BeginText(text, width, height));
        EXPECT_TRUE(font.RenderSlice(0));
        drawn.pixels.insert(drawn.pixels.end(), font.GetPixels(), font.GetPixels() + 256 * 64 * 4);
        font.EndText();
    }
    return drawn;
}

TEST_F(FaceRecordTest, NextStartDrawsTheRecordedFacesWithoutFontconfig)
{
    const std::string log = (folder / "verbose.log").string();
    ASSERT_TRUE(OpenVerboseLog(log));
    std::unique_ptr<FontCatalog> first = NewCatalog();
    EXPECT_FALSE(Start(*first)) << "no record yet";
    const Drawn before = Draw(*first);
    CloseVerboseLog();
    const std::string firstSaid = ReadAll(log);

    ASSERT_TRUE(OpenVerboseLog(log + "-2"));
    std::unique_ptr<FontCatalog> second = NewCatalog();
    EXPECT_TRUE(Start(*second));
    const Drawn after = Draw(*second);
    CloseVerboseLog();
    EXPECT_EQ(second->FontconfigSearches(), 0) << "faces and Chinese from the record alone";
    EXPECT_EQ(after.faces, before.faces);
    EXPECT_NE(after.faces[0].find("DejaVuSans.ttf"), std::string::npos) << after.faces[0];
    EXPECT_TRUE(after.pixels == before.pixels) << "the same text, pixel for pixel";

    // The stand-ins are said as the first start said them: once a request.
    const std::string said = ReadAll(log + "-2");
    for (const char* label : { "\"Helvetica Light\"", "\"Helvetica\"", "\"Helvetica Light Oblique\"" }) {
        EXPECT_NE(firstSaid.find(label), std::string::npos) << firstSaid;
        EXPECT_NE(said.find(label), std::string::npos) << said;
        EXPECT_EQ(said.find(label), said.rfind(label)) << said;
    }

    // What the record does not hold goes to fontconfig, with its answers.
    const FaceRequest other { "Courier", "Courier", FC_WEIGHT_REGULAR, FC_SLANT_ROMAN };
    const FaceRequest light = ShapeFontIOS::RequestForStyle(0);
    FontFace* otherFace = second->Match(other);
    ASSERT_NE(otherFace, nullptr);
    EXPECT_EQ(otherFace->File(), first->Match(other)->File());
    const int searches = second->FontconfigSearches();
    EXPECT_GT(searches, 0);
    // Hebrew is in no recorded fallback (Chinese faces lack it), but in DejaVu.
    FontFace* hebrew = second->FallbackFor(0x05D0, light);
    ASSERT_NE(hebrew, nullptr);
    EXPECT_EQ(hebrew->File(), first->FallbackFor(0x05D0, light)->File());
    EXPECT_GT(second->FontconfigSearches(), searches);
    // Another Chinese character comes from the recorded face.
    const int afterHebrew = second->FontconfigSearches();
    EXPECT_EQ(second->FallbackFor(0x53F0, light)->File(), first->FallbackFor(0x53F0, light)->File());
    EXPECT_EQ(second->FontconfigSearches(), afterHebrew);
}

// Each change leaves the record unused once; the start that finds it so
// writes it anew, and the next one uses that.
TEST_F(FaceRecordTest, ChangesToWhatTheFacesCameFromDropTheRecord)
{
    struct Case {
        const char* change;
        std::function<void()> make;
        std::function<void()> undo;
    };
    const fs::path fonts = folder / "fonts";
    const char* lang = std::getenv("LANG");
    const std::string savedLang = lang ? lang : "";
    const Case cases[] = {
        { "a font added to a font folder", [&] { fs::copy_file(kOtherFont, fonts / "Added.ttf"); }, nullptr },
        { "a font folder's time", [&] { Touch(fonts); }, nullptr },
        { "the configuration file's time", [&] { Touch(ConfigFile()); }, nullptr },
        { "the face file's time", [&] { Touch(fonts / "DejaVuSans.ttf"); }, nullptr },
        { "the face file's size",
          [&] { std::ofstream(fonts / "DejaVuSans.ttf", std::ios::binary | std::ios::app) << '\0'; }, nullptr },
        { "a user configuration made", [&] {
              fs::create_directories(folder / "xdg" / "fontconfig");
              WriteAll((folder / "xdg" / "fontconfig" / "fonts.conf").string(), "<fontconfig/>");
          },
          nullptr },
        { "the language", [] { setenv("LANG", "ja_JP.UTF-8", 1); },
          [&] { lang ? setenv("LANG", savedLang.c_str(), 1) : unsetenv("LANG"); } },
        { "fontconfig's version", [&] {
              std::string text = ReadAll(record);
              const std::string version = "version " + std::to_string(FcGetVersion()) + "\n";
              ASSERT_NE(text.find(version), std::string::npos);
              text.replace(text.find(version), version.size(), "version " + std::to_string(FcGetVersion() + 1) + "\n");
              WriteAll(record, text);
          },
          nullptr },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        fs::remove(record);
        EXPECT_FALSE(Start(*NewCatalog()));
        ASSERT_TRUE(Start(*NewCatalog())) << "unchanged, the record holds";
        c.make();
        std::unique_ptr<FontCatalog> changed = NewCatalog();
        EXPECT_FALSE(Start(*changed));
        EXPECT_GT(changed->FontconfigSearches(), 0);
        EXPECT_NE(changed->Match(ShapeFontIOS::RequestForStyle(0)), nullptr);
        EXPECT_TRUE(Start(*NewCatalog())) << "written anew";
        if (c.undo)
            c.undo();
    }
}

// A damaged record is not used, and the start finds its faces as without one.
TEST_F(FaceRecordTest, DamagedRecordIsIgnored)
{
    EXPECT_FALSE(Start(*NewCatalog()));
    const std::string whole = ReadAll(record);
    ASSERT_TRUE(Start(*NewCatalog()));

    auto edited = [&](const std::string& from, const std::string& to) {
        std::string text = whole;
        const size_t at = text.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return at == std::string::npos ? text : text.replace(at, from.size(), to);
    };
    std::vector<std::string> damaged = {
        "",
        "\x89PNG\r\n\x1a\n",
        edited("answer 50 0 1 0 ", "answer 50 0 1 99 "),
        edited("answer 50 0 1 0 ", "answer 50 0 1 -1 "),
        edited("answer 50 0 1 0 ", "answer 50 0 2 0 "),
        edited("answer 50 0 1 0 20013 ", "answer 50 0 1 0 99999999999999999999 "),
        edited("face 0 ", "face 7 "),
        edited("face 0 ", "face 0  "),
        edited("env HOME", "env HOME\nenv HOME"),
        edited("\nend\n", "\nfont 1 2\nend\n"),
        edited("answer", std::string("answer\0", 7)),
        whole + "more\n",
    };
    // Cut anywhere, at a line's end too.
    for (size_t length = 0; length < whole.size(); ++length)
        damaged.push_back(whole.substr(0, length));

    std::unique_ptr<FontCatalog> catalog = NewCatalog();
    for (const std::string& text : damaged) {
        WriteAll(record, text);
        ASSERT_FALSE(FaceRecord::SeedFromFile(*catalog, record, Requests(), kHan)) << text;
    }
    EXPECT_EQ(catalog->FontconfigSearches(), 0);
    EXPECT_NE(catalog->Match(ShapeFontIOS::RequestForStyle(0)), nullptr);
    EXPECT_GT(catalog->FontconfigSearches(), 0) << "nothing was seeded";
}

} // namespace
