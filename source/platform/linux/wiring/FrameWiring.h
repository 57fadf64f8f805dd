#pragma once

// Gives the main frame and the screens the shell's services: detached
// windows, the feeds, the window buttons, screen capture, the documents
// folder, the social sign-out, the browser (also for links in the text
// dialogs) and the web view of each window. Called once before the main
// window is made. Frame thread only.
void InstallFrameHooks();
