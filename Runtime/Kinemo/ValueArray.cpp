/*
 * Allocates, frees, copies and masks the packed value records. A ValueArrayConstant lists typed
 * values; counting them per group gives the size of each array, and each value's m_Index is its
 * place within its group. Values, masks and weights share one set of templates, run once per group
 * through ForGroups. Masks and weights are created without bools, so the operations on them go
 * through ForMaskedGroups. A record and its arrays are separate allocations, and all must be
 * returned to the allocator that made them.
 */
#include "Runtime/Kinemo/ValueArray.h"

#include <algorithm>
#include <array>
#include <memory>
#include <new>

namespace kinemo
{
namespace
{
using GroupCounts = std::array<uint32_t, 6>;

// Counts the values of a constant per group; records without a bool group leave bools out.
GroupCounts CountGroups(const ValueArrayConstant& constant, bool withBools)
{
    // Indexed by ValueGroup. The types float, bool, second bool, float give 2 bools and 2 floats,
    // or 0 bools and 2 floats when withBools is false.
    GroupCounts counts{};
    const ValueConstant* values = constant.m_ValueArray.Get();
    const uint32_t count = values == nullptr ? 0 : constant.m_Count;
    for (uint32_t i = 0; i < count; ++i)
    {
        ValueGroup group;
        // The group is set only when ValueTypeGroup returns true, so that call has to come first.
        // Kinds without storage are not counted.
        if (ValueTypeGroup(values[i].m_Type, group) && (withBools || group != kBoolGroup))
            ++counts[group];
    }
    return counts;
}

template<class Groups>
void DestroyGroups(Groups* groups, memory::Allocator& allocator)
{
    if (groups == nullptr)
        return;
    // Groups that were never allocated hold a null array and are skipped, so this also frees a
    // record that CreateGroups left half built. The header goes last because it holds the array
    // pointers.
    ForGroups<kBoolGroup, kIntGroup, kFloatGroup, kPositionGroup, kQuaternionGroup, kScaleGroup>([&]<size_t G>() {
        const auto& [count, elements] = GroupFields<G>(*groups);
        if (!elements.IsNull())
            allocator.Deallocate(elements.Get());
    });
    allocator.Deallocate(groups);
}

// Allocates every non-empty group filled with its initial value (one per group, in group order);
// null when any allocation fails.
template<class Groups, class... Initial>
Groups* CreateGroups(const GroupCounts& counts, memory::Allocator& allocator, const Initial&... initial)
{
    Groups* groups = allocator.Construct<Groups>();
    if (groups == nullptr)
        return nullptr;
    // Looked up by group number below, so the arguments must follow the order of ValueGroup and
    // there must be one for all six, even for a group that stays empty.
    const auto initials = std::tie(initial...);
    bool complete = true;
    ForGroups<kBoolGroup, kIntGroup, kFloatGroup, kPositionGroup, kQuaternionGroup, kScaleGroup>([&]<size_t G>() {
        // These names are references into the record, so the assignments at the end of the body
        // change it.
        auto [count, elements] = GroupFields<G>(*groups);
        using Element = typename std::remove_cvref_t<decltype(elements)>::Target;
        // ForGroups cannot be left early; after a failure the remaining groups are passed over
        // here instead.
        if (counts[G] == 0 || !complete)
            return;
        auto* memory = static_cast<Element*>(allocator.Allocate(counts[G] * sizeof(Element), alignof(Element)));
        complete = memory != nullptr;
        if (!complete)
            return;
        // The memory is raw, so the elements are constructed in place rather than assigned.
        std::uninitialized_fill_n(memory, counts[G], std::get<G>(initials));
        // Set only once the array is filled. A group whose allocation failed keeps a null array
        // and a count of 0, which DestroyGroups relies on.
        elements = memory;
        count = counts[G];
    });
    if (complete)
        return groups;
    DestroyGroups(groups, allocator);
    return nullptr;
}

template<size_t G>
bool CopyElement(const ValueArray& source, uint32_t sourceIndex, ValueArray& destination, uint32_t destinationIndex)
{
    const auto from = GroupSpan<G>(source);
    const auto to = GroupSpan<G>(destination);
    // The indices come from the constants and may exceed what a record holds; such a value is
    // skipped and the destination stays as it was.
    if (sourceIndex >= from.size() || destinationIndex >= to.size())
        return false;
    to[destinationIndex] = from[sourceIndex];
    return true;
}

// Copies value `from` of the source constant into value `to` of the destination's when both
// exist and are of one stored kind.
void CopyMappedValue(const ValueArrayConstant& sourceConstant, const ValueArray& source, int64_t from,
                     const ValueArrayConstant& destinationConstant, ValueArray& destination, int64_t to)
{
    // The 64-bit parameters hold both a signed map entry and an unsigned loop counter, so -1 is
    // rejected here instead of wrapping to a large index.
    if (from < 0 || from >= sourceConstant.m_Count || to < 0 || to >= destinationConstant.m_Count)
        return;
    const ValueConstant& in = sourceConstant.m_ValueArray[size_t(from)];
    const ValueConstant& out = destinationConstant.m_ValueArray[size_t(to)];
    ValueGroup group;
    // The exact type must match, not just the group: a kBoolValueType is not copied into a
    // kSecondBoolValueType although both are stored as bools.
    if (in.m_Type != out.m_Type || !ValueTypeGroup(in.m_Type, group))
        return;
    // Positions in the constants become positions in the group: a float with m_Index 2 copied to
    // one with m_Index 0 moves float 2 into float 0.
    switch (group)
    {
        case kBoolGroup: CopyElement<kBoolGroup>(source, in.m_Index, destination, out.m_Index); break;
        case kIntGroup: CopyElement<kIntGroup>(source, in.m_Index, destination, out.m_Index); break;
        case kFloatGroup: CopyElement<kFloatGroup>(source, in.m_Index, destination, out.m_Index); break;
        case kPositionGroup: CopyElement<kPositionGroup>(source, in.m_Index, destination, out.m_Index); break;
        case kQuaternionGroup: CopyElement<kQuaternionGroup>(source, in.m_Index, destination, out.m_Index); break;
        case kScaleGroup: CopyElement<kScaleGroup>(source, in.m_Index, destination, out.m_Index); break;
    }
}

uint32_t StoredCount(const ValueArrayConstant& constant)
{
    // A null array counts as empty whatever m_Count says, so the copy loops never index it.
    return constant.m_ValueArray.IsNull() ? 0 : constant.m_Count;
}

template<class Groups, class Value>
void FillMaskedGroups(Groups& groups, Value value)
{
    ForMaskedGroups([&]<size_t G>() {
        const auto span = GroupSpan<G>(groups);
        std::fill(span.begin(), span.end(), value);
    });
}
}

bool ValueTypeGroup(uint32_t type, ValueGroup& group)
{
    // On false the group is left untouched, so callers must not read it then.
    switch (type)
    {
        case kFloatValueType: group = kFloatGroup; return true;
        case kIntValueType: group = kIntGroup; return true;
        case kBoolValueType:
        case kSecondBoolValueType: group = kBoolGroup; return true;
        case kPositionValueType: group = kPositionGroup; return true;
        case kQuaternionValueType: group = kQuaternionGroup; return true;
        case kScaleValueType: group = kScaleGroup; return true;
        default: return false;
    }
}

ValueArray* CreateValueArray(const ValueArrayConstant& constant, memory::Allocator& allocator)
{
    // A unit scale in all four lanes, so whole-lane arithmetic on it stays neutral.
    math::float3 unitScale(1.0f, 1.0f, 1.0f);
    unitScale.pad = 1.0f;
    // Everything starts at zero except quaternions, which start as the identity with w = 1, and
    // scales.
    return CreateGroups<ValueArray>(CountGroups(constant, true), allocator, uint8_t(0), int32_t(0), 0.0f, math::float3(),
                                    math::float4(0.0f, 0.0f, 0.0f, 1.0f), unitScale);
}

void DestroyValueArray(ValueArray* values, memory::Allocator& allocator)
{
    DestroyGroups(values, allocator);
}

ValueArrayMask* CreateValueArrayMask(const ValueArrayConstant& constant, memory::Allocator& allocator)
{
    const uint8_t clear = 0;
    // Six values are passed although the bool count is 0, because CreateGroups has an initial
    // value for each group.
    return CreateGroups<ValueArrayMask>(CountGroups(constant, false), allocator, clear, clear, clear, clear, clear, clear);
}

void DestroyValueArrayMask(ValueArrayMask* mask, memory::Allocator& allocator)
{
    DestroyGroups(mask, allocator);
}

ValueArrayWeight* CreateValueArrayWeight(const ValueArrayConstant& constant, memory::Allocator& allocator)
{
    const float zero = 0.0f;
    // Weights start at zero so that they can be accumulated.
    return CreateGroups<ValueArrayWeight>(CountGroups(constant, false), allocator, zero, zero, zero, zero, zero, zero);
}

void DestroyValueArrayWeight(ValueArrayWeight* weights, memory::Allocator& allocator)
{
    DestroyGroups(weights, allocator);
}

void ValueArrayCopy(const ValueArray& source, ValueArray& destination)
{
    ForGroups<kBoolGroup, kIntGroup, kFloatGroup, kPositionGroup, kQuaternionGroup, kScaleGroup>([&]<size_t G>() {
        const auto from = GroupSpan<G>(source);
        const auto to = GroupSpan<G>(destination);
        // Copies by position within each group without looking at types or maps, so both records
        // should share a layout. With 3 floats in the source and 5 in the destination, the last 2
        // keep their values.
        std::copy_n(from.begin(), std::min(from.size(), to.size()), to.begin());
    });
}

void ValueArrayCopyGather(const ValueArrayConstant& sourceConstant, const ValueArray& source,
                          const ValueArrayConstant& destinationConstant, ValueArray& destination, const int32_t* map)
{
    // The map must have an entry for each destination value. With the map {2, -1}, destination
    // value 0 takes source value 2 and value 1 is left alone. Several entries may name the same
    // source.
    const uint32_t count = StoredCount(destinationConstant);
    for (uint32_t i = 0; i < count; ++i)
        CopyMappedValue(sourceConstant, source, map[i], destinationConstant, destination, i);
}

void ValueArrayCopyScatter(const ValueArrayConstant& sourceConstant, const ValueArray& source,
                           const ValueArrayConstant& destinationConstant, ValueArray& destination, const int32_t* map)
{
    // Here the map must have an entry for each source value. If two entries name the same
    // destination, the later one wins because sources are visited in ascending order.
    const uint32_t count = StoredCount(sourceConstant);
    for (uint32_t i = 0; i < count; ++i)
        CopyMappedValue(sourceConstant, source, i, destinationConstant, destination, map[i]);
}

void ValueArrayCopyMasked(const ValueArray& source, ValueArray& destination, const ValueArrayMask& mask)
{
    ForMaskedGroups([&]<size_t G>() {
        const auto from = GroupSpan<G>(source);
        const auto to = GroupSpan<G>(destination);
        const auto flags = GroupSpan<G>(mask);
        // The shortest of the three spans sets the limit, so values without a flag are not copied.
        const size_t count = std::min({from.size(), to.size(), flags.size()});
        for (size_t i = 0; i < count; ++i)
            if (flags[i] != 0)
                to[i] = from[i];
    });
}

void ValueArrayMaskFill(ValueArrayMask& mask, uint8_t value)
{
    // The value is stored as given. Pass 0 or 1, since ValueArrayMaskInvert depends on flags being
    // one of these.
    FillMaskedGroups(mask, value);
}

void ValueArrayMaskClear(ValueArrayMask& mask)
{
    ValueArrayMaskFill(mask, 0);
}

void ValueArrayMaskCopy(ValueArrayMask& destination, const ValueArrayMask& source)
{
    ForMaskedGroups([&]<size_t G>() {
        const auto from = GroupSpan<G>(source);
        const auto to = GroupSpan<G>(destination);
        // Flags beyond the end of the source keep their value, unlike in ValueArrayMaskAnd.
        std::copy_n(from.begin(), std::min(from.size(), to.size()), to.begin());
    });
}

void ValueArrayMaskAnd(ValueArrayMask& destination, const ValueArrayMask& other)
{
    ForMaskedGroups([&]<size_t G>() {
        const auto from = GroupSpan<G>(other);
        const auto to = GroupSpan<G>(destination);
        // Flags that the other mask lacks count as 0 and are cleared. The result is 0 or 1 even
        // for other non-zero inputs: 2 and 1 give 1.
        for (size_t i = 0; i < to.size(); ++i)
            to[i] = uint8_t(to[i] != 0 && i < from.size() && from[i] != 0);
    });
}

void ValueArrayMaskInvert(ValueArrayMask& mask)
{
    ForMaskedGroups([&]<size_t G>() {
        // Correct for flags of 0 and 1 only; a 2 would wrap to 255 and still count as set.
        for (uint8_t& flag : GroupSpan<G>(mask))
            flag = uint8_t(1 - flag);
    });
}

void ValueArrayWeightFill(ValueArrayWeight& weights, float value)
{
    FillMaskedGroups(weights, value);
}
}
