/*
 * Keeps a control's settings as named entries, each holding a typed value and its text form, and
 * moves them between text, binary streams and control fields. An entry built from a value is
 * formatted at once and one built from text is parsed; Parse and ReadBinary both end by
 * formatting, so the text follows the value that was really accepted. WriteBinary and ReadBinary
 * must handle the same fields in the same order, because the stream has no field markers. Controls
 * fetch their settings by name through the small load functions at the end, which leave a field
 * alone when no entry matches.
 */
#include "graphics/controls/VCProperty.h"

#include "engine/files/FilePath.h"
#include "graphics/controls/VCBinaryStream.h"
#include "graphics/display/VCBitmap.h"
#include "graphics/display/VCBitmapManager.h"

#include <cerrno>
#include <cstdarg>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>

namespace {

std::string Printf(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Formats into a stack buffer first and goes to the heap only for long text. A result of 127
// characters still fits beside its terminator, while 128 takes the second pass.
std::string Printf(const char* format, ...)
{
    char buffer[128];
    va_list args;
    va_start(args, format);
    int n = std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    if (n < 0)
        return {};
    if (size_t(n) < sizeof buffer)
        return std::string(buffer, size_t(n));
    // The extra byte is for the terminator vsnprintf writes; the resize below drops it from the
    // string.
    std::string out(size_t(n) + 1, '\0');
    // The first pass used up the argument list, so it has to be started again before it is read a
    // second time.
    va_start(args, format);
    std::vsnprintf(out.data(), out.size(), format, args);
    va_end(args);
    out.resize(size_t(n));
    return out;
}

std::string FormatFloat(float value)
{
    // The small addition also keeps negative zero from printing with a minus sign. From 16 upward
    // neighbouring floats lie more than a millionth apart, so there it rounds away and the value
    // prints unchanged.
    const float shown = value + 0.0000005f;
    return Printf("%f", double(shown));
}

// Cuts out the first run of non-blank characters: "  true x" gives "true", and empty or all-blank
// text gives an empty string.
std::string FirstWord(const std::string& text)
{
    size_t start = text.find_first_not_of(" \t\r\n\f\v");
    if (start == std::string::npos)
        return {};
    size_t end = text.find_first_of(" \t\r\n\f\v", start);
    return text.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

// "%d": leading blanks, a sign, digits; the rest is ignored.
bool ScanInt(const char*& p, int32_t& value)
{
    // strtoll sets errno on overflow but does not reset it on success, so an old ERANGE would make
    // a good number fail.
    errno = 0;
    char* end = nullptr;
    long long v = std::strtoll(p, &end, 10);
    // The wide type lets a value outside 32 bits be refused instead of cut down. On failure
    // neither p nor value changes, so the caller's value stands.
    if (end == p || errno == ERANGE || v < INT32_MIN || v > INT32_MAX)
        return false;
    value = int32_t(v);
    p = end;
    return true;
}

// "%x": leading blanks, an optional 0x; kept to 32 bits.
bool ScanHex(const char*& p, uint32_t& value)
{
    errno = 0;
    char* end = nullptr;
    unsigned long long v = std::strtoull(p, &end, 16);
    if (end == p)
        return false;
    // Keeps the low 32 bits: "1ffffffff" is read as ffffffff.
    value = uint32_t(v);
    p = end;
    return true;
}

// Fails only when no number starts the text; otherwise p moves past the number and what follows is
// ignored.
bool ScanFloat(const char*& p, float& value)
{
    char* end = nullptr;
    float v = std::strtof(p, &end);
    if (end == p)
        return false;
    value = v;
    p = end;
    return true;
}

// The same bits appear in the glyph's text form and in its binary word, where ReadBinary tests
// them with 2 and 4. Both flags set gives 6, so bit 0 stays clear.
uint32_t GlyphFlags(const VCGlyph& g)
{
    return (g.Stretch ? 2u : 0u) | (g.Brightness ? 4u : 0u);
}

} // namespace

// The comparison is exact, including case, and the first of two equal names wins.
int32_t VCEnumValue::IndexOf(const std::string& text) const
{
    for (size_t i = 0; i < Names.size(); ++i)
        if (Names[i] == text)
            return int32_t(i);
    return -1;
}

// Only a hasAlpha of exactly 1 changes the blend mode; a null bitmap is accepted and ignored.
void ApplyBitmapBlend(VCBitmap* bitmap)
{
    if (bitmap && bitmap->hasAlpha == 1)
        bitmap->SetBlendMode(ShapeSurface::BlendAlpha);
}

// Besides building text this sets the bitmap's blend mode, so formatting a glyph touches the
// shared bitmap. The bitmap is written as its address, which makes two texts match only for the
// same object and has no meaning in another run. Rotation is compared to two decimals.
std::string FormatGlyph(const VCGlyph& g)
{
    ApplyBitmapBlend(g.Bitmap);
    return Printf("%f %f %f %f %x %x %" PRIxPTR " %d %.2f", double(g.U + 0.0000005f), double(g.V + 0.0000005f),
                  double(g.UW + 0.0000005f), double(g.VH + 0.0000005f), GlyphFlags(g), PackColor(g.Tint),
                  reinterpret_cast<uintptr_t>(g.Bitmap), g.Flip & 3, double(g.Rotation));
}

// The value fields still hold their defaults when Parse runs, so unreadable text ends as the
// default: "abc" as PropInt becomes 0 and TextForm becomes "0". An enum made this way has no names
// to match and gets index -1.
VCProperty::VCProperty(std::string name, std::string text, int32_t type)
    : Name(std::move(name)), TextForm(std::move(text)), Type(type)
{
    Parse();
}

// As in the other value constructors, just the field of the entry's own type is set; a load
// function for another kind finds that kind's default.
VCProperty::VCProperty(std::string name, int32_t value) : Name(std::move(name)), Type(PropInt), IntValue(value)
{
    Format();
}

VCProperty::VCProperty(std::string name, float value) : Name(std::move(name)), Type(PropFloat), FloatValue(value)
{
    Format();
}

VCProperty::VCProperty(std::string name, bool value) : Name(std::move(name)), Type(PropBool), BoolValue(value)
{
    Format();
}

VCProperty::VCProperty(std::string name, const std::string& value)
    : Name(std::move(name)), Type(PropString), StringValue(value)
{
    Format();
}

// Without this overload a string literal would choose the bool constructor, since pointer to bool
// is a built-in conversion and beats the one to std::string.
VCProperty::VCProperty(std::string name, const char* value) : VCProperty(std::move(name), std::string(value)) { }

VCProperty::VCProperty(std::string name, const std::vector<std::string>& value)
    : Name(std::move(name)), Type(PropStringList), ListValue(value)
{
    Format();
}

VCProperty::VCProperty(std::string name, const VCEnumValue& value)
    : Name(std::move(name)), Type(PropEnum), EnumValue(value)
{
    Format();
}

VCProperty::VCProperty(std::string name, const VCColor& value)
    : Name(std::move(name)), Type(PropColor), ColorValue(value)
{
    Format();
}

VCProperty::VCProperty(std::string name, const VCFontStyle& value)
    : Name(std::move(name)), Type(PropFont), FontValue(value)
{
    Format();
}

VCProperty::VCProperty(std::string name, const VCGlyph& value)
    : Name(std::move(name)), Type(PropGlyph), GlyphValue(value)
{
    Format();
}

// Rebuilds the text from the field that Type selects. A type with no case here keeps the text it
// has.
void VCProperty::Format()
{
    switch (Type) {
    case PropInt:
        TextForm = std::to_string(IntValue);
        break;
    case PropFloat:
        TextForm = FormatFloat(FloatValue);
        break;
    case PropBool:
        TextForm = BoolValue ? "true" : "false";
        break;
    case PropString:
    case PropFileName:
        TextForm = StringValue;
        break;
    case PropStringList:
        // Items are joined with nothing between them, so each must carry its own line feed to
        // survive a trip through Parse: "a" and "b" give "ab", which parses as one item.
        TextForm.clear();
        for (const auto& item : ListValue)
            TextForm += item;
        break;
    case PropEnum:
        // An index outside the names gives empty text, which Parse turns back into -1 unless one
        // of the names is itself empty.
        if (EnumValue.Index >= 0 && size_t(EnumValue.Index) < EnumValue.Names.size())
            TextForm = EnumValue.Names[size_t(EnumValue.Index)];
        else
            TextForm.clear();
        break;
    case PropColor:
        TextForm = Printf("%x", PackColorUnclamped(ColorValue));
        break;
    case PropFont: {
        // Blanks separate the fields of the font text, so those inside the face name become '%'
        // and Parse turns them back: "My Face" is written as "My%Face". A '%' in the name itself
        // therefore comes back as a blank.
        std::string face = FontValue.FontName;
        for (char& c : face)
            if (c == ' ')
                c = '%';
        TextForm = face + Printf(" %d %x %x %x", FontValue.FontSize, PackColorUnclamped(FontValue.TextColor),
                                 PackColorUnclamped(FontValue.ShadowColor), FontValue.StyleWord());
        break;
    }
    case PropGlyph:
        TextForm = FormatGlyph(GlyphValue);
        break;
    default:
        break;
    }
}

// Reads only as much of the text as the type needs, then normalises it: " 42abc" as PropInt gives
// 42 and the text becomes "42".
void VCProperty::Parse()
{
    const char* p = TextForm.c_str();
    switch (Type) {
    // An untyped entry must stop here, or the default case would copy its text into StringValue.
    case -1:
        return;
    case PropInt: {
        int32_t v = 0;
        if (ScanInt(p, v))
            IntValue = v;
        break;
    }
    case PropFloat: {
        float v = 0;
        if (ScanFloat(p, v))
            FloatValue = v;
        break;
    }
    case PropBool:
        // Anything but the exact word "true" is false, including "True" and "1".
        BoolValue = FirstWord(TextForm) == "true";
        break;
    case PropStringList: {
        ListValue.clear();
        std::string item;
        for (char c : TextForm) {
            // Carriage returns are dropped while the line feed stays at the end of its item:
            // "a\r\nb" gives "a\n" and "b".
            if (c == '\r')
                continue;
            item.push_back(c);
            if (c == '\n') {
                ListValue.push_back(std::move(item));
                // A moved-from string has unspecified content, so it is cleared before the next
                // item is collected.
                item.clear();
            }
        }
        // Keeps a last line without a line feed. Text that ends in a line feed adds no empty item.
        if (!item.empty())
            ListValue.push_back(std::move(item));
        break;
    }
    case PropEnum:
        // The names must already be filled in; a word that is not among them gives -1.
        EnumValue.Index = EnumValue.IndexOf(FirstWord(TextForm));
        break;
    case PropColor: {
        uint32_t v = 0;
        if (ScanHex(p, v))
            ColorValue = UnpackColor(v);
        break;
    }
    case PropFont: {
        size_t blank = TextForm.find(' ');
        if (blank == std::string::npos)
            break;
        std::string face = TextForm.substr(0, blank);
        for (char& c : face)
            if (c == '%')
                c = ' ';
        const char* rest = TextForm.c_str() + blank;
        int32_t size = 0;
        uint32_t text = 0, shadow = 0, style = 0;
        // All four numbers go into locals first, in the order Format writes them, so text that
        // breaks off midway leaves the whole font as it was.
        if (!ScanInt(rest, size) || !ScanHex(rest, text) || !ScanHex(rest, shadow) || !ScanHex(rest, style))
            break;
        FontValue.FontName = face;
        FontValue.FontSize = size;
        FontValue.TextColor = UnpackColor(text);
        FontValue.ShadowColor = UnpackColor(shadow);
        FontValue.SetStyleWord(style);
        break;
    }
    case PropGlyph:
        // Glyphs come from their XML elements or binary form, never from text.
        break;
    // Strings, file names and any type number without a case above take the text unchanged.
    default:
        StringValue = TextForm;
        break;
    }
    Format();
}

void VCProperty::WriteBinary(VCBinaryWriter& out) const
{
    out.WriteString(Name);
    // File names are stored with the plain string type and a relative path, so an entry read back
    // is a PropString and no longer a PropFileName.
    out.WriteInt(Type == PropFileName ? int32_t(PropString) : Type);
    switch (Type) {
    case PropInt:
        out.WriteInt(IntValue);
        break;
    case PropFloat:
        out.WriteFloat(FloatValue);
        break;
    case PropBool:
        out.WriteInt(BoolValue ? 1 : 0);
        break;
    case PropString:
        out.WriteString(StringValue);
        break;
    case PropFileName:
        out.WriteString(MakeRelativePath(StringValue));
        break;
    case PropStringList:
        out.WriteStringList(ListValue);
        break;
    case PropEnum:
        // The names travel with the index, so the reader can turn the choice back into text
        // without knowing the enumeration.
        out.WriteStringList(EnumValue.Names);
        out.WriteInt(EnumValue.Index);
        break;
    case PropColor:
        out.WriteFloat(ColorValue.r);
        out.WriteFloat(ColorValue.g);
        out.WriteFloat(ColorValue.b);
        out.WriteFloat(ColorValue.a);
        break;
    case PropFont: {
        const VCFontStyle& f = FontValue;
        out.WriteString(f.FontName);
        out.WriteInt(f.FontSize);
        for (const VCColor* c : { &f.TextColor, &f.ShadowColor }) {
            out.WriteFloat(c->r);
            out.WriteFloat(c->g);
            out.WriteFloat(c->b);
            out.WriteFloat(c->a);
        }
        out.WriteInt(int32_t(f.StyleWord()));
        break;
    }
    case PropGlyph: {
        const VCGlyph& g = GlyphValue;
        out.WriteFloat(g.U);
        out.WriteFloat(g.V);
        out.WriteFloat(g.UW);
        out.WriteFloat(g.VH);
        // The alpha byte is clamped so it cannot spill into the flip bits.
        int32_t alpha = TruncToInt(double(g.Tint.a) * 255.0);
        alpha = alpha < 0 ? 0 : alpha > 255 ? 255 : alpha;
        // Only the whole part is kept, within -359 to 359, which fits the 14 bits left above the
        // flip bits even with its sign.
        const int32_t rotation = TruncToInt(double(g.Rotation)) % 360;
        // Packs the flags into bits 1 and 2, alpha into 8 to 15, flip into 16 and 17 and rotation
        // from 18 up. Stretch with alpha 1, flip 1 and rotation 90 gives 2 + 65280 + 65536 +
        // 23592960 = 23723778. Red, green and blue of the tint are not stored.
        const uint32_t word = GlyphFlags(g) + uint32_t(alpha) * 256u + uint32_t(g.Flip & 3) * 65536u
            + uint32_t(rotation) * 262144u;
        out.WriteInt(int32_t(word));
        out.WriteString(g.Bitmap ? MakeRelativePath(g.Bitmap->path) : std::string());
        break;
    }
    default:
        break;
    }
}

// Fields are filled as they are read, so a false result leaves a partly changed entry whose
// TextForm is still the old one. An unknown type consumes no value bytes, just as WriteBinary
// writes none for it.
bool VCProperty::ReadBinary(VCBinaryReader& in)
{
    if (!in.ReadString(Name) || !in.ReadInt(Type))
        return false;
    switch (Type) {
    case PropInt:
        if (!in.ReadInt(IntValue))
            return false;
        break;
    case PropFloat:
        if (!in.ReadFloat(FloatValue))
            return false;
        break;
    case PropBool: {
        int32_t v = 0;
        if (!in.ReadInt(v))
            return false;
        BoolValue = v != 0;
        break;
    }
    case PropString:
    case PropFileName:
        if (!in.ReadString(StringValue))
            return false;
        break;
    case PropStringList:
        if (!in.ReadStringList(ListValue))
            return false;
        break;
    case PropEnum:
        if (!in.ReadStringList(EnumValue.Names) || !in.ReadInt(EnumValue.Index))
            return false;
        break;
    case PropColor:
        if (!in.ReadFloat(ColorValue.r) || !in.ReadFloat(ColorValue.g) || !in.ReadFloat(ColorValue.b)
            || !in.ReadFloat(ColorValue.a))
            return false;
        break;
    case PropFont: {
        VCFontStyle& f = FontValue;
        int32_t style = 0;
        if (!in.ReadString(f.FontName) || !in.ReadInt(f.FontSize))
            return false;
        for (VCColor* c : { &f.TextColor, &f.ShadowColor })
            if (!in.ReadFloat(c->r) || !in.ReadFloat(c->g) || !in.ReadFloat(c->b) || !in.ReadFloat(c->a))
                return false;
        if (!in.ReadInt(style))
            return false;
        f.SetStyleWord(uint32_t(style));
        break;
    }
    case PropGlyph: {
        VCGlyph& g = GlyphValue;
        int32_t word = 0;
        std::string path;
        if (!in.ReadFloat(g.U) || !in.ReadFloat(g.V) || !in.ReadFloat(g.UW) || !in.ReadFloat(g.VH)
            || !in.ReadInt(word) || !in.ReadString(path))
            return false;
        g.Stretch = word & 2;
        g.Brightness = word & 4;
        // The unsigned cast isolates the byte before scaling: 255 gives 1.0 and 128 about 0.502.
        // The tint's other channels keep the values they had.
        g.Tint.a = float((uint32_t(word) >> 8) & 255) / 255.0f;
        g.Flip = (word >> 16) & 3;
        // The shift is done on the signed word, so a rotation stored as -90 comes back as -90.
        g.Rotation = float(word >> 18);
        // Cleared first, so an empty path or the lack of a current manager leaves the glyph
        // without a picture rather than with an old one.
        g.Bitmap = nullptr;
        if (!path.empty())
            if (VCBitmapManager* manager = VCBitmapManager::GetCurrent())
                g.Bitmap = manager->GetBitmap(path);
        ApplyBitmapBlend(g.Bitmap);
        break;
    }
    default:
        break;
    }
    Format();
    return true;
}

int32_t FindProperty(const VCPropertyBag& bag, const std::string& name)
{
    for (size_t i = 0; i < bag.size(); ++i)
        if (bag[i].Name == name)
            return int32_t(i);
    return -1;
}

// The pointer goes into the vector's storage, so adding to or erasing from the bag can invalidate
// it.
const VCProperty* FindPropertyEntry(const VCPropertyBag& bag, const std::string& name)
{
    int32_t i = FindProperty(bag, name);
    return i < 0 ? nullptr : &bag[size_t(i)];
}

// Generates one load function per field kind. The expression is evaluated where p is the entry
// found, which is why the uses below name p. An entry of another type still counts as found: a
// PropString "5" read through LoadIntProperty sets the field to 0.
#define VC_LOAD_PROPERTY(function, type, expression)                                                               \
    bool function(const VCPropertyBag& bag, const std::string& name, type& field)                                  \
    {                                                                                                              \
        const VCProperty* p = FindPropertyEntry(bag, name);                                                        \
        if (!p)                                                                                                    \
            return false;                                                                                          \
        field = expression;                                                                                        \
        return true;                                                                                               \
    }

// The unsigned variant converts the signed IntValue modulo 2^32, so -1 loads as 4294967295.
VC_LOAD_PROPERTY(LoadIntProperty, int32_t, p->IntValue)
VC_LOAD_PROPERTY(LoadUIntProperty, uint32_t, uint32_t(p->IntValue))
VC_LOAD_PROPERTY(LoadFloatProperty, float, p->FloatValue)
VC_LOAD_PROPERTY(LoadBoolProperty, bool, p->BoolValue)
VC_LOAD_PROPERTY(LoadStringProperty, std::string, p->StringValue)
VC_LOAD_PROPERTY(LoadListProperty, std::vector<std::string>, p->ListValue)
VC_LOAD_PROPERTY(LoadEnumProperty, int32_t, p->EnumValue.Index)
VC_LOAD_PROPERTY(LoadColorProperty, VCColor, p->ColorValue)
VC_LOAD_PROPERTY(LoadFontProperty, VCFontStyle, p->FontValue)
VC_LOAD_PROPERTY(LoadGlyphProperty, VCGlyph, p->GlyphValue)

#undef VC_LOAD_PROPERTY
