#pragma once

// One step of the main device's asynchronous texture uploads with the current quality level's
// time slice and ring size; nothing without a device.
void ProcessAsyncTextureUploadsForQuality();
