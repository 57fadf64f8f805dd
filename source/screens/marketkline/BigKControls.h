#pragma once

#include "graphics/controls/VisualComponent.h"

#include <cstdint>

// Edges of controls that a layout may lack (0 for a missing one).
namespace bigk {

inline int32_t BottomOf(const VisualComponent* c) { return c ? c->Top + c->Height : 0; }
inline int32_t RightOf(const VisualComponent* c) { return c ? c->Left + c->Width : 0; }
inline int32_t HeightOf(const VisualComponent* c) { return c ? c->Height : 0; }
inline int32_t WidthOf(const VisualComponent* c) { return c ? c->Width : 0; }
inline int32_t TopOf(const VisualComponent* c) { return c ? c->Top : 0; }
inline int32_t LeftOf(const VisualComponent* c) { return c ? c->Left : 0; }
inline bool IsShown(const VisualComponent* c) { return c && c->Visible; }

} // namespace bigk
