#pragma once

// Makes the screens the program opens with known to the shell: the update
// screen shown first, the sign-in screens and the main frame made by class
// name when their turn comes, the main frame's start page, and their ways to the shell (quit, window
// buttons, the browser, opening a checked update package). Called once
// before the main window is made. Frame thread only.
void InstallFirstScreens();
