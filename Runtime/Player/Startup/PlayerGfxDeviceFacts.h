#pragma once

// Hands the graphics device layer the player's facts (selected rendering API, physical memory,
// the engine clock, the player settings' graphics-jobs flag and colour space) for the rest of the process, or
// until removed.
void InstallPlayerGfxDeviceFacts();
void RemovePlayerGfxDeviceFacts();
