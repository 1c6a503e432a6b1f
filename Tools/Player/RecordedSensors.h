#pragma once
#include <rapidjson/document.h>

// The device readings of a recorded session (RecordedInput.h), which this machine's own sensors do
// not give: {"frame": N, "event": "motion", "x": X, "y": Y, "z": Z}, an accelerometer sample in g;
// {"frame": N, "event": "location", "latitude": LAT, "longitude": LON, "altitude": METRES}, a
// position fix accurate to 10 m; {"frame": N, "event": "heading", "degrees": D}, a compass reading
// (magnetic and true alike); {"frame": N, "event": "joystick", "button": B, "down": true | false},
// button B (0-16) of the first game controller. As keys do, the readings of frame N arrive at the
// end of frame N - 1. A recording with motion or heading readings makes the accelerometer and the
// compass present before the application starts.

bool IsRecordedSensorEvent(const rapidjson::Value& value);
// Keeps the reading for its frame; false when a field is missing or out of range.
bool AddRecordedSensorEvent(const rapidjson::Value& value);
// Delivers the kept readings of the frames up to that one, in their order in the file.
void DeliverRecordedSensorsUpTo(int frame);
