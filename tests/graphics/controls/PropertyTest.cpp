/*
 * Checks how a VCProperty turns its value into text, reads text back into a value and passes
 * through a binary record. Parsed puts text and a type on a copy of a property and runs Parse,
 * which also rewrites TextForm from the value it settled on. RoundTrip writes with VCBinaryWriter
 * and reads the bytes into a fresh property. The last test hands ReadBinary cut and hand-built
 * records instead.
 */
#include "graphics/controls/VCBinaryStream.h"
#include "graphics/controls/VCProperty.h"

#include <gtest/gtest.h>

namespace {

// The base is taken by value, so a caller can parse several texts against the same starting
// property. Its old value shows through when the text can't be read, and an enum needs it for the
// list of names.
VCProperty Parsed(const std::string& text, int32_t type, VCProperty base = VCProperty("p", int32_t(0)))
{
    base.Type = type;
    base.TextForm = text;
    base.Parse();
    return base;
}

// Uses EXPECT because gtest's ASSERT macros can't be used in a function that returns a value.
// AtEnd catches a reader that takes fewer bytes than the writer produced, which would shift every
// record after it.
VCProperty RoundTrip(const VCProperty& p)
{
    VCBinaryWriter out;
    p.WriteBinary(out);
    VCBinaryReader in(out.Bytes());
    VCProperty back;
    EXPECT_TRUE(back.ReadBinary(in));
    EXPECT_TRUE(in.AtEnd());
    return back;
}

} // namespace

TEST(PropertyTest, TextForms)
{
    VCFontStyle font;
    font.FontName = "Helvetica Neue";
    font.FontSize = 14;
    font.Bold = true;
    font.HAlign = VCFontStyle::ALIGN_CENTER;
    font.VAlign = VCFontStyle::VALIGN_MIDDLE;
    VCGlyph glyph;
    glyph.Tint = { 1.5f, 0, 0, 1 };
    // 6 is binary 110, so the two bits kept give the 2 in the expected text.
    glyph.Flip = 6;
    glyph.Rotation = 12.345f;
    // Colours print as hex with alpha in the top byte and red in the lowest, without leading
    // zeros: 382 is 17e. In the font text, 321 is the style word in decimal: 1 for Bold plus 320
    // for the two alignments.
    struct Case {
        VCProperty property;
        const char* text;
    } cases[] = {
        { VCProperty("a", 0.1f), "0.100001" },
        { VCProperty("a", 1.0f), "1.000000" },
        { VCProperty("a", 2.9999997f), "3.000000" },
        { VCProperty("a", int32_t(-42)), "-42" },
        { VCProperty("a", true), "true" },
        { VCProperty("a", VCColor { 1, 0, 0, 1 }), "ff0000ff" },
        // Without clamping 1.5 x 255 = 382 spills into green.
        { VCProperty("a", VCColor { 1.5f, 0, 0, 0 }), "17e" },
        { VCProperty("a", std::vector<std::string> { "one\n", "two\n", "three" }), "one\ntwo\nthree" },
        { VCProperty("a", VCEnumValue { -1, { "X", "Y" } }), "" },
        { VCProperty("a", VCEnumValue { 1, { "X", "Y" } }), "Y" },
        { VCProperty("a", VCEnumValue { 7, { "X", "Y" } }), "" },
        { VCProperty("a", font), "Helvetica%Neue 14 ffffffff ff000000 321" },
        // The tint is clamped here (ff), flip keeps two bits, no bitmap is 0.
        { VCProperty("a", glyph), "0.000000 0.000000 1.000000 1.000000 0 ff0000ff 0 2 12.35" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.property.TextForm, c.text) << c.text;
}

TEST(PropertyTest, ParsingNormalisesOrKeepsTheValue)
{
    // Only the exact lower-case word counts as true; other text gives false instead of keeping the
    // old value. Leading blanks are skipped and words after the first are ignored.
    EXPECT_FALSE(Parsed("True", PropBool).BoolValue);
    EXPECT_FALSE(Parsed("1", PropBool).BoolValue);
    EXPECT_TRUE(Parsed("   true  yes", PropBool).BoolValue);
    EXPECT_EQ(Parsed("  true", PropBool).TextForm, "true");

    VCProperty number("n", int32_t(7));
    EXPECT_EQ(Parsed("12abc", PropInt, number).IntValue, 12);
    EXPECT_EQ(Parsed("abc", PropInt, number).IntValue, 7); // unreadable: old value, its text
    EXPECT_EQ(Parsed("abc", PropInt, number).TextForm, "7");
    // Above the int32_t maximum of 2147483647, so it counts as unreadable and is neither cut down
    // nor wrapped.
    EXPECT_EQ(Parsed("99999999999", PropInt, number).IntValue, 7);

    const VCColor red = Parsed("ff0000ff", PropColor).ColorValue;
    EXPECT_EQ(red, (VCColor { 1, 0, 0, 1 }));

    VCProperty choice("e", VCEnumValue { 0, { "BEVEL_NONE", "BEVEL_RAISED" } });
    // Unlike a number, an unknown name doesn't keep the old choice: index 0 becomes -1, whose text
    // is empty.
    VCProperty none = Parsed("BEVEL_SUNKEN", PropEnum, choice);
    EXPECT_EQ(none.EnumValue.Index, -1);
    EXPECT_EQ(none.TextForm, "");
    EXPECT_EQ(Parsed(" BEVEL_RAISED x", PropEnum, choice).EnumValue.Index, 1);

    // Each entry keeps its own LF, so joining the entries gives the text back. CR LF becomes LF,
    // and the final line end adds no empty entry.
    VCProperty lines = Parsed("one\r\ntwo\r\n", PropStringList);
    EXPECT_EQ(lines.ListValue, (std::vector<std::string> { "one\n", "two\n" }));
    EXPECT_EQ(lines.TextForm, "one\ntwo\n");

    // Blanks separate the fields, so a blank inside the font name is written as %.
    VCProperty font = Parsed("Helvetica%Neue 14 ffffffff ff000000 1", PropFont);
    EXPECT_EQ(font.FontValue.FontName, "Helvetica Neue");
    EXPECT_EQ(font.FontValue.FontSize, 14);
    EXPECT_EQ(font.FontValue.TextColor, (VCColor { 1, 1, 1, 1 }));
    EXPECT_EQ(font.FontValue.ShadowColor, (VCColor { 0, 0, 0, 1 }));
    EXPECT_TRUE(font.FontValue.Bold);
    // Not all four numbers: nothing changes.
    VCProperty partial = Parsed("Arial 14 ffffffff", PropFont, font);
    // The name is held back too, although it could be read: a font is taken whole or not at all.
    EXPECT_EQ(partial.FontValue.FontName, "Helvetica Neue");

    VCProperty file("f", "sounds/click.wav", int32_t(PropFileName));
    EXPECT_EQ(file.StringValue, "sounds/click.wav");
    // With a type that matches no value, the text is kept as given and no typed field is filled.
    VCProperty untyped("u", "text", -1);
    EXPECT_EQ(untyped.TextForm, "text");
    EXPECT_EQ(untyped.StringValue, "");
}

TEST(PropertyTest, StyleWordPacksTheFlags)
{
    VCFontStyle f;
    f.SetStyleWord(0xFFFFFFFF);
    EXPECT_TRUE(f.Bold && f.Underline && f.Italic && f.Outline && f.Shadow);
    EXPECT_EQ(f.HAlign, 3); // both bits: a value no alignment has
    EXPECT_EQ(f.VAlign, VCFontStyle::VALIGN_MIDDLE);
    // Bit 7 was set on the way in but is clear here, so the word is rebuilt from the fields and
    // isn't a copy of the input.
    EXPECT_EQ(f.StyleWord(), 0x37Fu);
    // 31 is the low five bits, one for each flag tested above.
    EXPECT_EQ(f.DisplayStyle(), 31u);
}

TEST(PropertyTest, BinaryRoundTripKeepsEveryType)
{
    VCFontStyle font;
    font.FontName = "Noto Sans";
    font.FontSize = 18;
    font.TextColor = { 0.5f, 0.25f, 1, 0.75f };
    font.Italic = true;
    font.VAlign = VCFontStyle::VALIGN_BOTTOM;
    const VCProperty cases[] = {
        VCProperty("i", int32_t(-123456)),
        VCProperty("f", 3.25f),
        VCProperty("b", true),
        VCProperty("s", std::string("caption text")),
        VCProperty("l", std::vector<std::string> { "a\n", "", "c" }),
        VCProperty("e", VCEnumValue { 2, { "A", "B", "C" } }),
        VCProperty("c", VCColor { 0.1f, 0.2f, 0.3f, 0.4f }),
        VCProperty("t", font),
    };
    // Every field is compared whatever the type, so a read that touches a field of another type
    // shows up as well. The enum index is covered by TextForm, as index 2 gives "C".
    for (const auto& p : cases) {
        VCProperty back = RoundTrip(p);
        EXPECT_EQ(back.Name, p.Name);
        EXPECT_EQ(back.Type, p.Type);
        EXPECT_EQ(back.TextForm, p.TextForm) << p.Name;
        EXPECT_EQ(back.IntValue, p.IntValue);
        EXPECT_EQ(back.FloatValue, p.FloatValue);
        EXPECT_EQ(back.BoolValue, p.BoolValue);
        EXPECT_EQ(back.StringValue, p.StringValue);
        EXPECT_EQ(back.ListValue, p.ListValue);
        EXPECT_EQ(back.EnumValue.Names, p.EnumValue.Names);
        EXPECT_EQ(back.ColorValue, p.ColorValue);
        EXPECT_EQ(back.FontValue.FontName, p.FontValue.FontName);
        EXPECT_EQ(back.FontValue.TextColor, p.FontValue.TextColor);
        EXPECT_EQ(back.FontValue.StyleWord(), p.FontValue.StyleWord());
    }
    // A file name comes back as a string.
    EXPECT_EQ(RoundTrip(VCProperty("w", "click.wav", int32_t(PropFileName))).Type, int32_t(PropString));
}

TEST(PropertyTest, GlyphBinaryKeepsWholeDegreesAndTheTintAlphaOnly)
{
    VCGlyph glyph;
    glyph.U = 0.25f;
    glyph.VH = 0.5f;
    glyph.Stretch = true;
    glyph.Brightness = true;
    glyph.Tint = { 0.2f, 0.4f, 0.6f, 0.5f };
    glyph.Flip = 2;
    glyph.Rotation = -30.6f;
    VCGlyph back = RoundTrip(VCProperty("g", glyph)).GlyphValue;
    EXPECT_EQ(back.U, 0.25f);
    EXPECT_EQ(back.VH, 0.5f);
    EXPECT_TRUE(back.Stretch);
    EXPECT_TRUE(back.Brightness);
    EXPECT_EQ(back.Flip, 2);
    // The fraction is cut towards zero: -30.6 becomes -30, where rounding would give -31.
    EXPECT_EQ(back.Rotation, -30);
    // 0.5 x 255 = 127.5 is stored as 127, so the alpha comes back slightly below one half.
    EXPECT_FLOAT_EQ(back.Tint.a, 127 / 255.0f);
    EXPECT_EQ(back.Tint.r, 1); // red, green, blue are not stored
    EXPECT_EQ(back.Bitmap, nullptr);

    // A tint alpha above 1 is kept to one byte instead of changing the flip.
    glyph.Tint.a = 3;
    glyph.Flip = 0;
    back = RoundTrip(VCProperty("g", glyph)).GlyphValue;
    EXPECT_EQ(back.Flip, 0);
    // 3 x 255 = 765 is clamped to 255. Keeping just its low byte would give 253 and an alpha below
    // 1.
    EXPECT_EQ(back.Tint.a, 1);
}

TEST(PropertyTest, DamagedBinaryRecordsFailWithoutReadingPastTheEnd)
{
    VCBinaryWriter whole;
    VCProperty("list", std::vector<std::string> { "a", "b" }).WriteBinary(whole);
    const std::string bytes = whole.Bytes();
    // Every cut inside the fixed-size fields fails; strings cut at the end
    // read what is there.
    for (size_t cut = 0; cut < 10; ++cut) {
        VCBinaryReader in(bytes.substr(0, cut));
        VCProperty p;
        EXPECT_FALSE(p.ReadBinary(in)) << cut;
    }
    // Built by hand in the order of a list record: name, type, number of strings. Nothing follows
    // the count, so the reader has to give up instead of trusting it.
    VCBinaryWriter huge;
    huge.WriteString("list");
    huge.WriteInt(PropStringList);
    huge.WriteInt(0x7FFFFFFF); // far more strings than bytes
    VCBinaryReader in(huge.Bytes());
    VCProperty p;
    EXPECT_FALSE(p.ReadBinary(in));
    EXPECT_TRUE(in.Failed());

    VCBinaryWriter unknown;
    unknown.WriteString("x");
    unknown.WriteInt(77); // a type without a value
    VCBinaryReader rest(unknown.Bytes());
    // An unknown type isn't an error: the number is kept and the record ends after it.
    EXPECT_TRUE(p.ReadBinary(rest));
    EXPECT_EQ(p.Type, 77);
}
