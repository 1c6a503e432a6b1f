#pragma once

// --screenshot FRAME:NAME, as often as wanted: as frame FRAME begins the player asks for a
// screenshot as a script would (Application.CaptureScreenshot), so frame FRAME is written as the
// PNG NAME in the application's documents folder; the path is printed. False for a malformed
// argument, or a second screenshot of one frame (a request replaces the one pending).
bool RequestScreenshotAtFrame(const char* argument);
