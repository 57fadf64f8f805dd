#pragma once

#include <string>

// The main window's title: the product, then what the main frame shows, by
// the caption of the button that opened the page ("Zentrik Valdorim - 自選股");
// the product alone before the frame shows a page (the start and sign-in
// screens). Detached windows keep the titles they are opened with.
std::string MainWindowTitle();
