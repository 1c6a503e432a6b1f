#pragma once
// Serializable stand-ins with every kind of field, for the transfer and type-tree suites. Include
// TransferProbeDefinitions.h in one source file per program.
#include <cstdint>
#include <map>
#include <set>
#include <vector>

#include "Runtime/Core/Containers/dynamic_array.h"
#include "Runtime/Core/Files/StreamedResource.h"
#include "Runtime/Core/Math/Curves/AnimationCurve.h"
#include "Runtime/Core/Math/Curves/Gradient.h"
#include "Runtime/Core/Strings/EngineString.h"
#include "Runtime/Core/Strings/SharedConstString.h"
#include "Runtime/Objects/ObjectClassDefinition.h"
#include "Runtime/Objects/PPtr.h"
#include "Runtime/Serialize/Transfer/StreamingInfo.h"
#include "Runtime/Serialize/Transfer/TransferOptions.h"

namespace probes
{
// A preloaded asset: where its preload entries lie and the asset itself.
struct AssetInfo
{
    int32_t preloadIndex = 0;
    int32_t preloadSize = 0;
    PPtr<Object> asset;

    static const char* GetTypeString() { return "AssetInfo"; }
    template<class TransferVisitor>
    void TransferFields(TransferVisitor& transfer)
    {
        transfer.Transfer(preloadIndex, "preloadIndex");
        transfer.Transfer(preloadSize, "preloadSize");
        transfer.Transfer(asset, "asset");
    }
    bool operator==(const AssetInfo& other) const
    {
        return preloadIndex == other.preloadIndex && preloadSize == other.preloadSize &&
               asset.GetInstanceID() == other.asset.GetInstanceID();
    }
};

// One field of every kind: each scalar type, strings, arrays, a set, a map of structs, a pair,
// references (one strong), a streaming info and raw bytes.
class FieldKindsProbe : public Object
{
    QUORL_DECLARE_OBJECT_CLASS(FieldKindsProbe, Object, 313)
    QUORL_DECLARE_TRANSFER()

    explicit FieldKindsProbe(MemoryLabel label) : Object(label) {}

    bool m_Enabled = false;
    uint8_t m_Layer = 0;
    int16_t m_Depth = 0;
    uint16_t m_Flags16 = 0;
    int8_t m_Bias = 0;
    char m_Letter = 0;
    int32_t m_Count = 0;
    uint32_t m_Mask = 0;
    int64_t m_Big = 0;
    uint64_t m_Huge = 0;
    float m_Ratio = 0;
    double m_Precise = 0;
    EngineString m_Name;
    SharedConstString m_Tag;
    dynamic_array<float> m_Weights;
    std::vector<EngineString> m_Labels;
    std::set<int32_t> m_Ids;
    std::map<EngineString, AssetInfo> m_Container;
    std::pair<int32_t, float> m_Pair = {0, 0};
    PPtr<Object> m_Target;
    dynamic_array<PPtr<Object>> m_Links;
    StreamingInfo m_StreamData;
    dynamic_array<uint8_t> m_Blob;
};

// References for the remap and collector tests: one strong, one weak, and an array declared strong
// whose elements are declared without flags.
class ReferenceProbe : public Object
{
    QUORL_DECLARE_OBJECT_CLASS(ReferenceProbe, Object, 314)
    QUORL_DECLARE_TRANSFER()

    explicit ReferenceProbe(MemoryLabel label) : Object(label) {}

    PPtr<Object> m_Strong;
    PPtr<Object> m_Weak;
    std::vector<PPtr<Object>> m_Children;
    int32_t m_Value = 0;
};

// Two layouts of one class for the checked reader: the stored one, and the current one in which
// m_Speed was renamed from m_Velocity, m_Level changed from int to UInt8, m_Obsolete was removed
// and m_Added appeared.
class StoredLayoutProbe : public Object
{
    QUORL_DECLARE_OBJECT_CLASS(StoredLayoutProbe, Object, 315)
    QUORL_DECLARE_TRANSFER()

    explicit StoredLayoutProbe(MemoryLabel label) : Object(label) {}

    float m_Velocity = 0;
    int32_t m_Level = 0;
    int16_t m_Offset = 0;
    std::vector<EngineString> m_Obsolete;
    int64_t m_Serial = 0;
    EngineString m_Title;
};

class CurrentLayoutProbe : public Object
{
    QUORL_DECLARE_OBJECT_CLASS(CurrentLayoutProbe, Object, 316)
    QUORL_DECLARE_TRANSFER()

    explicit CurrentLayoutProbe(MemoryLabel label) : Object(label) {}

    EngineString m_Title;
    float m_Speed = 0;
    uint8_t m_Level = 0;
    int32_t m_Offset = 0;
    int32_t m_Serial = 0;
    int32_t m_Added = 99;
};

// A class whose stored layout depends on the instance, as a script component's depends on its
// script: m_Extra is stored only when m_HasExtra is set.
class PerInstanceLayoutProbe : public Object
{
    QUORL_DECLARE_OBJECT_CLASS(PerInstanceLayoutProbe, Object, 317)
    QUORL_DECLARE_TRANSFER()

    explicit PerInstanceLayoutProbe(MemoryLabel label) : Object(label) {}
    bool HasPerInstanceLayout() const override { return true; }
    void OnPostLoad(int mode) override { postLoadModes.push_back(mode); }

    bool m_HasExtra = false;
    int32_t m_Value = 0;
    int32_t m_Extra = 0;
    std::vector<int> postLoadModes;
};

// The stored forms of the core's composite values: a gradient, a float curve and a resource range.
class CoreValuesProbe : public Object
{
    QUORL_DECLARE_OBJECT_CLASS(CoreValuesProbe, Object, 318)
    QUORL_DECLARE_TRANSFER()

    explicit CoreValuesProbe(MemoryLabel label) : Object(label) {}

    Gradient m_Gradient;
    AnimationCurve m_Curve;
    StreamedResource m_Resource;
};

void RegisterTransferProbes();
}
