#pragma once

// --input FILE: replays a recorded touch session. The file is a JSON list of timed pointer events,
// each {"frame": N, "event": "down" | "move" | "up" | "cancel", "x": X, "y": Y, "finger": F}, with
// X and Y in window points from the top-left corner and F from 0 to 9 (default 0); or a turn of the
// mouse wheel over a point, {"frame": N, "event": "wheel", "x": X, "y": Y, "dx": DX, "dy": DY}, in
// ticks positive to the right and away from the user (default 0). An event of
// frame N reaches the touch input before frame N starts (events of frames 1 and 2 before frame 2),
// through the same path as the window system's pointers. While a recording plays, the end of every
// frame prints its touches as PrintFrameTouches does. The list may hold key events too
// (RecordedKeys.h). Answers false, with a message on standard error naming the file and the fault,
// when it cannot be read (missing, a folder, not a regular file, above 64 MiB), is no JSON, nests
// deeper than the JSON depth limit or is malformed. Events out of frame order play in frame order,
// with a warning; an event the touch input cannot take (a move, up or cancel of a finger that is
// not down, a second down, a point off the screen) is dropped, with one warning per kind.
bool LoadRecordedInput(const char* path);

// --print-touches: the end of every frame prints the frame's touches, one
// "touch frame N: finger F <phase> at (x, y)" line each, in the recording's units: points from the
// top-left corner, and the recorded finger's number.
void PrintFrameTouches();
