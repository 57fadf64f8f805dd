#pragma once

#include "ScreenFixture.h"

#include "graphics/controls/VCObject.h"
#include "ui/CustomUI.h"

#include <string>
#include <vector>

// Layouts in design pixels (1920 x 1024): "scaled.xml" (a full-size red
// "Content" panel, a green "Side" bar stretched over the vertical margins, a
// blue "Header" stretched over the horizontal ones and kept at the top, a
// "Corner" button kept at the bottom right, a small "Edge" panel partly left
// of the design area, the list box "Quotes" with column fractions in its hint,
// the label "Title", the horizontal scroll bar "Zoom" and the edit "Name");
// "basepanel.xml" (a blue "BasePanel" and a green "Box" in the middle).

// An application screen on one of those layouts that records what it sees.
class AppScreen : public CustomUI {
public:
    // `anchorContent`: the "Content" panel is the screen's anchor.
    explicit AppScreen(std::string layout, std::string name = "app", bool anchorContent = true)
        : CustomUI(std::move(name)), m_layout(std::move(layout)), m_anchorContent(anchorContent)
    {
    }

    std::string ClassName() const override { return className; }
    UI* New() const override { return new AppScreen(m_layout); }
    // A fixture's name, or a full path.
    std::string LayoutFileName() const override { return m_layout[0] == '/' ? m_layout : Fixture(m_layout); }

    void OnCreate(UICreateContext& context) override
    {
        CustomUI::OnCreate(context);
        if (m_anchorContent)
            if (VCObject* content = Controls().FindByName("Content"))
                context.anchor = content;
    }
    void OnMessage(UIMessage& message, bool& handled) override
    {
        CustomUI::OnMessage(message, handled);
        messages.push_back(message.id);
        received.push_back(message);
        if (onMessage)
            onMessage(message);
        if (handles.count(message.id))
            handled = true;
    }
    void OnRegionWheel(VisualComponent* region, int32_t x, int32_t y, float steps) override
    {
        wheel.push_back({ region, x, y, steps });
    }
    void OnDragScrolled() override { ++dragScrolled; }
    void OnHiddenByParent() override { hiddenByParent = true; }

    VisualComponent* Control(const std::string& name)
    {
        VCObject* entry = Controls().FindByName(name);
        return entry ? entry->GetComponent() : nullptr;
    }
    template<typename T>
    T* ControlAs(const std::string& name)
    {
        return dynamic_cast<T*>(Control(name));
    }

    struct Wheel {
        VisualComponent* region;
        int32_t x;
        int32_t y;
        float steps;
    };
    std::string className { "AppScreen" };
    std::vector<int32_t> messages;
    std::vector<UIMessage> received; // copies (texts shared)
    std::function<void(UIMessage&)> onMessage;
    std::set<int32_t> handles;
    std::vector<Wheel> wheel;
    int dragScrolled { 0 };
    bool hiddenByParent { false };

private:
    std::string m_layout;
    bool m_anchorContent;
};

// A control's rectangle as {left, top, width, height}.
struct Box {
    int32_t left, top, width, height;
    bool operator==(const Box& o) const
    {
        return left == o.left && top == o.top && width == o.width && height == o.height;
    }
};
inline Box BoxOf(const VisualComponent* c)
{
    return Box { c->Left, c->Top, c->Width, c->Height };
}
inline std::ostream& operator<<(std::ostream& out, const Box& b)
{
    return out << "{" << b.left << ", " << b.top << ", " << b.width << ", " << b.height << "}";
}
