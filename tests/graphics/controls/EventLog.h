/*
 * Turns the callbacks of watched controls into one list of text lines, so that a test can compare
 * the order and arguments of events across controls. Watch installs the handlers, they append
 * through Add, and Take hands lines out and removes them from the log.
 */
#pragma once

#include "graphics/controls/VisualComponent.h"

#include <string>
#include <vector>

// Binds every input handler of a control to a log of "name:event args" lines.
struct EventLog {
    // The handlers copy name but hold a pointer to this log, so the log must stay alive and in
    // place while they can still fire. A press of button 1 at 20,30 on "a" is logged as "a:down 1
    // 20,30".
    void Watch(VisualComponent* c, const std::string& name)
    {
        c->Listener = this;
        c->MouseMoveHandler = [=](VisualComponent*, int x, int y) { Add(name, "move " + P(x, y)); };
        c->MouseDownHandler = [=](VisualComponent*, int b, int x, int y) { Add(name, "down" + B(b) + P(x, y)); };
        c->MouseUpHandler = [=](VisualComponent*, int b, int x, int y) { Add(name, "up" + B(b) + P(x, y)); };
        c->KeyDownHandler = [=](VisualComponent*, int k) { Add(name, "keydown " + std::to_string(k)); };
        c->KeyUpHandler = [=](VisualComponent*, int k) { Add(name, "keyup " + std::to_string(k)); };
        c->CharHandler = [=](VisualComponent*, const char* t) { Add(name, std::string("char ") + t); };
        c->MouseEnterHandler = [=](VisualComponent*) { Add(name, "enter"); };
        c->MouseLeaveHandler = [=](VisualComponent*) { Add(name, "leave"); };
        c->ClickHandler = [=](VisualComponent*) { Add(name, "click"); };
        c->DoubleClickHandler = [=](VisualComponent*, int b, int x, int y) { Add(name, "dbl" + B(b) + P(x, y)); };
        c->DragStartHandler = [=](VisualComponent*, int x, int y) { Add(name, "dragstart " + P(x, y)); };
        c->DragDropHandler = [=](VisualComponent*, VisualComponent* t) { Add(name, "drop " + NameOf(t)); };
        c->DragMoveHandler = [=](VisualComponent*, int dx, int dy) { Add(name, "dragmove " + P(dx, dy)); };
        names.push_back({ c, name });
    }

    // Lines of one control, or of all when `name` is empty; then forgets them.
    std::vector<std::string> Take(const std::string& name = std::string())
    {
        std::vector<std::string> out, keep;
        // The match is tied to the start of the line and includes the colon, so taking "a" leaves
        // the lines of "ab" in place. Both halves keep their order.
        for (auto& line : lines)
            (name.empty() || line.rfind(name + ":", 0) == 0 ? out : keep).push_back(line);
        lines = keep;
        return out;
    }

    // Compares pointers without following them; a control that was not watched gives "?".
    std::string NameOf(VisualComponent* c) const
    {
        for (auto& [control, name] : names)
            if (control == c)
                return name;
        return c ? "?" : "null";
    }

    std::vector<std::string> lines;
    std::vector<std::pair<VisualComponent*, std::string>> names;

private:
    void Add(const std::string& name, const std::string& what) { lines.push_back(name + ":" + what); }
    static std::string P(int x, int y) { return std::to_string(x) + "," + std::to_string(y); }
    static std::string B(int b) { return " " + std::to_string(b) + " "; }
};
