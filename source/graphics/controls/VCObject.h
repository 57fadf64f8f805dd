#pragma once

#include "graphics/controls/VCProperty.h"

#include <cstdint>
#include <memory>
#include <string>

class DataNode;
class VCBinaryReader;
class VCBinaryWriter;
class VCDesktop;
class VCObjectList;
class VisualComponent;

// One layout entry: a control with its name, class type id and property bag.
class VCObject {
public:
    // The control factory: a new control of the class (null for an id with
    // no class, whose bag then stays empty).
    VCObject(VCObjectList* list, int32_t type, std::string name);
    // An entry over an existing control (the desktop's built-in panels),
    // which it does not own.
    VCObject(VCObjectList* list, VisualComponent* control, int32_t type, std::string name);
    VCObject(const VCObject&) = delete;
    VCObject& operator=(const VCObject&) = delete;
    ~VCObject();

    // "ClassType", "Name", then the control's current properties.
    void BuildBag();
    VisualComponent* GetComponent() const { return Component; }
    const std::string& GetName() const { return Name; }
    int32_t GetType() const { return Type; }
    VCObjectList* GetList() const { return List; }
    int32_t FindProperty(const std::string& name) const { return ::FindProperty(Properties, name); }

    void ReadXML(const DataNode& element);
    void WriteXML(DataNode& element);
    // False when the bytes end inside the record or its counts cannot fit.
    bool ReadBinary(VCBinaryReader& in);
    void WriteBinary(VCBinaryWriter& out);

    // The entry whose control is loading its properties now (controls that
    // reach other entries of their layout remember it), else null.
    static VCObject* Loading();

    VCPropertyBag Properties;
    VCDesktop* Desktop { nullptr };
    VisualComponent* Component { nullptr };
    std::string Name;
    int32_t Type { -1 };
    VCObjectList* List { nullptr };

private:
    struct LoadingScope {
        explicit LoadingScope(VCObject* object);
        ~LoadingScope();
        VCObject* previous;
    };
    std::unique_ptr<VisualComponent> m_owned;
};

// "%x" of a text (blanks and an 0x prefix allowed); false when no digit.
bool ParseHexText(const std::string& text, uint32_t& value);
