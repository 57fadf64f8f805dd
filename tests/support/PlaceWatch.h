// Painting draws a control somewhere else without moving it: a watch over
// controls' places that sees a control moved to be drawn, even when it is
// moved back afterwards. Frame thread only.
#pragma once

#include "graphics/controls/VCCanvas.h"
#include "graphics/controls/VisualComponent.h"

#include <cstdint>
#include <map>
#include <set>
#include <utility>
#include <vector>

// Watches the controls given (and their subtrees) while it lives: a control
// whose canvas draws while it stands elsewhere than when the watch began was
// moved to be drawn (moved back afterwards or not), and one that stands
// elsewhere at the end was left moved.
class PlaceWatch {
public:
    explicit PlaceWatch(const std::vector<VisualComponent*>& roots)
    {
        for (VisualComponent* root : roots)
            Take(root);
        SetCanvasPlaceObserver([this](const VisualComponent& owner) {
            const auto it = m_places.find(&owner);
            if (it != m_places.end() && it->second != std::make_pair(owner.Left, owner.Top))
                m_moved.insert(&owner);
        });
    }
    ~PlaceWatch() { SetCanvasPlaceObserver(nullptr); }
    PlaceWatch(const PlaceWatch&) = delete;
    PlaceWatch& operator=(const PlaceWatch&) = delete;

    // The controls moved so far: drawn while moved, or standing elsewhere now.
    std::set<const VisualComponent*> Moved() const
    {
        std::set<const VisualComponent*> moved = m_moved;
        for (const auto& [control, place] : m_places)
            if (place != std::make_pair(control->Left, control->Top))
                moved.insert(control);
        return moved;
    }

private:
    void Take(const VisualComponent* control)
    {
        if (!control || m_places.count(control))
            return;
        m_places[control] = { control->Left, control->Top };
        for (const VisualComponent* child : control->Children)
            Take(child);
    }

    std::map<const VisualComponent*, std::pair<int32_t, int32_t>> m_places;
    std::set<const VisualComponent*> m_moved;
};
