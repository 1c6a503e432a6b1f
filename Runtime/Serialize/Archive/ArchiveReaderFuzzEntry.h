#pragma once
#include <cstddef>
#include <cstdint>

// Opens the bytes as an archive and reads what it offers: the first part of the data stream and the
// start of its first nodes. For fuzzing: whatever the bytes, this must neither crash nor touch
// memory it does not own.
void FuzzArchiveReader(const uint8_t* data, size_t size);
