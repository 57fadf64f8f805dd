#pragma once

#include "graphics/controls/VCColor.h"
#include "graphics/controls/VCFontStyle.h"
#include "graphics/controls/VCGlyph.h"

#include <cstdint>
#include <string>
#include <vector>

class VCBinaryReader;
class VCBinaryWriter;

// The choices of an enumeration property and the one chosen.
struct VCEnumValue {
    int32_t Index { -1 }; // -1: no valid choice
    std::vector<std::string> Names;

    // Index of the first name equal to the text, or -1.
    int32_t IndexOf(const std::string& text) const;
};

enum VCPropertyType : int32_t {
    PropInt = 0,
    PropFloat = 1,
    PropBool = 2,
    PropString = 3,
    PropStringList = 4,
    PropEnum = 5,
    PropColor = 6,
    PropFont = 7,
    PropGlyph = 8,
    PropFileName = 9,
};

// One named, typed design-time setting of a control. The value lives in the
// field of its type; TextForm always follows it.
class VCProperty {
public:
    // Parses the value from the text (file names, the entry's own "Name").
    VCProperty(std::string name, std::string text, int32_t type);
    VCProperty(std::string name, int32_t value);
    VCProperty(std::string name, float value);
    VCProperty(std::string name, bool value);
    VCProperty(std::string name, const std::string& value);
    VCProperty(std::string name, const char* value);
    VCProperty(std::string name, const std::vector<std::string>& value);
    VCProperty(std::string name, const VCEnumValue& value);
    VCProperty(std::string name, const VCColor& value);
    VCProperty(std::string name, const VCFontStyle& value);
    VCProperty(std::string name, const VCGlyph& value);
    // An empty entry for ReadBinary to fill.
    VCProperty() = default;

    // TextForm to the value field (unreadable text keeps the value), then Format.
    void Parse();
    // The value field to TextForm.
    void Format();

    // False when the bytes end inside the entry.
    bool ReadBinary(VCBinaryReader& in);
    void WriteBinary(VCBinaryWriter& out) const;

    std::string Name;
    std::string TextForm;
    int32_t Type { -1 };
    float FloatValue { 0 };
    int32_t IntValue { 0 };
    bool BoolValue { false };
    VCColor ColorValue { 0, 0, 0, 1 };
    std::string StringValue;
    std::vector<std::string> ListValue;
    VCEnumValue EnumValue;
    VCFontStyle FontValue;
    VCGlyph GlyphValue;
};

using VCPropertyBag = std::vector<VCProperty>;

// Index of the first entry named exactly `name`, or -1.
int32_t FindProperty(const VCPropertyBag& bag, const std::string& name);
const VCProperty* FindPropertyEntry(const VCPropertyBag& bag, const std::string& name);

// LoadProperties helpers: the field takes the entry's value of the field's
// kind when an entry of that name exists (its declared type plays no part),
// and keeps its value otherwise. True when found.
bool LoadIntProperty(const VCPropertyBag& bag, const std::string& name, int32_t& field);
bool LoadUIntProperty(const VCPropertyBag& bag, const std::string& name, uint32_t& field);
bool LoadFloatProperty(const VCPropertyBag& bag, const std::string& name, float& field);
bool LoadBoolProperty(const VCPropertyBag& bag, const std::string& name, bool& field);
bool LoadStringProperty(const VCPropertyBag& bag, const std::string& name, std::string& field);
bool LoadListProperty(const VCPropertyBag& bag, const std::string& name, std::vector<std::string>& field);
bool LoadEnumProperty(const VCPropertyBag& bag, const std::string& name, int32_t& index);
bool LoadColorProperty(const VCPropertyBag& bag, const std::string& name, VCColor& field);
bool LoadFontProperty(const VCPropertyBag& bag, const std::string& name, VCFontStyle& field);
bool LoadGlyphProperty(const VCPropertyBag& bag, const std::string& name, VCGlyph& field);

// A glyph's text form; compared to tell a glyph from a class default.
std::string FormatGlyph(const VCGlyph& glyph);
// A picture with an alpha channel is drawn blended.
void ApplyBitmapBlend(VCBitmap* bitmap);
