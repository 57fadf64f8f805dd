#pragma once

class GameCenter;

// The main frame's data center, else the running window's: what the screens
// of the program as a whole (start-up, settings) read before and after the
// frame exists. Main thread only.
GameCenter* MainOrWindowCenter();
