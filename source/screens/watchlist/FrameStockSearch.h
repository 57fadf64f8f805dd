#pragma once

#include <memory>

class CustomUI;
class IStockSearch;

// The main frame's stock search over `SearchUI`, made on first use as a child
// of `owner`: what the shell installs as `FrameHooks::makeStockSearch`.
std::unique_ptr<IStockSearch> MakeFrameStockSearch(CustomUI* owner);
