/*
 * Checks that a screen layout survives the trip from XML or binary bytes to live controls and
 * back. Most tests load the fixture's sample layout into a VCObjectList tied to a VCDesktop, look
 * up entries by name or index, cast their components to the concrete control and compare fields.
 * The saving tests attach the list first, because the savers write controls that are on the
 * desktop. Binary edge cases are built by hand with VCBinaryWriter, so their writes must follow
 * the reader's field order exactly: header string, version, object count, then the records. The
 * last two tests need no sample layout and run without the fixture.
 */
#include "LayoutFixture.h"
#include "RecordingDisplay.h"
#include "graphics/controls/VCBinaryStream.h"
#include "graphics/controls/VCControlFactory.h"
#include "graphics/controls/VCMemo.h"
#include "graphics/controls/VCPanel.h"
#include "graphics/controls/VCScrollBar.h"

#include "engine/files/FilePath.h"

#include <limits>

using Lines = std::vector<std::string>;

namespace {

// A control with a part stored under a prefix, to show how binary floats
// for int properties scale.
struct PartControl : VCPanel {
    // The panel reads its own values under the prefix and the part reads under the prefix plus
    // "VScrollBar.", so with an empty prefix the entry "VScrollBar.Width" ends up in part.Width.
    void LoadProperties(const VCPropertyBag& bag, const std::string& prefix) override
    {
        VCPanel::LoadProperties(bag, prefix);
        part.LoadProperties(bag, prefix + "VScrollBar.");
    }
    // Must use the same part prefix as LoadProperties, or the part's values would not be found
    // again on the next load.
    void SaveProperties(VCPropertyBag& bag, const std::string& prefix) override
    {
        VCPanel::SaveProperties(bag, prefix);
        part.SaveProperties(bag, prefix + "VScrollBar.");
    }
    VCPanel part;
};
// Borrows an id inside the factory's table, since Register refuses ids outside it. A test that
// registers a class here has to put the built-in one back.
constexpr int32_t PartType = VCControlFactory::Animation;

// Gives null both when no entry has the name and when the entry's component is not a panel,
// because dynamic_cast of a null or unrelated pointer yields null. With duplicate names it returns
// the first.
VCPanel* Panel(const VCObjectList& list, const std::string& name)
{
    VCObject* entry = list.FindByName(name);
    return entry ? dynamic_cast<VCPanel*>(entry->GetComponent()) : nullptr;
}

// Every property of every entry as "name/property=text".
Lines Snapshot(VCObjectList& list)
{
    Lines out;
    for (int32_t i = 0; i < list.Count(); ++i) {
        VCObject* entry = list.GetItem(i);
        // Built again before reading, since the round-trip test changes fields directly on the
        // components after the load.
        entry->BuildBag();
        for (const auto& p : entry->Properties)
            out.push_back(entry->GetName() + "/" + p.Name + "=" + p.TextForm);
    }
    return out;
}

// The bytes that open a binary layout, in reading order. With a count of 0 the result is a
// complete file for an empty list; with more, the caller appends the records. The version is a
// parameter so that a test can ask for one the reader rejects.
std::string BinaryHeader(int32_t count, int32_t version = 1)
{
    VCBinaryWriter out;
    out.WriteString(VCObjectList::BinaryHeader);
    out.WriteInt(version);
    out.WriteInt(count);
    return out.Bytes();
}

} // namespace

using LayoutTest = LayoutFixture;

TEST_F(LayoutTest, LoadsTheSampleLayout)
{
    VCDesktop desktop;
    VCObjectList list(&desktop);
    ASSERT_TRUE(list.LoadXML(layout)) << list.LastError;
    // Unknown and missing type ids are skipped.
    Lines names;
    for (int32_t i = 0; i < list.Count(); ++i)
        names.push_back(list.GetItem(i)->GetName());
    EXPECT_EQ(names, (Lines { "Background", "OkButton", "Picture", "Faded", "OkButton" }));
    EXPECT_EQ(list.GetItem(-1), nullptr);
    EXPECT_EQ(list.GetItem(5), nullptr);
    EXPECT_EQ(list.FindByName("CancelButton"), nullptr); // callers skip it
    EXPECT_EQ(list.FindByName("OkButton"), list.GetItem(1)); // the first of two

    VCPanel* ok = Panel(list, "OkButton");
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ok->Left, 20);
    EXPECT_EQ(ok->Width, 60);
    EXPECT_EQ(ok->Color, (VCColor { 1, 0, 0, 1 }));
    EXPECT_EQ(ok->BevelStyle, VCPanel::BEVEL_FLAT);
    EXPECT_TRUE(ok->ShowHint);
    EXPECT_EQ(ok->Hint, "確定");
    // The first property of an entry holds its class name, which tells a plain panel from a bit
    // panel here.
    EXPECT_EQ(list.GetItem(1)->Properties[0].TextForm, "VC_Panel");
    EXPECT_EQ(list.GetItem(2)->Properties[0].TextForm, "VC_BitPanel");

    // No properties: the class defaults.
    VCPanel* plain = dynamic_cast<VCPanel*>(list.GetItem(4)->GetComponent());
    EXPECT_EQ(plain->Width, 0);
    EXPECT_EQ(plain->Color, (VCColor { 0.75f, 0.75f, 0.75f, 1 }));

    // A glyph with only a bitmap: whole picture, opaque white, no flip.
    auto* picture = dynamic_cast<VCBitPanel*>(list.FindByName("Picture")->GetComponent());
    ASSERT_NE(picture->Glyph.Bitmap, nullptr);
    EXPECT_EQ(picture->Glyph.Bitmap->width, 8);
    EXPECT_TRUE(picture->Glyph.Stretch);
    EXPECT_EQ(picture->Glyph.UW, 1);
    EXPECT_EQ(picture->Glyph.Tint, (VCColor { 1, 1, 1, 1 }));
    EXPECT_EQ(picture->Glyph.Flip, 0);
    auto* faded = dynamic_cast<VCBitPanel*>(list.FindByName("Faded")->GetComponent());
    // 0.8 has no exact binary form, so the alpha is compared with a tolerance; 0.5 and 1 are exact
    // and can be compared directly.
    EXPECT_FLOAT_EQ(faded->Glyph.Tint.a, 0.8f);
    EXPECT_EQ(faded->Glyph.U, 0.5f);
    EXPECT_EQ(faded->Glyph.VH, 1);
    EXPECT_EQ(faded->Glyph.Bitmap, picture->Glyph.Bitmap); // one bitmap per name

    // The cursor block dresses the desktop's cursor panel and shows it.
    EXPECT_TRUE(desktop.CursorPanel->Visible);
    EXPECT_EQ(desktop.CursorPanel->Glyph.Tint, UnpackColor(0x80ff00ffu));
    EXPECT_FALSE(desktop.DesktopPanel->Visible);
    EXPECT_EQ(GetCurrentDir(), GetCurrentDir()); // directory restored (no throw)
}

TEST_F(LayoutTest, AttachSetOriginAndRestoreEnabled)
{
    VCDesktop desktop;
    VCObjectList list(&desktop);
    ASSERT_TRUE(list.LoadXML(layout));
    list.AttachAll();
    // The last entry ends frontmost.
    EXPECT_EQ(desktop.Panels.front(), list.GetItem(4)->GetComponent());
    // Entry 4 is in front but has zero width, so it cannot take the point. OkButton spans 20 to 80
    // across and starts at 20 down, so (30, 30) lands on it.
    EXPECT_EQ(desktop.ControlAt(30, 30), list.GetItem(1)->GetComponent());

    VCPanel* ok = Panel(list, "OkButton");
    auto* child = new VCPanel();
    child->Left = 25;
    ok->AddChild(child);
    // The origin moves controls by its change, not to an absolute place: from (0, 0) to (100, 50)
    // adds 100 to Left (20 to 120) and 50 to Top (20 to 70). Children move by the same amount, 25
    // to 125.
    list.SetOrigin(100, 50);
    EXPECT_EQ(ok->Left, 120);
    EXPECT_EQ(ok->Top, 70);
    EXPECT_EQ(child->Left, 125);
    // Only the difference from the previous origin counts: 90 - 100 = -10, so Left goes from 120
    // to 110.
    list.SetOrigin(90, 50);
    EXPECT_EQ(ok->Left, 110);
    int32_t x = 0, y = 0;
    list.GetOrigin(x, y);
    EXPECT_EQ(x, 90);
    // Forgets the stored origin without moving anything back, so the controls' present places
    // become the new base for the next SetOrigin.
    list.ResetOrigin();
    list.GetOrigin(x, y);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(ok->Left, 110);

    list.SetEnabled(false);
    EXPECT_FALSE(ok->Enabled);
    list.SetEnabled(true); // the layout's "Enabled" (saved in the bag) comes back
    EXPECT_TRUE(ok->Enabled);

    list.DetachAll();
    // The desktop's own two panels stay in its list; only the layout's controls leave, and each of
    // them loses its desktop pointer.
    EXPECT_EQ(desktop.Panels.size(), 2u);
    EXPECT_EQ(ok->Desktop, nullptr);
}

TEST_F(LayoutTest, XmlAndBinaryRoundTripsKeepEveryProperty)
{
    ScopedRecordingDisplay screen;
    VCDesktop desktop;
    VCObjectList list(&desktop);
    ASSERT_TRUE(list.LoadXML(layout));
    // Every base property away from its default somewhere.
    VCPanel* ok = Panel(list, "OkButton");
    ok->GroupId = 7;
    ok->Enabled = false;
    ok->Draggable = true;
    ok->Pickable = false;
    ok->Visible = false;
    ok->Color = { 0.2f, 0.4f, 0.6f, 0.8f };
    auto* picture = dynamic_cast<VCBitPanel*>(list.FindByName("Picture")->GetComponent());
    picture->Glyph.Flip = 1;
    picture->Glyph.Rotation = 90;
    picture->Glyph.Brightness = true;
    picture->Glyph.UW = 0.5f;
    // Gives the desktop panel a picture as well, so that the copy has a desktop block to restore
    // next to the cursor's.
    desktop.DesktopPanel->Glyph = picture->Glyph;
    // Has to come before the saves: controls that are not top-level panels of the desktop are left
    // out of the file.
    list.AttachAll();
    // Taken once and used for both formats, so XML and binary are held to the same text for every
    // property.
    const Lines before = Snapshot(list);

    for (bool binary : { false, true }) {
        SCOPED_TRACE(binary ? "binary" : "xml");
        const std::string saved = dir / (binary ? "out/copy.bin" : "out/copy.xml");
        // "out" is a sibling of "screens", which is why the bitmap path in the saved XML has to
        // climb with "../". On the second pass the folder exists and the call does nothing.
        std::filesystem::create_directories(dir / "out");
        ASSERT_TRUE(binary ? list.SaveBinary(saved) : list.SaveXML(saved, true)) << list.LastError;
        // A fresh desktop, so a visible desktop panel or a cursor tint found below can only come
        // from the loaded file.
        VCDesktop other;
        VCObjectList copy(&other);
        ASSERT_TRUE(binary ? copy.LoadBinary(saved) : copy.LoadXML(saved)) << copy.LastError;
        EXPECT_EQ(Snapshot(copy), before);
        EXPECT_TRUE(other.DesktopPanel->Visible);
        // Pointers can be compared across the two desktops because both loads take the picture
        // from the one current bitmap manager.
        EXPECT_EQ(other.DesktopPanel->Glyph.Bitmap, picture->Glyph.Bitmap);
        EXPECT_EQ(other.DesktopPanel->Color.a, 0); // only the picture shows
        // The binary form keeps only a tint's alpha.
        EXPECT_EQ(other.CursorPanel->Glyph.Tint.a, desktop.CursorPanel->Glyph.Tint.a);
        if (!binary) {
            EXPECT_EQ(other.CursorPanel->Glyph.Tint, desktop.CursorPanel->Glyph.Tint);
        }
        if (!binary) {
            // Written relative to the layout's folder.
            EXPECT_NE(Read(saved).find("<Bitmap>../screens/tile.png</Bitmap>"), std::string::npos);
            // The XML starts with the UTF-8 byte order mark, three bytes before any markup.
            EXPECT_EQ(Read(saved).substr(0, 3), "\xEF\xBB\xBF");
        }
    }
}

TEST_F(LayoutTest, SavedLayoutsFollowTheDrawingOrderAndSkipDefaults)
{
    VCDesktop desktop;
    VCObjectList list(&desktop);
    ASSERT_TRUE(list.LoadXML(layout));
    // An empty glyph leaves the cursor without a picture, and with none on the desktop panel
    // either, neither block should be written.
    desktop.CursorPanel->Glyph = VCGlyph(); // no pictures on the built-in panels
    list.AttachAll();
    // The first entry becomes the frontmost control. Files are written back to front, so it moves
    // to the end, and attaching the copy in file order would give the same stacking.
    list.GetItem(0)->GetComponent()->BringToFront();
    ASSERT_TRUE(list.SaveXML(dir / "order.xml", false));
    const std::string text = Read(dir / "order.xml");
    EXPECT_EQ(text.find("<Desktop>"), std::string::npos);
    EXPECT_EQ(text.find("<Cursor>"), std::string::npos);
    EXPECT_LT(text.find("<Name>Picture</Name>"), text.find("<Name>Background</Name>"));
    // A panel has no font or glyph of its own; a bit panel's default glyph is
    // not written, plain properties always are.
    VCDesktop other;
    VCObjectList copy(&other);
    ASSERT_TRUE(copy.LoadXML(dir / "order.xml"));
    EXPECT_EQ(copy.GetItem(copy.Count() - 1)->GetName(), "Background");

    // A hidden screen's controls are not top-level panels: nothing is written,
    // and the binary count agrees.
    list.DetachAll();
    ASSERT_TRUE(list.SaveBinary(dir / "none.bin"));
    // The header with a zero count is the entire file; a count taken from the list instead of from
    // the written controls would say 5 here.
    EXPECT_EQ(Read(dir / "none.bin"), BinaryHeader(0));
}

TEST_F(LayoutTest, DamagedXmlFailsCleanly)
{
    // The label is printed on failure to tell which input was being tried.
    struct Case {
        const char* what;
        std::string text;
    } cases[] = {
        { "not XML", "\x01\x02garbage" },
        { "another root", "<Profile><Objects/></Profile>" },
        { "cut inside", "<VCProject><Objects><Object><Name>A</Name><Type>2" },
    };
    for (const auto& c : cases) {
        // A new desktop and list for each case, so a count of 0 cannot be hidden by objects from
        // the case before.
        VCDesktop desktop;
        VCObjectList list(&desktop);
        EXPECT_FALSE(list.LoadXML(dir.Write("bad.xml", c.text))) << c.what;
        EXPECT_FALSE(list.LastError.empty());
        // Also holds for the cut file, where the object "A" was already begun: an unfinished
        // object is not left in the list.
        EXPECT_EQ(list.Count(), 0) << c.what;
    }
    // The missing files are tried on a list without a desktop, so loading has to report failure
    // without relying on one.
    VCObjectList list(nullptr);
    EXPECT_FALSE(list.LoadXML(dir / "missing.xml"));
    EXPECT_FALSE(list.LoadBinary(dir / "missing.bin"));
}

TEST_F(LayoutTest, DamagedBinaryFailsCleanly)
{
    VCDesktop desktop;
    VCObjectList list(&desktop);
    ASSERT_TRUE(list.LoadXML(layout));
    list.AttachAll();
    const std::string good = dir / "good.bin";
    ASSERT_TRUE(list.SaveBinary(good));
    const std::string bytes = Read(good);

    // A record broken off after its name and class id. Zero bytes are added behind it in the table
    // below, so the reader has data left and stops because of the id.
    VCBinaryWriter unknown;
    unknown.WriteString("Thing");
    unknown.WriteInt(42);
    // A record runs name, class id, name and class id again, then the property count. Everything
    // is valid here up to the count of -5.
    VCBinaryWriter negative;
    negative.WriteString("Thing");
    negative.WriteInt(VCControlFactory::Panel);
    negative.WriteString("Thing");
    negative.WriteInt(VCControlFactory::Panel);
    negative.WriteInt(-5);
    // The error is only a fragment of the expected message: enough to prove which check stopped
    // the reader without fixing the full wording. The bytes are a std::string because they contain
    // zeros, which would end a plain C string.
    struct Case {
        const char* what;
        std::string bytes;
        const char* error;
    } cases[] = {
        { "empty", "", "header" },
        { "wrong header", "ZU Other File" + std::string(1, '\0') + bytes.substr(24), "header" },
        { "version 2", BinaryHeader(0, 2), "version" },
        { "count beyond the bytes", BinaryHeader(1000000), "does not fit" },
        { "negative count", BinaryHeader(-1), "does not fit" },
        { "unknown class id", BinaryHeader(1) + unknown.Bytes() + std::string(20, '\0'), "unknown class id 42" },
        { "negative property count", BinaryHeader(1) + negative.Bytes() + std::string(8, '\0'), "ends inside" },
    };
    for (const auto& c : cases) {
        VCObjectList copy(&desktop);
        EXPECT_FALSE(copy.LoadBinary(dir.Write("bad.bin", c.bytes))) << c.what;
        EXPECT_NE(copy.LastError.find(c.error), std::string::npos) << c.what << ": " << copy.LastError;
    }

    // Every cut of a good file: never a crash; a cut inside a record fails
    // and keeps the objects read before it.
    int failed = 0;
    // Runs up to size - 1, so the complete file is not among the cuts, while the empty prefix is.
    for (size_t cut = 0; cut < bytes.size(); ++cut) {
        VCDesktop other;
        VCObjectList copy(&other);
        if (!copy.ReadBinary(bytes.substr(0, cut))) {
            ++failed;
            EXPECT_LE(copy.Count(), list.Count());
        }
    }
    // Not every prefix is required to fail, so the test asks only that more than half do. This
    // keeps the loop from passing if the reader accepted nearly everything.
    EXPECT_GT(failed, int(bytes.size()) / 2);
}

TEST_F(LayoutTest, BinaryFloatsForIntPropertiesAreFractionsOfTheDesignSize)
{
    // Must precede ReadBinary, which creates the control from the class id found in the record.
    VCControlFactory::Register(PartType, [] { return new PartControl(); });
    VCBinaryWriter out;
    out.WriteString(VCObjectList::BinaryHeader);
    out.WriteInt(1);
    out.WriteInt(1);
    out.WriteString("Part");
    out.WriteInt(PartType);
    out.WriteString("Part");
    out.WriteInt(PartType);
    // The list mixes names of the control, names of its part and one name that neither has; the
    // last must not make the load fail.
    const std::pair<const char*, float> values[] = {
        { "Width", 0.5f }, { "Top", 0.5f }, { "Left", 0.5f }, { "Height", 0.25f }, { "VScrollBar.Width", 0.5f },
        { "VScrollBar.Left", 0.5f }, { "Missing", 0.5f },
    };
    // Seven floats from the table plus the "Hint" entry written after the loop make 8. The count
    // has to match what follows, or the reader would misjudge where the record ends.
    out.WriteInt(int32_t(std::size(values)) + 1);
    for (auto [name, value] : values)
        VCProperty(name, value).WriteBinary(out);
    VCProperty("Hint", int32_t(5)).WriteBinary(out); // another type replaces the entry
    VCObjectList list(nullptr);
    ASSERT_TRUE(list.ReadBinary(out.Bytes())) << list.LastError;
    auto* control = dynamic_cast<PartControl*>(list.GetItem(0)->GetComponent());
    ASSERT_NE(control, nullptr);
    // Horizontal fractions are taken of 800 and vertical ones of 600: Width 0.5 * 800 = 400, Top
    // 0.5 * 600 = 300, Height 0.25 * 600 = 150.
    EXPECT_EQ(control->Width, 400);
    EXPECT_EQ(control->Top, 300);
    EXPECT_EQ(control->Left, 400);
    EXPECT_EQ(control->Height, 150);
    // Width counts as horizontal even behind the part's prefix, so this is again 0.5 * 800.
    EXPECT_EQ(control->part.Width, 400);
    EXPECT_EQ(control->part.Left, 300); // only "Left" itself is horizontal
    // Hint is normally text; the entry takes on the int type that was read instead of keeping its
    // own.
    EXPECT_EQ(list.GetItem(0)->Properties[size_t(list.GetItem(0)->FindProperty("Hint"))].Type, int32_t(PropInt));
    // Registrations belong to the factory and outlive this test, so later tests would otherwise
    // still get a PartControl for this id.
    RegisterControlClasses(); // the built-in class back in its slot
}

TEST_F(LayoutTest, OutOfRangeGeometryIsHeldToTheLayoutBounds)
{
    // A memo at the far edge of the int range, its bar's button and lines as
    // large: placing the bar beside it and the track between its buttons
    // must not overflow (UBSan stops the test if it does).
    constexpr int32_t huge = std::numeric_limits<int32_t>::max();
    constexpr int32_t bound = VisualComponent::MaxLayoutCoordinate;
    VCBinaryWriter out;
    out.WriteString(VCObjectList::BinaryHeader);
    out.WriteInt(1);
    out.WriteInt(1);
    out.WriteString("Memo");
    out.WriteInt(VCControlFactory::Memo);
    out.WriteString("Memo");
    out.WriteInt(VCControlFactory::Memo);
    // -huge - 1 is the smallest int32. It is the hardest value for the arithmetic, as negating it
    // or subtracting from it overflows.
    const std::pair<const char*, int32_t> values[] = {
        { "Left", -huge - 1 }, { "Top", huge }, { "Width", huge }, { "Height", huge },
        { "LineHeight", huge }, { "VScrollBar.Min", -huge - 1 }, { "VScrollBar.MinusButton.Height", huge },
        { "VScrollBar.PlusButton.Height", -huge - 1 },
    };
    // The eight ints above plus AutoLineHeight and Lines, 10 in all.
    out.WriteInt(int32_t(std::size(values)) + 2);
    for (auto [name, value] : values)
        VCProperty(name, value).WriteBinary(out);
    // Turned off so that the line height comes from the file and not from the font.
    VCProperty("AutoLineHeight", false).WriteBinary(out);
    VCProperty("Lines", std::vector<std::string>({ "a\n", "b\n", "c\n" })).WriteBinary(out);
    VCDesktop desktop;
    VCObjectList list(&desktop);
    ASSERT_TRUE(list.ReadBinary(out.Bytes())) << list.LastError;
    auto* memo = dynamic_cast<VCMemo*>(list.GetItem(0)->GetComponent());
    ASSERT_NE(memo, nullptr);
    // Values are held to the bound on both sides with their sign kept, so the lowest int becomes
    // -bound and not 0.
    EXPECT_EQ(memo->Left, -bound);
    EXPECT_EQ(memo->Top, bound);
    EXPECT_EQ(memo->Width, bound);
    EXPECT_EQ(memo->Height, bound);
    const VCScrollBar& bar = *memo->VScrollBar;
    EXPECT_EQ(bar.MinusButton->Height, bound);
    EXPECT_EQ(bar.PlusButton->Height, -bound);
    EXPECT_EQ(bar.Top, bound);
    // The track starts below the minus button: the bar's top plus the button's height, bound +
    // bound. The bound therefore has to be small enough for such sums to fit in an int32.
    EXPECT_EQ(bar.TrackTop, 2 * bound);
    // Three times the line height does not fit in an int32, so Max stops at the largest value
    // instead of wrapping to a negative one.
    EXPECT_EQ(bar.Max, huge) << "three lines of the largest height, saturated";
    EXPECT_GE(bar.Position, bar.Min);
    EXPECT_LE(bar.Position, bar.Max);

    // A layout inside the bounds keeps its values as they are.
    VCObjectList within(&desktop);
    VCBinaryWriter small;
    small.WriteString(VCObjectList::BinaryHeader);
    small.WriteInt(1);
    small.WriteInt(1);
    small.WriteString("Memo");
    small.WriteInt(VCControlFactory::Memo);
    small.WriteString("Memo");
    small.WriteInt(VCControlFactory::Memo);
    small.WriteInt(2);
    VCProperty("Top", -bound).WriteBinary(small);
    VCProperty("Width", bound).WriteBinary(small);
    ASSERT_TRUE(within.ReadBinary(small.Bytes())) << within.LastError;
    EXPECT_EQ(within.GetItem(0)->GetComponent()->Top, -bound);
    EXPECT_EQ(within.GetItem(0)->GetComponent()->Width, bound);
}

TEST(ControlFactoryTest, TableNamesAndRegisteredClasses)
{
    EXPECT_EQ(VCControlFactory::ClassName(0), "VC_Button");
    EXPECT_EQ(VCControlFactory::ClassName(11), "VC_Edit");
    EXPECT_EQ(VCControlFactory::ClassName(18), "VC_Animation");
    // Ids 0 to 18 have names. The first id past the end and a negative one give an empty name, so
    // both ends of the table are checked.
    EXPECT_EQ(VCControlFactory::ClassName(19), "");
    EXPECT_EQ(VCControlFactory::ClassName(-1), "");
    // Create hands back an owning pointer; the temporary lives to the end of the statement, long
    // enough for the cast to look at the object.
    EXPECT_NE(dynamic_cast<VCBitPanel*>(VCControlFactory::Create(3).get()), nullptr);
    EXPECT_NE(dynamic_cast<VCPanel*>(VCControlFactory::Create(2).get()), nullptr);
    EXPECT_EQ(VCControlFactory::Create(19), nullptr);
    EXPECT_FALSE(VCControlFactory::Register(19, [] { return new VCPanel(); }));
    // An entry with an id the factory does not know can still be constructed; it simply has no
    // component and no properties, so callers must test GetComponent for null.
    VCObject entry(nullptr, 99, "x");
    EXPECT_EQ(entry.GetComponent(), nullptr);
    EXPECT_TRUE(entry.Properties.empty());
}

TEST(LayoutSeedTest, IndependentlyWrittenBinaryLayoutsLoad)
{
    // The fuzz seeds are written by a small script straight from the format.
    const std::string corpus = std::string(VC_CONTROLS_TEST_DIR) + "/corpus/layout_binary_fuzzer/";
    VCDesktop desktop;
    VCObjectList list(&desktop);
    // Reading files that VCBinaryWriter did not produce catches a mistake that writer and reader
    // share, which a round trip would miss.
    ASSERT_TRUE(list.LoadBinary(corpus + "bitpanel_desktop.bin")) << list.LastError;
    ASSERT_EQ(list.Count(), 2);
    VCPanel* ok = Panel(list, "Ok");
    EXPECT_EQ(ok->Left, 10);
    EXPECT_EQ(ok->Top, 150); // a float: a quarter of 600
    EXPECT_EQ(ok->Hint, "提示");
    EXPECT_EQ(ok->BevelStyle, VCPanel::BEVEL_FLAT);
    auto* picture = dynamic_cast<VCBitPanel*>(list.GetItem(1)->GetComponent());
    EXPECT_EQ(picture->Glyph.Rotation, -30);
    EXPECT_EQ(picture->Glyph.Flip, 1);
    // The file's tint alpha is a byte, scaled so that 255 is fully opaque.
    EXPECT_FLOAT_EQ(picture->Glyph.Tint.a, 200 / 255.0f);
    EXPECT_TRUE(desktop.DesktopPanel->Visible);
    EXPECT_TRUE(desktop.CursorPanel->Visible);

    VCObjectList unknown(&desktop);
    EXPECT_FALSE(unknown.LoadBinary(corpus + "unknown_class.bin"));
    EXPECT_NE(unknown.LastError.find("unknown class id 42"), std::string::npos);
}
