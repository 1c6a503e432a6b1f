#pragma once
#include <string>

// --capture FILE: after every frame the player rendered, the main display's pixels (the GUI drawn
// over the cameras' picture, as presented) are written to FILE as a binary PPM (rows top to
// bottom), so the last frame of a run can be looked at or compared. False when the file cannot be opened for writing.
bool CaptureRenderedFrames(const std::string& path);
// --capture-splash FILE: the splash picture the player presents before the first scene loads
// (the launch image with the loading spinner) is written to FILE as a binary PPM (rows top to
// bottom). False when the file cannot be opened for writing.
bool CaptureSplashScreen(const std::string& path);
