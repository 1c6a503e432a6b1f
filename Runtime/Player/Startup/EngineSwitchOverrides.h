#pragma once

// Engine switches that stand in for a fact of the device or of the build for one run, so one
// bundle runs on any machine as on a smaller device, or as a debug or release build:
// "-system-memory-mb N" (N a whole number from 1) is the physical memory the device facts answer;
// "-debug-build 0|1" replaces the build settings' debug flag (BuildSettings reads it). A value of
// another form is warned about and leaves the fact as it is. Called once the command line is in.
void ApplyEngineSwitchOverrides();
