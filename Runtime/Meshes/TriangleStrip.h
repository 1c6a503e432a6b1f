#pragma once
#include <cstdint>

#include "Runtime/Core/Containers/dynamic_array.h"

// Triangles of a strip: each index after the second closes one, every other one with its winding
// turned back; triangles with a repeated index (the strip's joins) are left out.
uint32_t CountTrianglesInStrip(const uint16_t* strip, uint32_t indexCount);
void AppendStripAsTriangles(const uint16_t* strip, uint32_t indexCount, dynamic_array<uint16_t>& triangles);
