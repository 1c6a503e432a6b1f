#pragma once
#include <cstdint>
#include <utility>

#include "Runtime/Animation/AnimationClipCurves.h"
#include "Runtime/Animation/AnimationEvent.h"
#include "Runtime/Animation/GenericBinding.h"
#include "Runtime/Animation/Motion.h"
#include "Runtime/Kinemo/ClipMuscleConstant.h"
#include "Runtime/Core/Containers/IntrusiveList.h"
#include "Runtime/Core/Math/AABB.h"
#include "Runtime/Serialize/Blob/ChainedAllocator.h"

class AnimationState;
class AnimationClip;
struct CompressedAnimationCurve;
using AnimationStateList = IntrusiveList<AnimationState>;
// Told after a clip loads or changes (clip, its states) and before it goes (null, its states).
using DidModifyClipCallback = void (*)(AnimationClip* clip, AnimationStateList& states);

// One animation, in two forms side by side: the curves the legacy Animation component plays and
// the muscle clip (a constant blob in the clip's own arena, with the bindings and object
// references its curves need) that the animator plays. Rotation curves stay uncompressed in
// memory; a compressed clip packs them on write and unpacks them on read.
class AnimationClip : public Motion
{
    QUORL_DECLARE_OBJECT_CLASS(AnimationClip, Motion, 74)
    QUORL_DECLARE_TRANSFER()

    static constexpr int16_t kVersion = 6;
    // The transfer option that leaves the compressed rotation curves of a compressed clip out.
    static constexpr uint32_t kTransferOmitCompressedCurves = 0x02000000;

    explicit AnimationClip(MemoryLabel label);
    ~AnimationClip() override;

    void CleanupBeforeDelete() override;
    void OnPostLoad(int mode) override;
    void SetName(const char* name) override;

    float GetMotionDuration() const override;
    float GetAverageAngularSpeed() const override;
    kinemo::math::float3 GetAverageSpeed() const override;
    float GetEffectiveSpeed() const override;
    bool HasHumanCurves() const override;
    bool IsLooping() const override;
    bool IsLegacy() const override { return m_Legacy; }
    // The one clip this motion plays: its own InstanceID.
    virtual dynamic_array<InstanceID> CollectAnimationClips() const;

    // The muscle clip when it is usable (present and of a non-zero stored size), else null.
    const kinemo::ClipMuscleConstant* GetMuscleClip() const
    {
        return m_MuscleClip != nullptr && m_MuscleClipSize != 0 ? m_MuscleClip : nullptr;
    }
    // (start, stop) in seconds over the curves and events, cached until the next post-load.
    std::pair<float, float> GetRange();
    float GetLength();

    static void SetDidModifyClipCallback(DidModifyClipCallback callback);

    float GetSampleRate() const { return m_SampleRate; }
    void SetSampleRate(float rate) { m_SampleRate = rate; }
    bool IsCompressed() const { return m_Compressed; }
    void SetCompressed(bool compressed) { m_Compressed = compressed; }
    int32_t GetWrapMode() const { return m_WrapMode; }
    void SetLegacy(bool legacy) { m_Legacy = legacy; }
    uint32_t GetMuscleClipSize() const { return m_MuscleClipSize; }
    kinemo::ClipMuscleConstant* GetMuscleClipRecord() const { return m_MuscleClip; }
    const kinemo::memory::ChainedAllocator& GetAllocator() const { return m_Allocator; }
    AnimationStateList& GetLegacyStates() { return m_LegacyStates; }

    dynamic_array<QuaternionCurve>& GetRotationCurves() { return m_RotationCurves; }
    dynamic_array<Vector3Curve>& GetEulerCurves() { return m_EulerCurves; }
    dynamic_array<Vector3Curve>& GetPositionCurves() { return m_PositionCurves; }
    dynamic_array<Vector3Curve>& GetScaleCurves() { return m_ScaleCurves; }
    dynamic_array<FloatCurve>& GetFloatCurves() { return m_FloatCurves; }
    dynamic_array<PPtrCurve>& GetPPtrCurves() { return m_PPtrCurves; }
    dynamic_array<AnimationEvent>& GetEvents() { return m_Events; }
    const AABB& GetBounds() const { return m_Bounds; }

    // The bindings of the muscle clip's curves and the objects its object-reference curves use.
    dynamic_array<GenericBinding>& GetGenericBindings() { return m_ClipBindingConstant.genericBindings; }
    dynamic_array<PPtr<Object>>& GetPPtrCurveMapping() { return m_ClipBindingConstant.pptrCurveMapping; }

private:
    template<class TransferVisitor>
    void TransferRotationCurves(TransferVisitor& transfer);
    template<class TransferVisitor>
    void TransferMuscleClip(TransferVisitor& transfer);
    template<class TransferVisitor>
    void ConvertStoredVersion(TransferVisitor& transfer);
    void CompressRotationCurves(dynamic_array<CompressedAnimationCurve>& compressed) const;
    void DecompressRotationCurves(const dynamic_array<CompressedAnimationCurve>& compressed);
    // Older data without bindings: the muscle clip's value bindings become generic bindings.
    void DeriveBindingsFromMuscleClip();
    void RenameRootMotionCurves();
    // Drops the muscle clip and every block of the arena.
    void ReleaseMuscleClip();

    kinemo::memory::ChainedAllocator m_Allocator;
    AnimationStateList m_LegacyStates;
    float m_SampleRate = 60.0f;
    bool m_Compressed = false;
    bool m_UseHighQualityCurve = true;
    int32_t m_WrapMode = 0;
    dynamic_array<QuaternionCurve> m_RotationCurves = dynamic_array<QuaternionCurve>(kMemAnimation);
    dynamic_array<Vector3Curve> m_EulerCurves = dynamic_array<Vector3Curve>(kMemAnimation);
    dynamic_array<Vector3Curve> m_PositionCurves = dynamic_array<Vector3Curve>(kMemAnimation);
    dynamic_array<Vector3Curve> m_ScaleCurves = dynamic_array<Vector3Curve>(kMemAnimation);
    dynamic_array<FloatCurve> m_FloatCurves = dynamic_array<FloatCurve>(kMemAnimation);
    dynamic_array<PPtrCurve> m_PPtrCurves = dynamic_array<PPtrCurve>(kMemAnimation);
    dynamic_array<AnimationEvent> m_Events = dynamic_array<AnimationEvent>(kMemAnimation);
    bool m_Legacy = false;
    kinemo::ClipMuscleConstant* m_MuscleClip = nullptr;
    uint32_t m_MuscleClipSize = 0;
    AnimationClipBindingConstant m_ClipBindingConstant;
    std::pair<float, float> m_CachedRange{0.0f, 0.0f};
    AABB m_Bounds;
};
