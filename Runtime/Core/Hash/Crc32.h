#pragma once
#include <cstddef>
#include <cstdint>

// CRC-32 of IEEE 802.3 (reflected polynomial 0xEDB88320), the checksum of archive blocks and
// downloaded bundles. CrcFinalize(CrcUpdate(CrcInit(), bytes, n)) equals zlib's crc32.
uint32_t CrcInit();
uint32_t CrcUpdate(uint32_t crc, const void* bytes, size_t length);
uint32_t CrcFinalize(uint32_t crc);
