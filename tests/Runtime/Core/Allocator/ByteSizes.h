/*
 * Binary size units: 1,024 bytes and 1,024 times that, 1,048,576.
 */
#pragma once
#include <cstddef>

inline constexpr size_t kKilobyte = 1024;
inline constexpr size_t kMegabyte = 1024 * kKilobyte;
