#pragma once
class GfxDevice;

// The process's graphics device, created once graphics start and destroyed at shutdown.

// Reads the graphics threading switches of the command line ("-force-gfx-mt", "-force-gfx-direct").
void ParseGfxThreadingSwitches();
bool IsThreadedRenderingRequested();

// Creates the device for the rendering API the shell chose; false when none could be created.
bool CreateMainGfxDevice();
// Makes an already created device the main one (tests bring their own); takes ownership of a
// device made with QUORL_NEW on kMemGfxDevice.
void SetMainGfxDevice(GfxDevice* device);
void DestroyMainGfxDevice();

bool HasMainGfxDevice();
// The device engine code records into, and the one that executes rendering; the same device
// while rendering is not threaded.
GfxDevice& GetMainGfxDevice();
GfxDevice& GetRenderThreadGfxDevice();

// Empty when the GPU can run the player, else the reason it cannot.
const char* CheckGraphicsCapabilities();
