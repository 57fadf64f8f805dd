/*
 * Ties a control to a bag of named properties and moves that bag to and from XML and a binary
 * stream. BuildBag asks the control to save itself, which fixes the names and types that can be
 * read. Both readers overwrite matching entries, ignore unknown names and then hand the whole bag
 * to the control's LoadProperties. Both writers rebuild the bag first, so they store the control's
 * current state. While a control loads, a LoadingScope makes its VCObject available through
 * Loading().
 */
#include "graphics/controls/VCObject.h"

#include "engine/documents/DataNode.h"
#include "engine/files/FilePath.h"
#include "engine/text/TextAppend.h"
#include "engine/text/TextParse.h"
#include "graphics/controls/VCBinaryStream.h"
#include "graphics/controls/VCControlFactory.h"
#include "graphics/controls/VCObjectList.h"
#include "graphics/controls/VisualComponent.h"
#include "graphics/display/VCBitmap.h"
#include "graphics/display/VCBitmapManager.h"

#include <cstdio>
#include <cstdlib>

namespace {

// Returns the first child with that name, or null. The node is const, so looking up an optional
// element adds nothing to the tree.
const DataNode* Child(const DataNode& node, const char* name)
{
    for (const DataNode& child : node.children)
        if (child.name == name)
            return &child;
    return nullptr;
}

// Pads to eight digits, so 255 becomes 000000ff.
std::string Hex8(uint32_t value)
{
    char text[16];
    std::snprintf(text, sizeof text, "%08x", value);
    return text;
}

// Elements that are missing leave the defaults of VCFontStyle in place. Colours and flags are
// hexadecimal text, while the size is decimal.
VCFontStyle ReadFontElement(const DataNode& element)
{
    VCFontStyle font;
    uint32_t packed = 0;
    if (const DataNode* n = Child(element, "Name"))
        font.FontName = n->value;
    if (const DataNode* n = Child(element, "Size"))
        ParseIntPrefix(n->value, font.FontSize);
    if (const DataNode* n = Child(element, "Color"); n && ParseHexText(n->value, packed))
        font.TextColor = UnpackColor(packed);
    if (const DataNode* n = Child(element, "ShadowColor"); n && ParseHexText(n->value, packed))
        font.ShadowColor = UnpackColor(packed);
    if (const DataNode* n = Child(element, "Flags"); n && ParseHexText(n->value, packed))
        font.SetStyleWord(packed);
    return font;
}

void WriteFontElement(DataNode& element, const VCFontStyle& font)
{
    element.Child("Name").value = font.FontName;
    element.Child("Size").value = std::to_string(font.FontSize);
    // Written in hexadecimal because ReadFontElement reads it back with ParseHexText; a decimal
    // number would be taken for a different colour.
    element.Child("Color").value = Hex8(PackColorUnclamped(font.TextColor));
    element.Child("ShadowColor").value = Hex8(PackColorUnclamped(font.ShadowColor));
    char flags[16];
    std::snprintf(flags, sizeof flags, "%x", font.StyleWord());
    element.Child("Flags").value = flags;
}

VCGlyph ReadGlyphElement(const DataNode& element)
{
    VCGlyph glyph;
    if (const DataNode* n = Child(element, "UV")) {
        std::string rest = n->value;
        // One text holds the four numbers in this order, and each parse returns what is left. If
        // the text ends early, as in "0 0 0.5", VH keeps its default.
        for (float* field : { &glyph.U, &glyph.V, &glyph.UW, &glyph.VH }) {
            if (rest.find_first_not_of(" \t\r\n") == std::string::npos)
                break;
            rest = ParseFloatPrefix(rest, *field);
        }
    }
    if (const DataNode* n = Child(element, "Stretch"))
        ParseLeadingBool(n->value, glyph.Stretch);
    if (const DataNode* n = Child(element, "Brightness"))
        ParseLeadingBool(n->value, glyph.Brightness);
    if (const DataNode* n = Child(element, "Transparency")) {
        int32_t t = 0;
        ParseIntPrefix(n->value, t);
        // 0 is opaque and 255 fully transparent; 51 gives an alpha of 0.8.
        glyph.Tint.a = 1.0f - float(t) / 255.0f;
    }
    if (const DataNode* n = Child(element, "Color")) {
        uint32_t packed = 0xFFFFFFFFu;
        ParseLeadingUInt(n->value, packed);
        // Replaces the whole Tint, including the alpha taken from "Transparency", so "Color" wins
        // when both are present. It is a decimal number here, unlike a font's colours.
        glyph.Tint = UnpackColor(packed);
    }
    if (const DataNode* n = Child(element, "Bitmap"); n && !n->value.empty())
        if (VCBitmapManager* manager = VCBitmapManager::GetCurrent())
            glyph.Bitmap = manager->GetBitmap(n->value);
    ApplyBitmapBlend(glyph.Bitmap);
    if (const DataNode* n = Child(element, "Flip"))
        ParseIntPrefix(n->value, glyph.Flip);
    if (const DataNode* n = Child(element, "Rotation"))
        ParseFloatPrefix(n->value, glyph.Rotation);
    return glyph;
}

void WriteGlyphElement(DataNode& element, const VCGlyph& glyph)
{
    // A glyph without a bitmap gets an empty value, which ReadGlyphElement passes over.
    element.Child("Bitmap").value = glyph.Bitmap ? MakeRelativePath(glyph.Bitmap->path) : std::string();
    std::string uv;
    for (float field : { glyph.U, glyph.V, glyph.UW, glyph.VH })
        AppendFloatField(uv, field);
    element.Child("UV").value = uv;
    element.Child("Stretch").value = glyph.Stretch ? "1" : "0";
    element.Child("Brightness").value = glyph.Brightness ? "1" : "0";
    element.Child("Color").value = std::to_string(PackColor(glyph.Tint));
    element.Child("Flip").value = std::to_string(glyph.Flip);
    std::string rotation;
    AppendFloatField(rotation, glyph.Rotation);
    element.Child("Rotation").value = rotation;
}

// A float stored for an int property is a fraction of the 800 x 600 design size.
int32_t ScaleDesignFraction(const std::string& name, float fraction)
{
    // A name needs only to contain "Width", but "Left" must match exactly; other names use the
    // height. So 0.25 becomes 200 for "ItemWidth" and 150 for "Top".
    const bool horizontal = name.find("Width") != std::string::npos || name == "Left";
    return TruncToInt(double(fraction) * (horizontal ? 800.0 : 600.0));
}

} // namespace

// Follows strtoull: leading blanks and a 0x prefix are accepted, and reading stops at the first
// character that is no hex digit. Without any digit it returns false and leaves value alone. Only
// the low 32 bits are kept, so 1000000ff gives ff.
bool ParseHexText(const std::string& text, uint32_t& value)
{
    const char* start = text.c_str();
    char* end = nullptr;
    unsigned long long v = std::strtoull(start, &end, 16);
    if (end == start)
        return false;
    value = uint32_t(v);
    return true;
}

VCObject::VCObject(VCObjectList* list, int32_t type, std::string name)
    : Desktop(list ? list->Desktop : nullptr), Name(std::move(name)), Type(type), List(list)
{
    // m_owned keeps the new control alive; Component is the plain pointer that the other methods
    // use for both kinds of object.
    m_owned = VCControlFactory::Create(type);
    Component = m_owned.get();
    BuildBag();
}

// Takes a control that already exists. m_owned stays empty, so the control is not owned by this
// object and must outlive its use here.
VCObject::VCObject(VCObjectList* list, VisualComponent* control, int32_t type, std::string name)
    : Desktop(list ? list->Desktop : nullptr), Component(control), Name(std::move(name)), Type(type), List(list)
{
    BuildBag();
}

VCObject::~VCObject() = default;

void VCObject::BuildBag()
{
    Properties.clear();
    // Without a control the bag stays empty, so the readers find no entry to fill.
    if (!Component)
        return;
    Properties.emplace_back("ClassType", VCControlFactory::ClassName(Type), int32_t(PropString));
    Properties.emplace_back("Name", Name, int32_t(PropString));
    // The empty prefix makes the entry names equal the bare property names that the readers look
    // up.
    Component->SaveProperties(Properties, std::string());
}

void VCObject::ReadXML(const DataNode& element)
{
    if (const DataNode* n = Child(element, "Name"))
        Name = n->value;
    if (const DataNode* n = Child(element, "Type")) {
        int32_t type = -1;
        ParseIntPrefix(n->value, type);
        // Changes only the stored number; the control made in the constructor stays. Text without
        // a number leaves -1 and so keeps the old Type.
        if (type != -1)
            Type = type;
    }
    if (const DataNode* block = Child(element, "Property")) {
        for (const DataNode& child : block->children) {
            if (child.name == "Name" || child.name == "ClassType")
                continue;
            // The entry's type, set when the bag was built, decides how the element is read.
            // Properties absent from the XML keep the value already in the bag.
            const int32_t index = FindProperty(child.name);
            if (index < 0)
                continue;
            VCProperty& entry = Properties[size_t(index)];
            if (entry.Type == PropFont) {
                entry.FontValue = ReadFontElement(child);
                // Fonts and glyphs are read as values and their text is made from them; the other
                // types go the opposite way, from text to value through Parse.
                entry.Format();
            } else if (entry.Type == PropGlyph) {
                entry.GlyphValue = ReadGlyphElement(child);
                entry.Format();
            } else {
                entry.TextForm = child.value;
                entry.Parse();
            }
        }
    }
    if (Component) {
        LoadingScope loading(this);
        Component->LoadProperties(Properties, std::string());
    }
}

void VCObject::WriteXML(DataNode& element)
{
    element.Child("Name").value = Name;
    element.Child("Type").value = std::to_string(Type);
    BuildBag();
    // A fresh control of the same type supplies the default values to compare with.
    VCObject defaults(List, Type, std::string());
    DataNode* block = nullptr;
    for (VCProperty& entry : Properties) {
        if (entry.Name == "Name" || entry.Name == "ClassType")
            continue;
        entry.Format();
        if (entry.TextForm.empty())
            continue;
        if (entry.Type == PropFont || entry.Type == PropGlyph) {
            const VCProperty* plain = FindPropertyEntry(defaults.Properties, entry.Name);
            // A font or glyph whose text equals the default is left out. Other types are written
            // even at their default, unless their text is empty.
            if (plain && plain->TextForm == entry.TextForm)
                continue;
        }
        // Made on first need, so an object with nothing to store gets no "Property" element.
        if (!block)
            block = &element.Child("Property");
        DataNode item;
        item.name = entry.Name;
        if (entry.Type == PropFont)
            WriteFontElement(item, entry.FontValue);
        else if (entry.Type == PropGlyph)
            WriteGlyphElement(item, entry.GlyphValue);
        else
            item.value = entry.TextForm;
        block->children.push_back(std::move(item));
    }
}

// Reads in the order WriteBinary writes. On a false return the control has not been loaded, but
// Name, Type and some entries may already have changed.
bool VCObject::ReadBinary(VCBinaryReader& in)
{
    int32_t count = 0;
    if (!in.ReadString(Name) || !in.ReadInt(Type) || !in.ReadInt(count))
        return false;
    // A property takes at least a name's NUL and a type id.
    if (count < 0 || size_t(count) > in.Remaining() / 5)
        return in.Fail();
    for (int32_t i = 0; i < count; ++i) {
        VCProperty read;
        // The property is read completely before its name is looked up, so skipping an unknown one
        // leaves the stream at the start of the next.
        if (!read.ReadBinary(in))
            return false;
        const int32_t index = FindProperty(read.Name);
        if (index < 0)
            continue;
        VCProperty& entry = Properties[size_t(index)];
        if (entry.Type == PropInt && read.Type == PropFloat) {
            // The entry stays an int: a stored "Height" of 0.5 becomes 300. In the other branch
            // the entry takes over the type from the stream as well.
            entry.IntValue = ScaleDesignFraction(read.Name, read.FloatValue);
            entry.Format();
        } else {
            entry = std::move(read);
        }
    }
    if (Component) {
        LoadingScope loading(this);
        Component->LoadProperties(Properties, std::string());
    }
    return true;
}

void VCObject::WriteBinary(VCBinaryWriter& out)
{
    out.WriteString(Name);
    out.WriteInt(Type);
    // Must come before the count is written, because it can change the number of entries. Unlike
    // WriteXML, the whole bag is stored, defaults included.
    BuildBag();
    out.WriteInt(int32_t(Properties.size()));
    for (const VCProperty& entry : Properties)
        entry.WriteBinary(out);
}

namespace {
// Null while no LoadingScope is active. It is one variable for the whole program, not one for each
// thread.
VCObject* g_loadingObject = nullptr;
}

VCObject* VCObject::Loading()
{
    return g_loadingObject;
}

VCObject::LoadingScope::LoadingScope(VCObject* object) : previous(g_loadingObject)
{
    g_loadingObject = object;
}

VCObject::LoadingScope::~LoadingScope()
{
    // Restoring the earlier object, not null, lets loads nest: when an inner object is done,
    // Loading() returns the outer one again.
    g_loadingObject = previous;
}
