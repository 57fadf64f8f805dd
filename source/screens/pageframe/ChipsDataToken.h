#pragma once

#include <string>

class GameCenter;

// A refused reply asks the data center for a fresh token once: nothing while
// `asked` is set, which the page clears again when it starts over; else it
// is set and `center` (when there is one) is asked, its reply tagged `tag`.
void AskTokenOnce(bool& asked, GameCenter* center, const std::string& tag = std::string());
