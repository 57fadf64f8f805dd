#pragma once

struct VCHandlerArgs;
class VisualComponent;

// Draws header `args.Index` of a list box: a caption with a "\n" mark (the
// two characters, as the layouts write it) goes on two lines centred on the
// cell, one a line height above the middle and one below; any other caption
// is drawn as it stands. Nothing for a control that is no list box or an
// index past its headers.
void DrawChipsTwoLineHeader(VisualComponent* control, const VCHandlerArgs& args);
