#pragma once
#include <cstdint>

// Fixed facts of the serialized file format shared by the reader and the data builder.
namespace SerializedFileFormat
{
// Header: metadata size, file size, format version, data offset (all big-endian u32), then the
// endianness byte and three reserved bytes.
inline constexpr uint32_t kHeaderSize = 20;
inline constexpr uint32_t kOldestVersion = 2;
inline constexpr uint32_t kNewestVersion = 15;
// From this version on the metadata follows the header; before it, it ends the file.
inline constexpr uint32_t kMetadataAfterHeaderVersion = 9;
inline constexpr int32_t kBuildTarget = 9;
inline constexpr const char* kEngineVersion = "5.4.0b21";
// The block size of a file's cached reader.
inline constexpr uint64_t kReadBlockSize = 7168;
}

// SerializedAssetFile::Open results.
enum SerializedFileOpenResult : int32_t
{
    kSerializedFileOpened = 0,
    kSerializedFileVersionTooNew = 1,
    kSerializedFileDamaged = -1,
};

// Open option bits.
enum SerializedFileOptionBits : uint32_t
{
    kSerializedFileAlwaysSet = 0x100,
    // The built-in resources: no engine-version check, every object gets all HideFlags.
    kSerializedFileBuiltinResources = 0x1000000,
};
