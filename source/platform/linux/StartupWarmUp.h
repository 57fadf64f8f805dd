#pragma once

// Start-up work that runs beside the window's creation: fontconfig reads its
// configuration and font caches, and the shared font catalog finds and opens
// the faces of the three text styles and the face their Chinese comes from,
// on a thread of its own while SDL and the GL driver start, so the first text
// does not wait for them. Nothing else touches fontconfig or the shared
// catalog until FinishFontWarmUp has returned. Main thread only (the warm-up
// thread itself only calls fontconfig and the catalog).
void StartFontWarmUp();
// Waits for the warm-up; nothing when none runs. Called before the first
// font is made, and at exit.
void FinishFontWarmUp();

// libcurl and the libraries under it load on a thread of their own from the
// start, beside SDL (or, when SDL's start may fork, after it): the first
// screen judges its service's URLs through curl, and would otherwise wait
// for the load. Beside SDL (`besideSdl`) the GL driver loads first on that
// thread, before the window asks for it, and libsecret follows curl, for the
// password store the start makes when a session bus is there. Main thread
// only.
void StartCurlWarmUp(bool besideSdl);
// Waits for the load; nothing when none runs. Called once the first frame is
// shown, and at exit.
void FinishCurlWarmUp();
