#pragma once

// X errors about a window that is already gone. SDL sends its wake-up event
// (from whichever thread pushes an event) to one of the program's windows on
// a display connection of its own; a window destroyed meanwhile makes the X
// server answer BadWindow, and Xlib's default handler ends the program for
// it. The handler installed here writes such an error to standard error and
// goes on; every other error goes to the handler that was there before.
//
// Install from the main thread, once the video subsystem is up (SDL sets its
// own handler when it starts); Xlib calls the handler on the thread that
// reads the error.
void InstallX11ErrorHandler();

// How many errors about a gone window were let pass since the start.
int IgnoredX11Errors();
