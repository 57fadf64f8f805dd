#include "graphics/controls/VCObjectList.h"

#include "engine/core/RefCountable.h"
#include "engine/documents/DataNode.h"
#include "engine/files/DirectoryStack.h"
#include "engine/files/FilePath.h"
#include "engine/text/TextParse.h"
#include "graphics/controls/VCBinaryStream.h"
#include "graphics/controls/VCControlFactory.h"
#include "graphics/controls/VCDesktop.h"

namespace {

// Restores the current directory however a load ends.
struct DirectoryScope {
    explicit DirectoryScope(const std::string& path)
    {
        PushDirectory();
        file = ChangeToFileDirectory(path);
    }
    ~DirectoryScope() { PopDirectory(); }
    std::string file;
};

// A layout's "Desktop" or "Cursor" block dresses a built-in panel.
void ShowBuiltInPanel(VCBitPanel* panel, bool desktop)
{
    panel->Show();
    if (desktop && panel->Glyph.Bitmap)
        panel->Color = VCColor { 0, 0, 0, 0 };
}

} // namespace

VCObjectList::VCObjectList(VCDesktop* desktop) : Desktop(desktop) { }

VCObjectList::~VCObjectList()
{
    VCObjectList::Clear();
}

bool VCObjectList::Fail(std::string message)
{
    LastError = std::move(message);
    return false;
}

void VCObjectList::Clear()
{
    // Entries go one by one so a control's destructor sees the others intact.
    while (!Objects.empty())
        Objects.pop_back();
    OriginX = 0;
    OriginY = 0;
}

void VCObjectList::AttachAll()
{
    if (!Desktop)
        return;
    RefMutexLock guard(Desktop->GetLock());
    for (const auto& entry : Objects)
        if (entry->Component)
            Desktop->AddPanel(entry->Component);
}

void VCObjectList::DetachAll()
{
    if (!Desktop)
        return;
    RefMutexLock guard(Desktop->GetLock());
    for (const auto& entry : Objects)
        if (entry->Component)
            Desktop->RemovePanel(entry->Component);
}

void VCObjectList::SetEnabled(bool restore)
{
    for (const auto& entry : Objects) {
        if (!entry->Component)
            continue;
        if (!restore) {
            entry->Component->SetEnabled(false);
            continue;
        }
        if (const VCProperty* enabled = FindPropertyEntry(entry->Properties, "Enabled"))
            entry->Component->SetEnabled(enabled->BoolValue);
    }
}

VCObject* VCObjectList::FindByName(const std::string& name) const
{
    for (const auto& entry : Objects)
        if (entry->Name == name)
            return entry.get();
    return nullptr;
}

VCObject* VCObjectList::GetItem(int32_t index) const
{
    if (index < 0 || size_t(index) >= Objects.size())
        return nullptr;
    return Objects[size_t(index)].get();
}

void VCObjectList::SetOrigin(int32_t x, int32_t y)
{
    const int32_t dx = x - OriginX;
    const int32_t dy = y - OriginY;
    for (const auto& entry : Objects) {
        VisualComponent* control = entry->Component;
        if (!control)
            continue;
        control->Left += dx;
        control->Top += dy;
        control->OffsetChildren(dx, dy);
    }
    OriginX = x;
    OriginY = y;
}

void VCObjectList::BringToFront()
{
    for (const auto& entry : Objects)
        if (entry->Component)
            entry->Component->BringToFront();
}

void VCObjectList::SendToBack()
{
    for (auto it = Objects.rbegin(); it != Objects.rend(); ++it)
        if ((*it)->Component)
            (*it)->Component->SendToBack();
}

bool VCObjectList::LoadXML(const std::string& path)
{
    DataNode root;
    if (!root.Load(path))
        return Fail("cannot read layout " + path);
    DirectoryScope directory(path);
    return ReadXML(root);
}

bool VCObjectList::ReadXML(DataNode& root)
{
    if (root.name != "VCProject")
        return Fail("not a layout (root \"" + root.name + "\")");
    if (DataNode* objects = root.FindChild("Objects")) {
        for (DataNode* element = objects->FindChild("Object"); element; element = objects->NextChild()) {
            std::string name;
            int32_t type = -1;
            if (DataNode* child = element->FindChild("Name"))
                name = child->value;
            if (DataNode* child = element->FindChild("Type"))
                ParseIntPrefix(child->value, type);
            auto entry = std::make_unique<VCObject>(this, type, name);
            if (!entry->Component)
                continue;
            entry->ReadXML(*element);
            Objects.push_back(std::move(entry));
        }
    }
    if (Desktop) {
        if (DataNode* block = root.FindChild("Desktop")) {
            VCObject entry(this, Desktop->DesktopPanel, VCControlFactory::BitPanel, "Desktop");
            entry.ReadXML(*block);
            ShowBuiltInPanel(Desktop->DesktopPanel, true);
        }
        if (DataNode* block = root.FindChild("Cursor")) {
            VCObject entry(this, Desktop->CursorPanel, VCControlFactory::BitPanel, "Cursor");
            entry.ReadXML(*block);
            ShowBuiltInPanel(Desktop->CursorPanel, false);
        }
    }
    return true;
}

std::vector<VCObject*> VCObjectList::EntriesInDrawingOrder() const
{
    std::vector<VCObject*> ordered;
    if (!Desktop) {
        for (const auto& entry : Objects)
            ordered.push_back(entry.get());
        return ordered;
    }
    const std::vector<VisualComponent*> panels = Desktop->GetPanels();
    for (auto it = panels.rbegin(); it != panels.rend(); ++it)
        for (const auto& entry : Objects)
            if (entry->Component == *it)
                ordered.push_back(entry.get());
    return ordered;
}

bool VCObjectList::SaveXML(const std::string& path, bool byteOrderMark)
{
    DataNode root;
    root.name = "VCProject";
    {
        DirectoryScope directory(path);
        DataNode* objects = nullptr;
        for (VCObject* entry : EntriesInDrawingOrder()) {
            if (!objects)
                objects = &root.Child("Objects");
            DataNode element;
            element.name = "Object";
            entry->WriteXML(element);
            objects->children.push_back(std::move(element));
        }
        if (Desktop) {
            if (Desktop->DesktopPanel->Glyph.Bitmap) {
                VCObject entry(this, Desktop->DesktopPanel, VCControlFactory::BitPanel, "Desktop");
                entry.WriteXML(root.Child("Desktop"));
            }
            if (Desktop->CursorPanel->Glyph.Bitmap) {
                VCObject entry(this, Desktop->CursorPanel, VCControlFactory::BitPanel, "Cursor");
                entry.WriteXML(root.Child("Cursor"));
            }
        }
    }
    if (!root.Save(path, false, byteOrderMark))
        return Fail("cannot write layout " + path);
    return true;
}

bool VCObjectList::LoadBinary(const std::string& path)
{
    DirectoryScope directory(path);
    std::string bytes;
    if (!ReadWholeFile(directory.file, bytes))
        return Fail("cannot open layout " + path);
    return ReadBinary(bytes);
}

bool VCObjectList::ReadBinary(const std::string& bytes)
{
    VCBinaryReader in(bytes);
    std::string header;
    int32_t version = 0;
    int32_t count = 0;
    if (!in.ReadString(header) || header != BinaryHeader || !in.ReadInt(version) || version != 1)
        return Fail("not a binary layout (header or version)");
    if (!in.ReadInt(count))
        return Fail("binary layout ends in its header");
    // An object takes at least two names' NULs and three int32s.
    if (count < 0 || size_t(count) > in.Remaining() / 14)
        return Fail("binary layout object count " + std::to_string(count) + " does not fit the file");
    for (int32_t i = 0; i < count; ++i) {
        std::string name;
        int32_t type = -1;
        if (!in.ReadString(name) || !in.ReadInt(type))
            return Fail("binary layout ends inside object " + std::to_string(i));
        if (!VCControlFactory::IsRegistered(type))
            return Fail("binary layout object \"" + name + "\" has unknown class id " + std::to_string(type));
        auto entry = std::make_unique<VCObject>(this, type, name);
        if (!entry->ReadBinary(in))
            return Fail("binary layout ends inside object \"" + name + "\"");
        Objects.push_back(std::move(entry));
    }
    while (!in.AtEnd()) {
        std::string block;
        in.ReadString(block);
        const bool desktop = block == "Desktop";
        if (!desktop && block != "Cursor")
            break;
        if (!Desktop)
            return Fail("binary layout has a " + block + " block but the list has no desktop");
        VCBitPanel* panel = desktop ? Desktop->DesktopPanel : Desktop->CursorPanel;
        VCObject entry(this, panel, VCControlFactory::BitPanel, block);
        if (!entry.ReadBinary(in))
            return Fail("binary layout ends inside its " + block + " block");
        ShowBuiltInPanel(panel, desktop);
    }
    return true;
}

bool VCObjectList::SaveBinary(const std::string& path)
{
    DirectoryScope directory(path);
    VCBinaryWriter out;
    out.WriteString(BinaryHeader);
    out.WriteInt(1);
    // Only the entries that are written are counted, so the count always
    // matches the records that follow.
    const std::vector<VCObject*> entries = EntriesInDrawingOrder();
    out.WriteInt(int32_t(entries.size()));
    for (VCObject* entry : entries) {
        out.WriteString(entry->Name);
        out.WriteInt(entry->Type);
        entry->WriteBinary(out);
    }
    if (Desktop) {
        if (Desktop->DesktopPanel->Glyph.Bitmap) {
            out.WriteString("Desktop");
            VCObject entry(this, Desktop->DesktopPanel, VCControlFactory::BitPanel, "Desktop");
            entry.WriteBinary(out);
        }
        if (Desktop->CursorPanel->Glyph.Bitmap) {
            out.WriteString("Cursor");
            VCObject entry(this, Desktop->CursorPanel, VCControlFactory::BitPanel, "Cursor");
            entry.WriteBinary(out);
        }
    }
    if (!WriteWholeFile(directory.file, out.Bytes()))
        return Fail("cannot write layout " + path);
    return true;
}
