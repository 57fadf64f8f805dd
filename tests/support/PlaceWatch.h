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

// Where one control was drawn (its corner with the drawing shift) each time
// its canvas drew while this lives, a place repeated at once kept once.
class DrawnPlaces {
public:
    explicit DrawnPlaces(const VisualComponent* control)
    {
        SetCanvasPlaceObserver([this, control](const VisualComponent& owner) {
            if (&owner != control)
                return;
            const std::pair<int32_t, int32_t> place { owner.Left + VCDrawShift::X(), owner.Top + VCDrawShift::Y() };
            if (m_places.empty() || m_places.back() != place)
                m_places.push_back(place);
        });
    }
    ~DrawnPlaces() { SetCanvasPlaceObserver(nullptr); }
    DrawnPlaces(const DrawnPlaces&) = delete;
    DrawnPlaces& operator=(const DrawnPlaces&) = delete;

    const std::vector<std::pair<int32_t, int32_t>>& Places() const { return m_places; }

private:
    std::vector<std::pair<int32_t, int32_t>> m_places;
};

// Where each control was last drawn (its corner with the drawing shift)
// while this lives; INT32_MIN for one not drawn.
class LastDrawnPlaces {
public:
    LastDrawnPlaces()
    {
        SetCanvasPlaceObserver([this](const VisualComponent& owner) {
            m_last[&owner] = { owner.Left + VCDrawShift::X(), owner.Top + VCDrawShift::Y() };
        });
    }
    ~LastDrawnPlaces() { SetCanvasPlaceObserver(nullptr); }
    LastDrawnPlaces(const LastDrawnPlaces&) = delete;
    LastDrawnPlaces& operator=(const LastDrawnPlaces&) = delete;

    int32_t LeftOf(const VisualComponent* control) const { return Of(control).first; }
    int32_t TopOf(const VisualComponent* control) const { return Of(control).second; }
    void Clear() { m_last.clear(); }

private:
    std::pair<int32_t, int32_t> Of(const VisualComponent* control) const
    {
        const auto it = m_last.find(control);
        return it == m_last.end() ? std::make_pair(INT32_MIN, INT32_MIN) : it->second;
    }

    std::map<const VisualComponent*, std::pair<int32_t, int32_t>> m_last;
};
