/*
 * Reads and writes the stored form of a clip through one set of templates, so the order of calls
 * in TransferFields is the order of the stored fields. The flags come before the rotation curves,
 * which branch on m_Compressed, and the muscle clip comes before the bindings, which older data
 * derives from it. Readers also convert older versions, once the float curves are in and before
 * the muscle clip is read. A failed arena allocation costs the clip its muscle clip, but the
 * fields after it are still transferred.
 */
#include <cstdint>

#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Kinemo/GenericBindingNames.h"
#include "Runtime/Kinemo/GraphPlugNames.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Strings/FormatToLabelledString.h"
#include "Runtime/Meshes/CompressedAnimationCurve.h"
#include "Runtime/Objects/ClassIDs.h"
#include "Runtime/Serialize/Blob/BlobRoot.h"
#include "Runtime/Serialize/Transfer/TransferSlots.h"

namespace
{
constexpr TransferMetaFlags kCurveArrayFlags = kTransferHideInEditor;
constexpr TransferMetaFlags kClipFlagFlags = 16;
constexpr TransferMetaFlags kVectorNodeFlags = 0x200000;
// Leaves room for rounding: a first key at -0.000001 passes, one at -0.01 is reported.
constexpr float kNegativeKeyTime = -1e-5f;

// The stored bounds: centre and extent as vector nodes.
struct StoredBounds
{
    // A reference, so a reader fills the clip's own bounds through this short-lived wrapper.
    AABB& bounds;

    static const char* GetTypeString() { return "AABB"; }
    template<class TransferVisitor>
    void TransferFields(TransferVisitor& transfer)
    {
        transfer.Transfer(bounds.m_Center, "m_Center", kVectorNodeFlags);
        transfer.Transfer(bounds.m_Extent, "m_Extent", kVectorNodeFlags);
    }
};

// The root-motion names that older clips used for what is now the root.
const char* const kFormerRootNames[][2] = {
    {"MotionT.x", "RootT.x"}, {"MotionT.y", "RootT.y"}, {"MotionT.z", "RootT.z"}, {"MotionQ.x", "RootQ.x"},
    {"MotionQ.y", "RootQ.y"}, {"MotionQ.z", "RootQ.z"}, {"MotionQ.w", "RootQ.w"},
};
}

template<class TransferVisitor>
void AnimationClip::TransferFields(TransferVisitor& transfer)
{
    Super::TransferFields(transfer);
    transfer.SetVersion(kVersion);
    transfer.Transfer(m_Legacy, "m_Legacy");
    transfer.Transfer(m_Compressed, "m_Compressed", kClipFlagFlags);
    transfer.Transfer(m_UseHighQualityCurve, "m_UseHighQualityCurve", kClipFlagFlags);
    transfer.Align();
    TransferRotationCurves(transfer);
    transfer.Transfer(m_EulerCurves, "m_EulerCurves", kCurveArrayFlags);
    transfer.Transfer(m_PositionCurves, "m_PositionCurves", kCurveArrayFlags);
    transfer.Transfer(m_ScaleCurves, "m_ScaleCurves", kCurveArrayFlags);
    transfer.Transfer(m_FloatCurves, "m_FloatCurves", kCurveArrayFlags);
    transfer.Transfer(m_PPtrCurves, "m_PPtrCurves", kCurveArrayFlags);
    transfer.Transfer(m_SampleRate, "m_SampleRate");
    transfer.Transfer(m_WrapMode, "m_WrapMode");
    StoredBounds bounds{m_Bounds};
    transfer.Transfer(bounds, "m_Bounds");
    if constexpr (kTransferReads<TransferVisitor>)
        ConvertStoredVersion(transfer);
    transfer.Transfer(m_MuscleClipSize, "m_MuscleClipSize");
    TransferMuscleClip(transfer);
    transfer.Transfer(m_ClipBindingConstant, "m_ClipBindingConstant");
    // Only a reader of an older layout can miss the bindings; converting when they were stored
    // would list every binding twice.
    if (!LastFieldWasRead(transfer))
        DeriveBindingsFromMuscleClip();
    transfer.Transfer(m_Events, "m_Events", kCurveArrayFlags);
}

template<class TransferVisitor>
void AnimationClip::TransferRotationCurves(TransferVisitor& transfer)
{
    // A compressed clip transfers this empty array under the name of the rotation curves, so the
    // field is there in both forms and a reader leaves m_RotationCurves untouched at that step.
    dynamic_array<QuaternionCurve> noRotationCurves(kMemTempAlloc);
    dynamic_array<CompressedAnimationCurve> compressed(kMemTempAlloc);
    if constexpr (kTransferWrites<TransferVisitor>)
        if (m_Compressed)
            CompressRotationCurves(compressed);
    transfer.Transfer(m_Compressed ? noRotationCurves : m_RotationCurves, "m_RotationCurves", kCurveArrayFlags);
    if (m_Compressed && transfer.HasOption(kTransferOmitCompressedCurves))
    {
        // No packed curves follow in this case, so curves the clip held before must not remain.
        if constexpr (kTransferReads<TransferVisitor>)
            m_RotationCurves.clear();
        return;
    }
    transfer.Transfer(compressed, "m_CompressedRotationCurves", kCurveArrayFlags);
    // An uncompressed clip got its curves above and ignores the packed array. If the field was
    // absent, the existing curves stay.
    if constexpr (kTransferReads<TransferVisitor>)
        if (m_Compressed && LastFieldWasRead(transfer))
            DecompressRotationCurves(compressed);
}

template<class TransferVisitor>
void AnimationClip::ConvertStoredVersion(TransferVisitor& transfer)
{
    // HasHumanCurves looks at the float curves just read; while the clip has no muscle clip yet,
    // they alone decide. A clip with human curves keeps its Motion names.
    if (transfer.IsVersionAtMost(4) && !HasHumanCurves())
        RenameRootMotionCurves();
    if (transfer.IsVersionAtMost(5))
    {
        // Before the flag, clips said which system they were made for; 1 meant the legacy one.
        constexpr int32_t kLegacyAnimationType = 1;
        // The default counts when the field is absent: the clip is then legacy. A stored 1 gives
        // true and a stored 2 false, replacing what was read into m_Legacy earlier.
        int32_t animationType = kLegacyAnimationType;
        transfer.Transfer(animationType, "m_AnimationType");
        m_Legacy = animationType == kLegacyAnimationType;
    }
}

template<class TransferVisitor>
void AnimationClip::TransferMuscleClip(TransferVisitor& transfer)
{
    TransferBlobRoot(transfer, m_Allocator, m_MuscleClip, m_MuscleClipSize, "m_MuscleClip");
    // A blob that ran out of memory may be incomplete, so the whole arena goes. The pointer
    // becomes null, which makes DeriveBindingsFromMuscleClip return at once. The failure mark is
    // cleared so that it does not count against the next use of the arena.
    if (m_Allocator.HasFailed())
    {
        m_Allocator.ClearFailure();
        ErrorStringObject(FormatToLabelledString("AnimationClip '%s' could not get the memory for its muscle clip and is left without one", GetName()),
                          GetInstanceID());
        ReleaseMuscleClip();
    }
}

void AnimationClip::CompressRotationCurves(dynamic_array<CompressedAnimationCurve>& compressed) const
{
    compressed.resize_initialized(m_RotationCurves.size(), CompressedAnimationCurve());
    bool negativeTimeReported = false;
    for (size_t i = 0; i < m_RotationCurves.size(); ++i)
    {
        const QuaternionCurve& rotation = m_RotationCurves[i];
        // Checking the first key is enough when keys run in time order, and one report serves the
        // whole clip. The curve is packed all the same.
        if (!negativeTimeReported && rotation.curve.GetKeyCount() > 0 && rotation.curve.GetKey(0).time < kNegativeKeyTime)
        {
            negativeTimeReported = true;
            QUORL_LOG_AT(FormatToLabelledString("Animation Clip %s contains negative time keys. This may cause your animation to look wrong, as negative time keys are not supported in compressed animation clips!", GetName()),
                         kLogModeLog, GetInstanceID());
        }
        compressed[i].CompressQuaternionCurve(rotation.curve, rotation.path.c_str());
    }
}

void AnimationClip::DecompressRotationCurves(const dynamic_array<CompressedAnimationCurve>& compressed)
{
    m_RotationCurves.resize_initialized(compressed.size(), QuaternionCurve());
    bool countsAgree = true;
    for (size_t i = 0; i < compressed.size(); ++i)
    {
        // Once a curve disagrees the flag stays false and later curves are not checked, but each
        // one is still unpacked. One warning then covers the clip.
        countsAgree = countsAgree && compressed[i].HasConsistentCounts();
        compressed[i].DecompressQuaternionCurve(m_RotationCurves[i].curve, m_RotationCurves[i].path);
    }
    if (!countsAgree)
        WarningStringObject(FormatToLabelledString("AnimationClip '%s' has compressed rotation curves whose key, value and slope counts disagree; keys without stored data are zero", GetName()),
                            GetInstanceID());
}

void AnimationClip::RenameRootMotionCurves()
{
    for (FloatCurve& curve : m_FloatCurves)
    {
        if (curve.classID != kClassIDAnimator)
            continue;
        // No new name appears among the former ones, so the search can stop at the first match.
        for (const auto& names : kFormerRootNames)
            if (curve.attribute.view() == names[0])
            {
                curve.attribute = names[1];
                break;
            }
    }
}

void AnimationClip::DeriveBindingsFromMuscleClip()
{
    if (m_MuscleClip == nullptr || m_MuscleClip->m_Clip.IsNull() || m_MuscleClip->m_Clip->m_Binding.IsNull())
        return;
    const uint32_t positionX = kinemo::PlugValueId(kinemo::kPlugPositionX);
    const uint32_t quaternionX = kinemo::PlugValueId(kinemo::kPlugQuaternionX);
    const uint32_t scaleX = kinemo::PlugValueId(kinemo::kPlugScaleX);
    constexpr uint32_t kPositionAttribute = 1, kRotationAttribute = 2, kScaleAttribute = 3;
    const kinemo::ValueArrayConstant& values = *m_MuscleClip->m_Clip->m_Binding;
    // The array holds one entry per float while a binding covers a whole vector, so the step is 3
    // for position and scale, 4 for rotation and 1 otherwise. Position at 0, rotation at 3, scale
    // at 7 and a single float at 10 make 4 bindings from 11 values. Only the first entry of a
    // group is looked at, so its components must lie next to each other, x first.
    for (uint32_t i = 0; i < values.m_Count;)
    {
        const kinemo::ValueConstant& value = values.m_ValueArray[i];
        GenericBinding binding;
        binding.path = value.m_ID;
        binding.classID = kClassIDTransform;
        if (value.m_TypeID == positionX)
            binding.attribute = kPositionAttribute, i += 3;
        else if (value.m_TypeID == quaternionX)
            binding.attribute = kRotationAttribute, i += 4;
        else if (value.m_TypeID == scaleX)
            binding.attribute = kScaleAttribute, i += 3;
        else
        {
            // For transform values m_ID is the path; for the rest it is the attribute, so it moves
            // there and the path becomes 0.
            binding.path = 0;
            binding.attribute = value.m_ID;
            binding.classID = kClassIDAnimator;
            i += 1;
        }
        m_ClipBindingConstant.genericBindings.push_back(binding);
    }
}

QUORL_IMPLEMENT_TRANSFER(AnimationClip)
