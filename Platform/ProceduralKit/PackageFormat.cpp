#include "Platform/ProceduralKit/PackageFormat.h"

#include <cstring>

namespace ProceduralKit
{
namespace
{
constexpr uint32_t kPackageMagic = 0x4150514B;    // "KQPA"
constexpr uint32_t kLinkedDataMagic = 0x4C50514B; // "KQPL"
constexpr uint32_t kFormatVersion = 1;
// Bounds that keep a damaged count from asking for gigabytes.
constexpr uint32_t kMaxStringLength = 1u << 16;
constexpr uint32_t kMaxListLength = 1u << 16;

class PackageByteWriter
{
public:
    void U32(uint32_t value)
    {
        for (int shift = 0; shift < 32; shift += 8)
            m_Bytes.push_back(static_cast<uint8_t>(value >> shift));
    }
    void F32(float value)
    {
        uint32_t bits;
        std::memcpy(&bits, &value, 4);
        U32(bits);
    }
    void String(const std::string& text)
    {
        U32(static_cast<uint32_t>(text.size()));
        m_Bytes.insert(m_Bytes.end(), text.begin(), text.end());
    }
    std::vector<uint8_t> Take() { return std::move(m_Bytes); }

private:
    std::vector<uint8_t> m_Bytes;
};

class PackageByteReader
{
public:
    PackageByteReader(const uint8_t* bytes, size_t count) : m_Bytes(bytes), m_Count(bytes ? count : 0) {}
    bool U32(uint32_t& value)
    {
        if (m_Count - m_Offset < 4)
            return false;
        value = 0;
        for (int i = 0; i < 4; ++i)
            value |= static_cast<uint32_t>(m_Bytes[m_Offset + i]) << (8 * i);
        m_Offset += 4;
        return true;
    }
    bool F32(float& value)
    {
        uint32_t bits;
        if (!U32(bits))
            return false;
        std::memcpy(&value, &bits, 4);
        return true;
    }
    bool String(std::string& text)
    {
        uint32_t length;
        if (!U32(length) || length > kMaxStringLength || m_Count - m_Offset < length)
            return false;
        text.assign(reinterpret_cast<const char*>(m_Bytes + m_Offset), length);
        m_Offset += length;
        return true;
    }
    bool Count(uint32_t& count) { return U32(count) && count <= kMaxListLength; }
    bool AtEnd() const { return m_Offset == m_Count; }

private:
    const uint8_t* m_Bytes;
    size_t m_Count;
    size_t m_Offset = 0;
};

void WriteValue(PackageByteWriter& out, const InputValue& value)
{
    for (int32_t component : value.i)
        out.U32(static_cast<uint32_t>(component));
}

bool ReadValue(PackageByteReader& in, InputValue& value)
{
    for (int32_t& component : value.i)
    {
        uint32_t bits;
        if (!in.U32(bits))
            return false;
        component = static_cast<int32_t>(bits);
    }
    return true;
}

void WriteGraphs(PackageByteWriter& out, const std::vector<Graph>& graphs)
{
    out.U32(static_cast<uint32_t>(graphs.size()));
    for (const Graph& graph : graphs)
    {
        out.String(graph.prototypeName);
        out.U32(static_cast<uint32_t>(graph.inputs.size()));
        for (const PackageInput& input : graph.inputs)
        {
            out.U32(input.uid);
            out.U32(input.type);
            WriteValue(out, input.defaultValue);
            out.String(input.name);
        }
        out.U32(static_cast<uint32_t>(graph.outputs.size()));
        for (const PackageOutput& output : graph.outputs)
        {
            out.U32(output.uid);
            out.U32(output.usage);
            out.U32(static_cast<uint32_t>(output.program.size()));
            for (const Node& node : output.program)
            {
                out.U32(node.op);
                for (uint32_t argument : node.args)
                    out.U32(argument);
                for (float param : node.params)
                    out.F32(param);
            }
        }
    }
}

bool ReadNode(PackageByteReader& in, Node& node, size_t index)
{
    if (!in.U32(node.op) || node.op >= kNodeOpCount)
        return false;
    for (uint32_t& argument : node.args)
        if (!in.U32(argument))
            return false;
    for (float& param : node.params)
        if (!in.F32(param))
            return false;
    // Nodes refer only to nodes before them, so evaluation never loops.
    const bool refersToNodes = node.op == kNodeHeightToNormal || node.op == kNodeBlend || node.op == kNodeLevels;
    const int nodeArguments = node.op == kNodeBlend ? 3 : 1;
    for (int argument = 0; refersToNodes && argument < nodeArguments; ++argument)
        if (node.args[argument] >= index)
            return false;
    return true;
}

bool ReadGraphs(PackageByteReader& in, std::vector<Graph>& graphs)
{
    uint32_t graphCount;
    if (!in.Count(graphCount))
        return false;
    graphs.resize(graphCount);
    for (Graph& graph : graphs)
    {
        uint32_t inputCount, outputCount;
        if (!in.String(graph.prototypeName) || !in.Count(inputCount))
            return false;
        graph.inputs.resize(inputCount);
        for (PackageInput& input : graph.inputs)
            if (!in.U32(input.uid) || !in.U32(input.type) || !ReadValue(in, input.defaultValue) || !in.String(input.name))
                return false;
        if (!in.Count(outputCount))
            return false;
        graph.outputs.resize(outputCount);
        for (PackageOutput& output : graph.outputs)
        {
            uint32_t nodeCount;
            if (!in.U32(output.uid) || !in.U32(output.usage) || !in.Count(nodeCount) || nodeCount == 0)
                return false;
            output.program.resize(nodeCount);
            for (size_t index = 0; index < nodeCount; ++index)
                if (!ReadNode(in, output.program[index], index))
                    return false;
        }
    }
    return true;
}

bool ReadHeader(PackageByteReader& in, uint32_t magic)
{
    uint32_t storedMagic, version;
    return in.U32(storedMagic) && storedMagic == magic && in.U32(version) && version == kFormatVersion;
}
}

bool NodeArgumentIsInputUid(const Node& node, int argument)
{
    return ((node.op == kNodeInput || node.op == kNodeImage) && argument == 0) || (node.op == kNodeNoise && argument == 1);
}

std::vector<uint8_t> WritePackage(const Package& package)
{
    PackageByteWriter out;
    out.U32(kPackageMagic);
    out.U32(kFormatVersion);
    WriteGraphs(out, package.graphs);
    return out.Take();
}

std::optional<Package> ReadPackage(const uint8_t* bytes, size_t count)
{
    PackageByteReader in(bytes, count);
    Package package;
    if (!ReadHeader(in, kPackageMagic) || !ReadGraphs(in, package.graphs) || !in.AtEnd())
        return std::nullopt;
    return package;
}

std::vector<uint8_t> WriteLinkedData(const LinkedData& linked)
{
    PackageByteWriter out;
    out.U32(kLinkedDataMagic);
    out.U32(kFormatVersion);
    WriteGraphs(out, linked.graphs);
    out.U32(static_cast<uint32_t>(linked.fixedInputs.size()));
    for (const FixedInput& fixed : linked.fixedInputs)
    {
        out.U32(fixed.uid);
        WriteValue(out, fixed.value);
    }
    out.U32(static_cast<uint32_t>(linked.reformattedOutputs.size()));
    for (const ReformattedOutput& output : linked.reformattedOutputs)
    {
        out.U32(output.uid);
        out.U32(output.pixelFormat);
        out.U32(output.mipmaps);
        for (const ChannelEntry& entry : output.channelMap.entries)
        {
            out.U32(entry.sourceUid);
            out.U32(static_cast<uint32_t>(entry.sourceChannel));
            out.F32(entry.levelMin);
            out.F32(entry.levelMax);
        }
        out.U32(output.channelMap.levelsUsed);
    }
    return out.Take();
}

std::optional<LinkedData> ReadLinkedData(const uint8_t* bytes, size_t count)
{
    PackageByteReader in(bytes, count);
    LinkedData linked;
    uint32_t fixedCount, reformattedCount;
    if (!ReadHeader(in, kLinkedDataMagic) || !ReadGraphs(in, linked.graphs) || !in.Count(fixedCount))
        return std::nullopt;
    linked.fixedInputs.resize(fixedCount);
    for (FixedInput& fixed : linked.fixedInputs)
        if (!in.U32(fixed.uid) || !ReadValue(in, fixed.value))
            return std::nullopt;
    if (!in.Count(reformattedCount))
        return std::nullopt;
    linked.reformattedOutputs.resize(reformattedCount);
    for (ReformattedOutput& output : linked.reformattedOutputs)
    {
        if (!in.U32(output.uid) || !in.U32(output.pixelFormat) || !in.U32(output.mipmaps))
            return std::nullopt;
        for (ChannelEntry& entry : output.channelMap.entries)
        {
            uint32_t channel;
            if (!in.U32(entry.sourceUid) || !in.U32(channel) || channel > 3 || !in.F32(entry.levelMin) || !in.F32(entry.levelMax))
                return std::nullopt;
            entry.sourceChannel = static_cast<int32_t>(channel);
        }
        if (!in.U32(output.channelMap.levelsUsed))
            return std::nullopt;
    }
    if (!in.AtEnd())
        return std::nullopt;
    return linked;
}
}
