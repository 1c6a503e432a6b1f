/*
 * Builds the tables that let clips with different curves write into one shared set of values. The
 * clips' bindings are first merged into distinct ones, then sorted and numbered with one slot
 * counter per value kind. From that order come the binding lists, the value array and, per clip, a
 * map from slot to curve. Controller sets also get a parameter table and one value mask per layer.
 * The steps must run in this sequence, as later ones read the slots and list positions set
 * earlier. Running out of memory destroys the whole record and yields null.
 */
#include "Runtime/Animator/AnimationSetBindings.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <vector>

#include <sparsehash/dense_hash_map>

#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Animator/AnimationSetMerge.h"
#include "Runtime/Kinemo/ControllerConstant.h"
#include "Runtime/Kinemo/KinemoArrays.h"
#include "Runtime/Kinemo/NameHash.h"
#include "Runtime/Objects/ClassIDs.h"

namespace
{
using namespace setmerge;
using kinemo::ValueArrayConstant;
using kinemo::memory::Allocator;

constexpr uint8_t kMuscleCustomType = 8;
constexpr uint32_t kMotionIndexCount = 7;
// Euler bindings carry their rotation order in their custom type, from this base.
constexpr int kRotationOrderBase = 10;

using MergeMap = google::dense_hash_map<GenericBinding, uint32_t, BindingHash, SameBinding>;

// Animated before constant; transform bindings first, by channel then path; then the rest.
bool SortsBefore(const MergedBinding& x, const MergedBinding& y)
{
    const GenericBinding& a = x.binding;
    const GenericBinding& b = y.binding;
    // The animated state has the larger number (3 against 2), so the greater state sorts first.
    // FillLists counts the animated transforms on the strength of this.
    if (x.state != y.state)
        return x.state > y.state;
    if (IsTransformBinding(a) && IsTransformBinding(b))
    {
        // Euler counts as rotation here, so both forms of rotation mix in one run ordered by path.
        if (RotationMergedAttribute(a.attribute) != RotationMergedAttribute(b.attribute))
            return RotationMergedAttribute(a.attribute) < RotationMergedAttribute(b.attribute);
        return a.path < b.path;
    }
    // The key -1 puts transforms ahead of every other class within the same state, since class IDs
    // are not negative.
    const int classKeyA = IsTransformBinding(a) ? -1 : a.classID, classKeyB = IsTransformBinding(b) ? -1 : b.classID;
    if (classKeyA != classKeyB)
        return classKeyA < classKeyB;
    if (a.isPPtrCurve != b.isPPtrCurve)
        return a.isPPtrCurve < b.isPPtrCurve;
    if (a.customType != b.customType)
        return a.customType < b.customType;
    if (a.path != b.path)
        return a.path < b.path;
    if (a.script.GetInstanceID() != b.script.GetInstanceID())
        return a.script.GetInstanceID() < b.script.GetInstanceID();
    // The last tie-break. Bindings equal up to this point differ at most in attribute.
    return RotationMergedAttribute(a.attribute) < RotationMergedAttribute(b.attribute);
}

// The kind selects both the slot counter and the index array in a clip's map. Quaternion and Euler
// rotations share one kind and therefore one slot range. Muscle curves and unknown transform
// attributes get no kind, and so no slot.
uint32_t ValueKindOf(const GenericBinding& binding)
{
    if (IsTransformBinding(binding))
    {
        switch (binding.attribute)
        {
        case kPositionAttribute: return kinemo::kPositionValueType;
        case kScaleAttribute: return kinemo::kScaleValueType;
        case kRotationAttribute:
        case kEulerAttribute: return kinemo::kQuaternionValueType;
        default: return kNoValueKind;
        }
    }
    if (binding.isPPtrCurve)
        return kinemo::kIntValueType;
    return IsMuscleBinding(binding) ? kNoValueKind : kinemo::kFloatValueType;
}

// Numbers the slots of each kind separately from 0: position, position, float, position receive 0,
// 1, 0, 2.
struct SlotCounts
{
    uint32_t positions = 0, quaternions = 0, scales = 0, floats = 0, ints = 0;

    int32_t Next(uint32_t kind)
    {
        switch (kind)
        {
        case kinemo::kPositionValueType: return int32_t(positions++);
        case kinemo::kQuaternionValueType: return int32_t(quaternions++);
        case kinemo::kScaleValueType: return int32_t(scales++);
        case kinemo::kFloatValueType: return int32_t(floats++);
        case kinemo::kIntValueType: return int32_t(ints++);
        // A binding without a value kind has no slot.
        default: return -1;
        }
    }
};

template<class T>
T* CopyToArray(const std::vector<T>& source, Allocator& allocator)
{
    T* array = kinemo::AllocateZeroedArray<T>(uint32_t(source.size()), allocator);
    // The elements are constructed in place because the allocator hands out bare memory. The null
    // test stops the loop when the allocation failed.
    for (size_t i = 0; array != nullptr && i < source.size(); ++i)
        new (array + i) T(source[i]);
    return array;
}

// The lists of the record, in sorted order. False when no memory is left.
bool FillLists(AnimationSetBindings& bindings, const std::vector<MergedBinding>& sorted, Allocator& allocator)
{
    std::vector<GenericBinding> floats, references;
    std::vector<TransformBinding> transforms;
    std::vector<float> constants;
    for (const MergedBinding& entry : sorted)
    {
        const GenericBinding& binding = entry.binding;
        if (IsTransformBinding(binding))
        {
            transforms.push_back({binding.path, binding.attribute});
            // Overwritten with the running size at each animated transform, which gives the right
            // count only because those sort first: 3 animated and then 2 constant ones leave 3
            // here and 5 in transformCount.
            if (entry.state == kStateAnimated)
                bindings.animatedTransformCount = transforms.size();
            else
                constants.insert(constants.end(), entry.constants, entry.constants + CountBindingCurves(binding));
        }
        else if (binding.isPPtrCurve)
            references.push_back(binding);
        else if (!IsMuscleBinding(binding))
            floats.push_back(binding);
    }
    bindings.floatCount = floats.size();
    bindings.floatBindings = CopyToArray(floats, allocator);
    bindings.referenceCount = references.size();
    bindings.referenceBindings = CopyToArray(references, allocator);
    bindings.transformCount = transforms.size();
    bindings.transformBindings = CopyToArray(transforms, allocator);
    bindings.constantCount = constants.size();
    bindings.constantValues = CopyToArray(constants, allocator);
    // A null array means failure only if its list had entries; an empty list may leave its pointer
    // null.
    return (floats.empty() || bindings.floatBindings != nullptr) && (references.empty() || bindings.referenceBindings != nullptr) &&
           (transforms.empty() || bindings.transformBindings != nullptr) && (constants.empty() || bindings.constantValues != nullptr);
}

// Per clip, where each slot's curve sits. False when no memory is left.
bool FillClipIndexMaps(kinemo::AnimationSetClip& entry, AnimationClip& clip, const MergeMap& map,
                       const std::vector<MergedBinding>& merged, const ValueArrayConstant& values, Allocator& allocator)
{
    using namespace kinemo;
    ClipValueIndexMap& indices = entry.m_Map;
    if (!CreateClipValueIndexMap(indices, values, allocator))
        return false;
    // c is the clip's own curve position and advances as in MergeClipBindings. A position, a
    // rotation and a float start at curves 0, 3 and 7, and c ends at 8.
    uint32_t c = 0, afterLastAnimated = 0;
    for (const GenericBinding& binding : clip.GetGenericBindings())
    {
        // The lookup always succeeds, because this clip's bindings were all merged into the map
        // before.
        const MergedBinding& set = merged[map.find(binding)->second];
        const int16_t curve = int16_t(c);
        const int32_t s = set.slot;
        switch (set.kind)
        {
        case kinemo::kFloatValueType: indices.m_FloatIndex[s] = curve; break;
        case kinemo::kIntValueType: indices.m_IntIndex[s] = curve; break;
        case kPositionValueType: indices.m_PositionIndex[s] = curve; break;
        case kScaleValueType: indices.m_ScaleIndex[s] = curve; break;
        case kQuaternionValueType:
            // The test uses the clip's own binding, not the merged one: the merged entry keeps the
            // form of the first clip that had it, while this clip may store the same rotation in
            // the other form.
            if (binding.attribute == kRotationAttribute)
                indices.m_QuaternionIndex[s] = curve;
            else
            {
                indices.m_EulerIndex[s] = curve;
                // A custom type of 14 gives rotation order 4.
                indices.m_RotationOrder[s] = int16_t(binding.customType - kRotationOrderBase);
            }
            break;
        default: break;
        }
        c += CountBindingCurves(binding);
        // Constant bindings after the last animated one do not raise the count. An animated
        // position at curves 0 to 2 followed by a constant rotation at 3 to 6 leaves 3. A constant
        // binding that lies before an animated one is still covered.
        if (set.state == kStateAnimated)
            afterLastAnimated = c;
    }
    // Muscle curves are addressed through the index array, so the count must also reach the
    // highest index used there: index 9 needs 10 curves. With no index in use, -1 gives 0.
    int32_t largestMuscleCurve = -1;
    for (int32_t index : clip.GetMuscleClip()->m_IndexArray)
        largestMuscleCurve = std::max(largestMuscleCurve, index);
    entry.m_CurveCount = std::max<uint32_t>(afterLastAnimated, uint32_t(largestMuscleCurve + 1));
    return true;
}

// One value per float, object-reference and transform binding, in that order.
ValueArrayConstant* CreateSetValueConstant(const AnimationSetBindings& bindings, const std::vector<MergedBinding>& sorted, Allocator& allocator)
{
    using namespace kinemo;
    // Has to match the number of appends below, which holds because FillLists sorts bindings into
    // its lists by the same tests that decide their kind.
    const uint32_t count = uint32_t(bindings.floatCount + bindings.referenceCount + bindings.transformCount);
    ValueArrayConstant* constant = CreateValueArrayConstant(kNoValueKind, count, allocator);
    if (constant == nullptr)
        return nullptr;
    uint32_t v = 0;
    const auto append = [&](uint32_t id, uint32_t type, int32_t slot) {
        constant->m_ValueArray[v++] = ValueConstant{id, 0, type, uint32_t(slot < 0 ? 0 : slot)};
    };
    // Floats are appended first and in sorted order, so value i is also floatBindings[i], and its
    // slot is i as well. The gravity lookup in BuildAnimationSetBindings relies on floats coming
    // first.
    for (uint32_t kind : {uint32_t(kinemo::kFloatValueType), uint32_t(kinemo::kIntValueType)})
        for (const MergedBinding& entry : sorted)
            if (!IsTransformBinding(entry.binding) && entry.kind == kind)
                append(entry.binding.attribute, kind, entry.slot);
    // Transform values are identified by path alone; position, rotation and scale of one transform
    // share the ID and differ in type.
    for (const MergedBinding& entry : sorted)
        if (IsTransformBinding(entry.binding))
            append(entry.binding.path, entry.kind, entry.slot);
    return constant;
}

// Links controller parameters to clip curves that drive them: a float binding on the Animator
// class whose attribute equals a parameter's ID puts its float index into that parameter's entry.
// Entries without a match are left untouched.
void FillParameterTable(kinemo::AnimationSet& set, const AnimationSetBindings& bindings, const ValueArrayConstant* parameters)
{
    if (parameters == nullptr || parameters->m_ValueArray.IsNull())
        return;
    for (uint32_t i = 0; i < bindings.floatCount; ++i)
    {
        if (bindings.floatBindings[i].classID != kClassIDAnimator)
            continue;
        for (uint32_t p = 0; p < set.m_ParameterCount && p < parameters->m_Count; ++p)
            if (parameters->m_ValueArray[p].m_ID == bindings.floatBindings[i].attribute)
                set.m_ParameterTable[p] = int32_t(i);
    }
}

bool HasRootMotionCurves(const kinemo::ClipMuscleConstant& muscleClip)
{
    // An index of -1 means no curve, so a single other value among the first entries is enough.
    // The index array must hold at least that many entries.
    return std::any_of(muscleClip.m_IndexArray, muscleClip.m_IndexArray + kMotionIndexCount, [](int32_t index) { return index != -1; });
}

// A layer lets a value through when its skeleton mask is empty, names the value's transform with a
// positive weight, or the value is a float or belongs to the root.
bool LayerMaskAdmits(const kinemo::SkeletonMask& mask, const kinemo::ValueConstant& value)
{
    // Nothing to look up in these cases; only the remaining values are searched for by path hash
    // below.
    if (mask.m_Count == 0 || mask.m_Data.IsNull() || value.m_Type == kinemo::kFloatValueType || value.m_ID == 0)
        return true;
    for (uint32_t e = 0; e < mask.m_Count; ++e)
        if (mask.m_Data[e].m_PathHash == value.m_ID && mask.m_Data[e].m_Weight > 0.0f)
            return true;
    // A transform that the mask does not list is blocked, as is one listed only with weight 0.
    return false;
}

bool FillLayerMasks(kinemo::AnimationSet& set, const kinemo::ControllerConstant& constant, Allocator& allocator)
{
    using namespace kinemo;
    const ValueArrayConstant& values = *set.m_DynamicValuesConstant;
    for (uint32_t layer = 0; layer < set.m_LayerCount; ++layer)
    {
        ValueArrayMask* mask = CreateValueArrayMask(values, allocator);
        // Stored before the null test, so the set holds the mask from here on. On false the caller
        // destroys the complete record.
        set.m_LayerMaskArray[layer] = mask;
        if (mask == nullptr)
            return false;
        const SkeletonMask& skeletonMask = *constant.m_LayerArray[layer]->m_SkeletonMask;
        for (uint32_t v = 0; v < values.m_Count; ++v)
        {
            const ValueConstant& value = values.m_ValueArray[v];
            ValueGroup group;
            // Values without a group have no flag to set, and the bool group is left out as well.
            if (!ValueTypeGroup(value.m_Type, group) || group == kBoolGroup)
                continue;
            ForMaskedGroups([&]<size_t G>() {
                auto flags = GroupSpan<G>(*mask);
                // The group index is a template argument, so the lambda runs for each masked group
                // and acts only on the one matching the value. The size test keeps the slot within
                // that group's flags.
                if (G == group && value.m_Index < flags.size())
                    flags[value.m_Index] = LayerMaskAdmits(skeletonMask, value) ? 1 : 0;
            });
        }
    }
    return true;
}
}

uint32_t CountBindingCurves(const GenericBinding& binding)
{
    if (!IsTransformBinding(binding))
        return 1;
    switch (binding.attribute)
    {
    case kRotationAttribute: return 4;
    case kPositionAttribute:
    case kScaleAttribute:
    case kEulerAttribute: return 3;
    default: return 1;
    }
}

bool IsMuscleBinding(const GenericBinding& binding)
{
    return binding.classID == kClassIDAnimator && binding.customType == kMuscleCustomType;
}

AnimationSetBindings* BuildAnimationSetBindings(AnimationClip* const* clips, size_t clipCount, uint32_t layerCount,
                                                const ValueArrayConstant* parameters, Allocator& allocator)
{
    // The record's pointers start as null, so it can be handed to DestroyAnimationSetBindings at
    // any stage from here.
    AnimationSetBindings* bindings = allocator.Construct<AnimationSetBindings>();
    if (bindings == nullptr)
        return nullptr;
    const uint32_t parameterCount = parameters == nullptr ? 0 : parameters->m_Count;
    kinemo::AnimationSet* set = kinemo::CreateAnimationSet(uint32_t(clipCount), layerCount, parameterCount, allocator);
    bindings->animationSet = set;
    if (set == nullptr)
    {
        DestroyAnimationSetBindings(bindings, allocator);
        return nullptr;
    }
    // The clips' object tables hold one InstanceID per object.
    set->m_ObjectStride = int32_t(sizeof(PPtr<Object>));

    MergeMap map(32);
    // A dense hash map needs its empty key before the first insert, and that key must never equal
    // a real binding.
    map.set_empty_key(EmptyBindingKey());
    std::vector<MergedBinding> merged;
    // Holds the clips that take part, at their original positions. Skipped ones stay null, so
    // index j means the same clip here, in clips and in the set's clip array.
    std::vector<AnimationClip*> taking(clipCount, nullptr);
    for (size_t j = 0; j < clipCount; ++j)
    {
        AnimationClip* clip = clips[j];
        if (clip == nullptr || clip->GetMuscleClip() == nullptr)
            continue;
        taking[j] = clip;
        kinemo::AnimationSetClip& entry = set->m_ClipArray[j];
        // The entry keeps pointers into the clip, not copies. The clip and its object table must
        // stay alive and in place for as long as the set is used.
        entry.m_Clip = clip->GetMuscleClip();
        entry.m_Map.m_ObjectTable = reinterpret_cast<const uint8_t*>(clip->GetPPtrCurveMapping().data());
        entry.m_Map.m_ObjectCount = uint32_t(clip->GetPPtrCurveMapping().size());
        // One clip with root motion curves sets the flag for the whole set.
        set->m_MotionFlags |= HasRootMotionCurves(*entry.m_Clip) ? 1u : 0u;
        MergeClipBindings(clip->GetGenericBindings(), entry.m_Clip->m_Clip.Get(), map, merged);
    }

    // Sorting works on a copy because the map stores indices into merged; reordering merged itself
    // would make every lookup return the wrong binding.
    std::vector<MergedBinding> sorted = merged;
    std::stable_sort(sorted.begin(), sorted.end(), SortsBefore);
    SlotCounts slots;
    for (MergedBinding& entry : sorted)
    {
        entry.kind = ValueKindOf(entry.binding);
        entry.slot = slots.Next(entry.kind);
        // Kind and slot are copied back, since FillClipIndexMaps reaches the bindings through the
        // map and merged, not through the sorted list.
        MergedBinding& original = merged[map.find(entry.binding)->second];
        original.kind = entry.kind;
        original.slot = entry.slot;
    }
    bool complete = FillLists(*bindings, sorted, allocator);
    // A failure in FillLists shows as a null value constant, so the next line covers both steps.
    set->m_DynamicValuesConstant = complete ? CreateSetValueConstant(*bindings, sorted, allocator) : nullptr;
    complete = set->m_DynamicValuesConstant != nullptr;
    for (size_t j = 0; complete && j < clipCount; ++j)
        if (taking[j] != nullptr)
            complete = FillClipIndexMaps(set->m_ClipArray[j], *taking[j], map, merged, *set->m_DynamicValuesConstant, allocator);
    if (!complete)
    {
        DestroyAnimationSetBindings(bindings, allocator);
        return nullptr;
    }
    // Needs the finished float list, whose positions it writes into the table.
    FillParameterTable(*set, *bindings, parameters);
    const int32_t gravity = kinemo::FindValueIndex(set->m_DynamicValuesConstant, kinemo::NameHash("GravityWeight"));
    // Values below floatCount are the floats, so a match beyond that is a reference or transform
    // that merely shares the hash and is refused. With 5 floats, a match at 2 yields that value's
    // slot, and one at 6 yields -1.
    set->m_GravityWeightIndex = gravity < 0 || uint32_t(gravity) >= bindings->floatCount
                                    ? -1
                                    : int32_t(set->m_DynamicValuesConstant->m_ValueArray[gravity].m_Index);
    return bindings;
}

AnimationSetBindings* BuildControllerSetBindings(const kinemo::ControllerConstant* constant, const AnimationClipList& clipList,
                                                 Allocator& allocator)
{
    if (constant == nullptr)
        return nullptr;
    std::vector<AnimationClip*> clips;
    clips.reserve(clipList.size());
    // Pointers that resolve to null are kept, so that a clip's index in the set stays its index in
    // the controller's list.
    for (const PPtr<AnimationClip>& clip : clipList)
        clips.push_back(clip.Get());
    AnimationSetBindings* bindings = BuildAnimationSetBindings(clips.data(), clips.size(), constant->m_LayerCount, constant->m_Values.Get(), allocator);
    // The masks come last because they are sized and filled from the set's value array.
    if (bindings != nullptr && !FillLayerMasks(*bindings->animationSet, *constant, allocator))
    {
        DestroyAnimationSetBindings(bindings, allocator);
        return nullptr;
    }
    return bindings;
}

AnimationSetBindings* BuildClipSetBindings(AnimationClip* const* clips, size_t clipCount, Allocator& allocator)
{
    // One layer and no parameters; the layer's mask is not filled on this path.
    return BuildAnimationSetBindings(clips, clipCount, 1, nullptr, allocator);
}

// Accepts null and partly built records. The record itself goes last, as its pointers are read
// until then. The allocator must be the one it was built with.
void DestroyAnimationSetBindings(AnimationSetBindings* bindings, Allocator& allocator)
{
    if (bindings == nullptr)
        return;
    kinemo::DeallocateIfSet(bindings->floatBindings, allocator);
    kinemo::DeallocateIfSet(bindings->referenceBindings, allocator);
    kinemo::DeallocateIfSet(bindings->transformBindings, allocator);
    kinemo::DeallocateIfSet(bindings->constantValues, allocator);
    kinemo::DestroyAnimationSet(bindings->animationSet, allocator);
    allocator.Deallocate(bindings);
}
