#pragma once

// --screenshot FRAME:NAME, as often as wanted: as frame FRAME begins the player asks for a
// screenshot as a script would (Application.CaptureScreenshot), so frame FRAME is written as the
// PNG NAME in the application's documents folder; the path is printed. False for a malformed
// argument, or a second screenshot of one frame (a request replaces the one pending).
bool RequestScreenshotAtFrame(const char* argument);
// --draw-only-near-screenshots N: only the frames of the screenshots asked for with --screenshot
// and the N frames before each (0 to 1000) are rasterized; every other frame runs in full and sends
// its draws and clears to the OpenGL ES driver, which checks them but writes no pixel. A replayed
// run checked by a few screenshots then takes a small part of its time on a software rasteriser.
// A picture built over many frames (a reflection probe, a render texture filled once) differs.
// False for a malformed count.
bool DrawOnlyNearScreenshots(const char* frames);
