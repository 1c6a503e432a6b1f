#pragma once
#include <cstdint>

class GpuProgramParameters;

// Bytes of one packed parameter-value stream of the program's layout (with its end word): the
// stream carries no length of its own, so the client measures it before copying it into a record.
uint32_t PackedParameterValuesSize(const GpuProgramParameters* parameters, const uint8_t* values);
