#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class VisualComponent;

// The control factory: class type ids of layout files to makers. Each
// control class registers its maker (its RegisterClass, listed in
// VCControlClasses.cpp), so the factory knows no control class itself.
class VCControlFactory {
public:
    enum TypeId : int32_t {
        Button = 0,
        BitButton = 1,
        Panel = 2,
        BitPanel = 3,
        CheckBox = 4,
        BitCheckBox = 5,
        Scrollbar = 6,
        Trackbar = 7,
        Listbox = 8,
        Memo = 9,
        Label = 10,
        Edit = 11,
        Picture = 12,
        RichEdit = 13,
        PopupMenu = 14,
        BitLabel = 15,
        Marquee = 16,
        HTMLViewer = 17,
        Animation = 18,
        TypeCount = 19,
    };
    using Maker = std::function<VisualComponent*()>;

    // Replaces the maker of an id of the table; false for an id outside it.
    static bool Register(int32_t type, Maker maker);
    // A new detached control of the class, or null for an id outside the
    // table or one whose class is not built in.
    static std::unique_ptr<VisualComponent> Create(int32_t type);
    static bool IsRegistered(int32_t type);
    // "VC_Button" ... "VC_Animation"; empty outside the table.
    static std::string ClassName(int32_t type);
};

// Registers every control class of the toolkit (once; the factory calls it
// on first use).
void RegisterControlClasses();
