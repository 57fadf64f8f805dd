#pragma once

// Gives the main frame the shell's services: detached windows, the feeds,
// the window buttons, screen capture, the documents folder and the social
// sign-out. Called once before the main window is made. Frame thread only.
void InstallFrameHooks();
