#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <tuple>
#include <type_traits>

#include "Runtime/Kinemo/KinemoMathTypes.h"
#include "Runtime/Kinemo/ValueArrayConstant.h"
#include "Runtime/Serialize/Blob/BlobArrays.h"
#include "Runtime/Serialize/Blob/KinemoAllocatorInterface.h"
#include "Runtime/Serialize/Blob/OffsetPtr.h"

// The generic values a playable graph animates (transform positions, rotations and scales, float
// and int properties, parameters), packed by kind in the order a ValueArrayConstant gives them,
// with a flag per value saying which a playable wrote and the weights a mixer accumulates.
namespace kinemo
{
// The six groups in record order; the last five are the ones masks, weights and blending govern.
enum ValueGroup : size_t
{
    kBoolGroup,
    kIntGroup,
    kFloatGroup,
    kPositionGroup,
    kQuaternionGroup,
    kScaleGroup,
};

// The group a value kind is stored in; false for a kind without storage. Masks and weights have
// no bool group, so for them bools have no storage either.
bool ValueTypeGroup(uint32_t type, ValueGroup& group);

// Six arrays, one per value group, each a count followed by its elements.
template<class Bool, class Int, class Float, class Position, class Quaternion, class Scale>
struct ValueGroups
{
    uint32_t m_BoolCount = 0;
    OffsetPtr<Bool> m_BoolValues;
    uint32_t m_IntCount = 0;
    OffsetPtr<Int> m_IntValues;
    uint32_t m_FloatCount = 0;
    OffsetPtr<Float> m_FloatValues;
    uint32_t m_PositionCount = 0;
    OffsetPtr<Position> m_PositionValues;
    uint32_t m_QuaternionCount = 0;
    OffsetPtr<Quaternion> m_QuaternionValues;
    uint32_t m_ScaleCount = 0;
    OffsetPtr<Scale> m_ScaleValues;
};

// Bools (0 or 1), ints, floats, positions (float3), quaternions (float4), scales (float3).
struct ValueArray : ValueGroups<uint8_t, int32_t, float, math::float3, math::float4, math::float3>
{
    // Stored as six arrays; the bools as one byte each, padded to four bytes after the array.
    static const char* GetTypeString() { return "ValueArray"; }
    template<class TransferVisitor>
    void TransferFields(TransferVisitor& transfer)
    {
        TransferBlobArrayAs<bool>(transfer, m_BoolCount, m_BoolValues, "m_BoolValues");
        transfer.Align();
        TransferBlobArray(transfer, m_IntCount, m_IntValues, "m_IntValues");
        TransferBlobArray(transfer, m_FloatCount, m_FloatValues, "m_FloatValues");
        TransferBlobArray(transfer, m_PositionCount, m_PositionValues, "m_PositionValues");
        TransferBlobArray(transfer, m_QuaternionCount, m_QuaternionValues, "m_QuaternionValues");
        TransferBlobArray(transfer, m_ScaleCount, m_ScaleValues, "m_ScaleValues");
    }
};
// One flag (0 or 1) per value; the bool group is always empty.
struct ValueArrayMask : ValueGroups<uint8_t, uint8_t, uint8_t, uint8_t, uint8_t, uint8_t> {};
// One accumulated weight per value; the bool group is always empty.
struct ValueArrayWeight : ValueGroups<float, float, float, float, float, float> {};

// The count and array fields of group G of a record.
template<size_t G, class Groups>
auto GroupFields(Groups& groups)
{
    if constexpr (G == kBoolGroup)
        return std::tie(groups.m_BoolCount, groups.m_BoolValues);
    else if constexpr (G == kIntGroup)
        return std::tie(groups.m_IntCount, groups.m_IntValues);
    else if constexpr (G == kFloatGroup)
        return std::tie(groups.m_FloatCount, groups.m_FloatValues);
    else if constexpr (G == kPositionGroup)
        return std::tie(groups.m_PositionCount, groups.m_PositionValues);
    else if constexpr (G == kQuaternionGroup)
        return std::tie(groups.m_QuaternionCount, groups.m_QuaternionValues);
    else
        return std::tie(groups.m_ScaleCount, groups.m_ScaleValues);
}

// The elements of group G of a record (empty while its array is null).
template<size_t G, class Groups>
auto GroupSpan(Groups& groups)
{
    const auto& [count, elements] = GroupFields<G>(groups);
    using Target = typename std::remove_cvref_t<decltype(elements)>::Target;
    using Element = std::conditional_t<std::is_const_v<Groups>, const Target, Target>;
    return std::span<Element>(elements.Get(), elements.IsNull() ? 0 : count);
}

// Calls body.template operator()<G>() for each listed group in order.
template<size_t... G, class Body>
void ForGroups(Body&& body)
{
    (body.template operator()<G>(), ...);
}
// The five groups masks govern.
template<class Body>
void ForMaskedGroups(Body&& body)
{
    ForGroups<kIntGroup, kFloatGroup, kPositionGroup, kQuaternionGroup, kScaleGroup>(body);
}

// Creation allocates the header (alignment 8) and one array per non-empty group at its element
// alignment; null when no memory is left. Destroying accepts null.
ValueArray* CreateValueArray(const ValueArrayConstant& constant, memory::Allocator& allocator);
void DestroyValueArray(ValueArray* values, memory::Allocator& allocator);
ValueArrayMask* CreateValueArrayMask(const ValueArrayConstant& constant, memory::Allocator& allocator);
void DestroyValueArrayMask(ValueArrayMask* mask, memory::Allocator& allocator);
ValueArrayWeight* CreateValueArrayWeight(const ValueArrayConstant& constant, memory::Allocator& allocator);
void DestroyValueArrayWeight(ValueArrayWeight* weights, memory::Allocator& allocator);

// Per group, the first min(source, destination) elements.
void ValueArrayCopy(const ValueArray& source, ValueArray& destination);
// For each destination value i with map[i] = j not -1: copies source value j when both are of one
// kind. Entries naming no value of the other constant are skipped.
void ValueArrayCopyGather(const ValueArrayConstant& sourceConstant, const ValueArray& source,
                          const ValueArrayConstant& destinationConstant, ValueArray& destination, const int32_t* map);
// The same with a map of one entry per source value naming its destination value.
void ValueArrayCopyScatter(const ValueArrayConstant& sourceConstant, const ValueArray& source,
                           const ValueArrayConstant& destinationConstant, ValueArray& destination, const int32_t* map);
// Copies the values whose flag is set, in the five masked groups; bools are never copied.
void ValueArrayCopyMasked(const ValueArray& source, ValueArray& destination, const ValueArrayMask& mask);

void ValueArrayMaskFill(ValueArrayMask& mask, uint8_t value);
void ValueArrayMaskClear(ValueArrayMask& mask);
void ValueArrayMaskCopy(ValueArrayMask& destination, const ValueArrayMask& source);
void ValueArrayMaskAnd(ValueArrayMask& destination, const ValueArrayMask& other);
void ValueArrayMaskInvert(ValueArrayMask& mask);
void ValueArrayWeightFill(ValueArrayWeight& weights, float value);
}
