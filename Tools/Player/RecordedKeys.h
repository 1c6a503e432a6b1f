#pragma once
#include <rapidjson/document.h>

// The key events of a recorded session (RecordedInput.h): {"frame": N, "event": "keydown" |
// "keyup", "key": NAME}, NAME an SDL key name in any case ("escape", "space", "a", "left shift"),
// and typed text, {"frame": N, "event": "text", "text": "1 to 31 bytes of UTF-8"}, which goes to the
// text field that has the on-screen keyboard.
// The events of frame N enter the window system's event queue at the end of frame N - 1 (those of
// frame 1 with frame 2's, as touches), so the application takes them as typed keys, through the
// same path, before frame N starts.

bool IsRecordedKeyEvent(const rapidjson::Value& value);
// Keeps the event for its frame; false when it is malformed, SDL knows no key of that name or the
// text is empty or too long.
bool AddRecordedKeyEvent(const rapidjson::Value& value);
// Queues the kept events of the frames up to that one, in their order in the file.
void QueueRecordedKeysUpTo(int frame);
