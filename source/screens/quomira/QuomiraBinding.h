#pragma once

#include <string>
#include <vector>

class CustomUI;
class VCLabel;
class VisualComponent;

// How the Quomira screens take their controls from the layout: each by its
// name, with the screen its listener. Main thread only.
namespace quomira {

struct ControlBinder {
    // A control the screen shows as the layout places it (null when missing).
    VisualComponent* Plain(const std::string& name) const;
    // A template: hidden at once, drawn by the painters at computed places.
    VisualComponent* Stamp(const std::string& name) const;
    // A label used as such a template.
    VCLabel* StampLabel(const std::string& name) const;

    CustomUI& screen;
};

// The names of `required` the layout of `screen` lacks, each reported on the
// error stream under `className`.
std::vector<std::string> MissingControls(CustomUI& screen, const std::string& className,
                                         const std::vector<std::string>& required);

} // namespace quomira
