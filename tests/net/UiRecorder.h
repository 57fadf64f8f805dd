#pragma once

#include "ui/CustomUIManager.h"
#include "ui/UI.h"

#include <string>
#include <vector>

// A window's UI manager with one screen that writes down every message it is
// offered; Take delivers what was posted and hands the record over.
class UiRecorder {
public:
    struct Seen {
        int32_t id;
        int64_t p1;
        int64_t p2;
        std::string text;
    };

    UiRecorder()
    {
        m_screen = new Screen(m_seen); // released and deleted by the manager
        m_manager.AddScreen(m_screen);
    }

    std::vector<Seen> Take()
    {
        m_manager.Update(0);
        std::vector<Seen> seen;
        seen.swap(m_seen);
        return seen;
    }

    std::vector<int32_t> TakeIds()
    {
        std::vector<int32_t> ids;
        for (const Seen& s : Take())
            ids.push_back(s.id);
        return ids;
    }

    CustomUIManager& Manager() { return m_manager; }

private:
    class Screen : public UI {
    public:
        explicit Screen(std::vector<Seen>& seen) : UI("recorder"), m_seen(seen) {}
        std::string ClassName() const override { return "Recorder"; }
        UI* New() const override { return nullptr; }
        void OnMessage(UIMessage& message, bool& handled) override
        {
            m_seen.push_back({ message.id, message.p1, message.p2, message.Text() });
            handled = true;
        }

    private:
        std::vector<Seen>& m_seen;
    };

    std::vector<Seen> m_seen;
    CustomUIManager m_manager;
    Screen* m_screen { nullptr };
};
