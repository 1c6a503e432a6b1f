#pragma once
#include <cstdint>

// The well-known names of the animation graph (node inputs and outputs, state machine values,
// foot and root values, transform curve components) with their IDs, the CRC-32 of the name, so
// code asks for the ID at a fixed index instead of hashing at the call site.
namespace kinemo
{
struct GraphPlugName
{
    uint32_t id;
    const char* name;
};

constexpr uint32_t kGraphPlugNameCount = 103;

// Indices callers use.
enum GraphPlugIndex : uint32_t
{
    kPlugGravityWeight = 43,
    kPlugPositionX = 92,
    kPlugQuaternionX = 95,
    kPlugScaleX = 99,
};

// The first of the kGraphPlugNameCount entries; built on first use, safe to race.
const GraphPlugName* GetGraphPlugNameTable();
// The ID of entry index (not checked against the table size).
uint32_t PlugValueId(uint32_t index);
}
