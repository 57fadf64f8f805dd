#pragma once

// Gives every window its data center: the main window's over the program's
// HTTP connection, a detached window's as a copy of the main one's session;
// and gives the data center what it asks of the machine (reachability, the
// device identifier and model, the operating-system and program versions).
// Called once before the main window is made. Frame thread only.
void InstallDataCenter();
