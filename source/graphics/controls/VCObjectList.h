#pragma once

#include "graphics/controls/VCObject.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class DataNode;
class VCDesktop;

// A screen's controls as loaded from its layout file, in drawing order. Owns
// the entries and through them the controls.
class VCObjectList {
public:
    static constexpr const char* BinaryHeader = "ZU Darovuz Project File";

    explicit VCObjectList(VCDesktop* desktop);
    VCObjectList(const VCObjectList&) = delete;
    VCObjectList& operator=(const VCObjectList&) = delete;
    virtual ~VCObjectList();

    virtual void Clear();
    virtual void AttachAll();
    virtual void DetachAll();
    // restore: the "Enabled" each layout gave; otherwise every control disabled.
    virtual void SetEnabled(bool restore);
    // Loads append to the list. False (with LastError) when the file cannot
    // be read or is not a layout; a binary file that breaks off or names a
    // class that does not exist fails too, keeping the entries read before.
    virtual bool LoadBinary(const std::string& path);
    virtual bool SaveBinary(const std::string& path);
    virtual bool LoadXML(const std::string& path);
    virtual bool SaveXML(const std::string& path, bool byteOrderMark);

    // The same from bytes in memory or a parsed tree, relative names
    // resolved against the current directory.
    bool ReadBinary(const std::string& bytes);
    bool ReadXML(DataNode& root);

    // The first entry named exactly `name`, or null.
    VCObject* FindByName(const std::string& name) const;
    // Null outside 0..Count()-1.
    VCObject* GetItem(int32_t index) const;
    int32_t Count() const { return int32_t(Objects.size()); }
    void SetOrigin(int32_t x, int32_t y);
    void GetOrigin(int32_t& x, int32_t& y) const
    {
        x = OriginX;
        y = OriginY;
    }
    void ResetOrigin()
    {
        OriginX = 0;
        OriginY = 0;
    }
    void BringToFront();
    void SendToBack();

    std::vector<std::unique_ptr<VCObject>> Objects;
    VCDesktop* Desktop { nullptr };
    int32_t OriginX { 0 };
    int32_t OriginY { 0 };
    std::string LastError;

private:
    // Entries in the desktop's drawing order (back first): only those whose
    // control is a top-level panel now.
    std::vector<VCObject*> EntriesInDrawingOrder() const;
    bool Fail(std::string message);
};
