#pragma once

class MTLDevice;

// The Metal device the shell hands the engine: made when Metal was chosen as the rendering API,
// kept while the application runs; every display's surface renders with it. The bridge also lets
// the Metal device begin, end and present the displays' frames. Installed at launch, removed at
// the end.
void InstallShellMetalBridge();
void RemoveShellMetalBridge();

// Takes over the reference of a new device.
void MetalKeepShellDevice(MTLDevice* device);
MTLDevice* MetalGetShellDevice();
