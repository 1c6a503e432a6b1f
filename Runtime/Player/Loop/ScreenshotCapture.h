#pragma once
#include <string>

// Screenshots a script asks for: the next frame's back buffer, or with a super-size factor n of 2
// or more the frame rendered n × n times with sub-pixel camera offsets and interleaved into an
// image n times larger each way. The PNG is written on a writer thread of its own. Main thread,
// except the writing.

constexpr int kMaxScreenshotSuperSize = 16;

// The file name is taken inside the application's documents folder: a name whose final path (after
// "..", symbolic links and an absolute name) is not inside it is refused with an error. The factor is clamped to 0..16; a new request
// replaces a pending one.
void RequestScreenshot(const char* fileName, int superSize);
bool IsScreenshotPending();
// The pending request's path ("" when none) and factor.
std::string GetPendingScreenshotPath();
int GetPendingScreenshotSuperSize();
// At the end of the frame's rendering, before presentation; nothing without a request.
void CaptureScreenshotIfRequested();
// Waits for the file being written.
void StopScreenshotWriter();
