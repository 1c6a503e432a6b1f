#pragma once
#include <cstddef>
#include <cstdint>

// Loads the bytes as an asset bundle on the calling thread (as the main thread would), loads every
// asset its container lists with what it needs first, and unloads it with everything loaded. For
// fuzzing: whatever the bytes, this must neither crash nor touch memory it does not own. Needs the
// classes, the virtual file system and a persistent manager.
void FuzzAssetBundleLoad(const uint8_t* data, size_t size);
