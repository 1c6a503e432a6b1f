/*
 * Converts humanoid and skeleton bone records between managed and native forms and registers the
 * record types for scripts. Only the names need converting: going native copies them to the C
 * heap, coming back makes new managed strings, and the other fields are assigned as they are.
 * CleanupNative frees the names, once for each record filled by MarshalToNative.
 */
#include "ScriptingAPI/HumanoidRecords.h"

#include <cstdlib>

#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "ScriptingAPI/BoxedValueMethod.h"

namespace QuorlEngine
{
// Three vectors of 12 bytes, a float and a 32-bit integer: 36 + 4 + 4 = 44, with no padding. The
// native bone record embeds this same struct, so a change here changes both forms.
static_assert(sizeof(HumanLimit) == 44);

namespace
{
char* NameToNative(const VString* name)
{
    return name != nullptr ? Vaxo::StringToUtf8Heap(name) : nullptr;
}

VString* NameFromNative(const char* text)
{
    return text != nullptr ? Vaxo::NewStringUtf8(text) : nullptr;
}

// Clears the caller's pointer after freeing, so cleaning the same record twice is harmless.
void FreeNativeName(char*& text)
{
    std::free(text);
    text = nullptr;
}
}

// Replaces both name pointers without freeing the old ones, so clean up a record before filling it
// again.
void MarshalToNative(const HumanBone& bone, HumanBoneNative& native)
{
    native.boneName = NameToNative(bone.m_BoneName);
    native.humanName = NameToNative(bone.m_HumanName);
    native.limit = bone.limit;
}

// The managed names are separate copies, so the native record still owns its texts and needs its
// cleanup afterwards.
void MarshalFromNative(const HumanBoneNative& native, HumanBone& bone)
{
    bone.m_BoneName = NameFromNative(native.boneName);
    bone.m_HumanName = NameFromNative(native.humanName);
    bone.limit = native.limit;
}

void CleanupNative(HumanBoneNative& native)
{
    FreeNativeName(native.boneName);
    FreeNativeName(native.humanName);
}

void MarshalToNative(const SkeletonBone& bone, SkeletonBoneNative& native)
{
    native.name = NameToNative(bone.name);
    native.position = bone.position;
    native.rotation = bone.rotation;
    native.scale = bone.scale;
    native.transformModified = bone.transformModified;
}

void MarshalFromNative(const SkeletonBoneNative& native, SkeletonBone& bone)
{
    bone.name = NameFromNative(native.name);
    bone.position = native.position;
    bone.rotation = native.rotation;
    bone.scale = native.scale;
    bone.transformModified = native.transformModified;
}

// The name is the record's only pointer; the pose values need no release.
void CleanupNative(SkeletonBoneNative& native)
{
    FreeNativeName(native.name);
}

void RegisterHumanoidRecords(const char* image)
{
    // HoldsNoReferences is true because the fields are only floats and an integer. It would have
    // to go if a managed reference were added; the two bone records hold strings and do not carry
    // it.
    Vaxo::ValueType<HumanLimit>(image, "QuorlEngine", "HumanLimit")
        .Field<&HumanLimit::m_Min>("m_Min", kVFieldAttrPrivate)
        .Field<&HumanLimit::m_Max>("m_Max", kVFieldAttrPrivate)
        .Field<&HumanLimit::m_Center>("m_Center", kVFieldAttrPrivate)
        .Field<&HumanLimit::m_AxisLength>("m_AxisLength", kVFieldAttrPrivate)
        .Field<&HumanLimit::m_UseDefaultValues>("m_UseDefaultValues", kVFieldAttrPrivate)
        .HoldsNoReferences();
    // The name fields are registered as private and reached through the accessors, while limit is
    // registered without that attribute.
    Vaxo::ValueType<HumanBone>(image, "QuorlEngine", "HumanBone")
        .Field<&HumanBone::m_BoneName>("m_BoneName", kVFieldAttrPrivate)
        .Field<&HumanBone::m_HumanName>("m_HumanName", kVFieldAttrPrivate)
        .Field<&HumanBone::limit>("limit")
        .Method<kBoxed<&HumanBone::get_boneName>>("get_boneName")
        .Method<kBoxed<&HumanBone::set_boneName>>("set_boneName")
        .Method<kBoxed<&HumanBone::get_humanName>>("get_humanName")
        .Method<kBoxed<&HumanBone::set_humanName>>("set_humanName");
    // This record has no accessors: scripts use its fields directly, so the names given here are
    // what they depend on.
    Vaxo::ValueType<SkeletonBone>(image, "QuorlEngine", "SkeletonBone")
        .Field<&SkeletonBone::name>("name")
        .Field<&SkeletonBone::position>("position")
        .Field<&SkeletonBone::rotation>("rotation")
        .Field<&SkeletonBone::scale>("scale")
        .Field<&SkeletonBone::transformModified>("transformModified");
}
}
