#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

// Writes the bytes to scratchPath, opens them as a serialized file and reads every object whose
// class can be produced. For fuzzing: whatever the bytes, this must neither crash nor touch memory
// it does not own. Needs the virtual file system and the asynchronous read manager.
void FuzzSerializedFile(const uint8_t* data, size_t size, const std::string& scratchPath);
