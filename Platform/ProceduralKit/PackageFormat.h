#pragma once
// The kit's package ("assembly") and linked-data formats: little-endian, graphs by prototype name.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Platform/ProceduralKit/ProceduralKitTypes.h"

namespace ProceduralKit
{
// Node operations of an output program; a program's result is its last node.
enum NodeOp : uint32_t
{
    kNodeConstant = 0,       // params[0..3]
    kNodeInput = 1,          // args[0] input UID, its value as a colour
    kNodeGradient = 2,       // args[0] axis (0 x, 1 y), params[0..3] to params[4..7]
    kNodeChecker = 3,        // args[0] cells per side, params[0..3] and params[4..7]
    kNodeNoise = 4,          // args[0] cells per side, args[1] seed input UID (0 none)
    kNodeHeightToNormal = 5, // args[0] node, params[0] strength
    kNodeBlend = 6,          // args[0] node a, args[1] node b, args[2] factor node (red channel)
    kNodeLevels = 7,         // args[0] node, params in min, in max, out min, out max
    kNodeImage = 8,          // args[0] image input UID
    kNodeOpCount = 9,
};

struct Node
{
    uint32_t op = kNodeConstant;
    uint32_t args[3] = {0, 0, 0};
    float params[8] = {0, 0, 0, 0, 0, 0, 0, 0};
};

struct PackageInput
{
    uint32_t uid = 0;
    uint32_t type = kInputFloat1;
    InputValue defaultValue{};
    std::string name;
};

struct PackageOutput
{
    uint32_t uid = 0;
    uint32_t usage = 0;
    std::vector<Node> program;
};

struct Graph
{
    std::string prototypeName;
    std::vector<PackageInput> inputs;
    std::vector<PackageOutput> outputs;
};

struct Package
{
    std::vector<Graph> graphs;
};

// An output the linker derived from others through a channel map.
struct ReformattedOutput
{
    uint32_t uid = 0;
    uint32_t pixelFormat = kPixelFormatRGBA8;
    uint32_t mipmaps = 0;
    ChannelMap channelMap{};
};

struct FixedInput
{
    uint32_t uid = 0;
    InputValue value{};
};

struct LinkedData
{
    std::vector<Graph> graphs;
    std::vector<FixedInput> fixedInputs;
    std::vector<ReformattedOutput> reformattedOutputs;
};

std::vector<uint8_t> WritePackage(const Package& package);
std::optional<Package> ReadPackage(const uint8_t* bytes, size_t count);
std::vector<uint8_t> WriteLinkedData(const LinkedData& linked);
std::optional<LinkedData> ReadLinkedData(const uint8_t* bytes, size_t count);

// Arguments of a node that name inputs (and so follow their renumbering).
bool NodeArgumentIsInputUid(const Node& node, int argument);
}
