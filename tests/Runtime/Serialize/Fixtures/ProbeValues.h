#pragma once
#include "ByteBuilder.h"
#include "TransferProbes.h"

namespace probes
{
// Distinct values in every field; target is the id stored in the references.
inline void FillFieldKinds(FieldKindsProbe& probe, InstanceID target)
{
    probe.m_Enabled = true;
    probe.m_Layer = 0x7F;
    probe.m_Depth = -2;
    probe.m_Bias = -3;
    probe.m_Letter = 'q';
    probe.m_Count = 0x01020304;
    probe.m_Mask = 0xA0B0C0D0u;
    probe.m_Flags16 = 0xBEEF;
    probe.m_Big = -5;
    probe.m_Huge = 0x1122334455667788ull;
    probe.m_Ratio = 1.5f;
    probe.m_Precise = 2.25;
    probe.m_Name = "abc";
    probe.m_Tag.Assign("Base", kMemString);
    probe.m_Weights = {0.5f, -1.0f};
    probe.m_Labels = {EngineString("x"), EngineString("")};
    probe.m_Ids = {3, 1};
    probe.m_Container = {{EngineString("ab"), AssetInfo{2, 3, PPtr<Object>(target)}}};
    probe.m_Pair = {7, 0.25f};
    probe.m_Target = PPtr<Object>(target);
    probe.m_Links.clear();
    probe.m_StreamData.offset = 16;
    probe.m_StreamData.size = 32;
    probe.m_StreamData.path = "res";
    probe.m_Blob = {1, 2, 3};
}

// The bytes FillFieldKinds's values are stored as, references as {id, 0}, in either byte order.
inline std::vector<uint8_t> FieldKindsBytes(InstanceID target, bool bigEndian = false)
{
    ByteBuilder b(bigEndian);
    b.Value<uint8_t>(1).Value<uint8_t>(0x7F).Value<int16_t>(-2).Value<int8_t>(-3).Text("q").Zeros(2);
    b.Value<int32_t>(0x01020304).Value<uint32_t>(0xA0B0C0D0u).Value<uint16_t>(0xBEEF);
    b.Value<int64_t>(-5).Value<uint64_t>(0x1122334455667788ull).Value<float>(1.5f).Value<double>(2.25);
    b.Value<int32_t>(3).Text("abc").Zeros(3);                       // m_Name, ends at 56
    b.Value<int32_t>(4).Text("Base");                                // m_Tag, no padding at 64
    b.Value<int32_t>(2).Value<float>(0.5f).Value<float>(-1.0f);     // m_Weights
    b.Value<int32_t>(2).Value<int32_t>(1).Text("x").Zeros(3).Value<int32_t>(0); // m_Labels
    b.Value<int32_t>(2).Value<int32_t>(1).Value<int32_t>(3);        // m_Ids, in key order
    b.Value<int32_t>(1).Value<int32_t>(2).Text("ab").Zeros(2);      // m_Container and its key
    b.Value<int32_t>(2).Value<int32_t>(3).Value<int32_t>(target).Value<int64_t>(0);
    b.Value<int32_t>(7).Value<float>(0.25f);                        // m_Pair
    b.Value<int32_t>(target).Value<int64_t>(0);                     // m_Target
    b.Value<int32_t>(0);                                             // m_Links
    b.Value<uint32_t>(16).Value<uint32_t>(32).Value<int32_t>(3).Text("res").Zeros(1);
    b.Value<int32_t>(3).Value<uint8_t>(1).Value<uint8_t>(2).Value<uint8_t>(3).Zeros(1);
    return b.Bytes();
}
}
