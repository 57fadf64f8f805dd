#pragma once

// Start-up work that runs beside the window's creation: fontconfig reads its
// configuration and font caches, and the shared font catalog finds and opens
// the faces of the three text styles and the face their Chinese comes from,
// on a thread of its own while SDL and the GL driver start, so the first text
// does not wait for them. When the faces the last start found still hold
// (FaceRecord), they open straight away and fontconfig starts after the first
// frame (StartNetworkWarmUp). Nothing else touches fontconfig or the shared
// catalog until FinishFontWarmUp has returned. Main thread only (the warm-up
// thread itself only calls fontconfig, the catalog and the record file).
void StartFontWarmUp();
// Waits for the warm-up; nothing when none runs. Called before the first
// font is made, and at exit.
void FinishFontWarmUp();

// The GL driver's libraries load on a thread of their own beside SDL's video
// start, before the window asks for them (only when SDL's start does not
// fork: a session bus address is set). Main thread only.
void StartDriverWarmUp();
// libcurl and the libraries under it, then libsecret when `secretToo`, load
// on a thread of their own once the first frame is shown: the first screen
// reads its services' plain URLs without curl, and its first request waits
// for the load only when it comes before. Then fontconfig starts when the font
// warm-up left it, and the faces the warm-up found are written down for the
// next start. Main thread only.
void StartNetworkWarmUp(bool secretToo);
// Waits for either load; nothing when none runs. Called before the network
// load starts, and at exit.
void FinishLibraryWarmUp();
