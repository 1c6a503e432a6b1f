#pragma once

// The script-facing name of each vertex channel, by channel number, as error messages show it.
extern const char* const kMeshChannelNames[8];
