#pragma once
#include <cstdint>

#include "Runtime/Camera/Lights/SharedLightData.h"
#include "Runtime/Core/Containers/IntrusiveList.h"
#include "Runtime/Objects/Behaviour/Behaviour.h"
#include "Runtime/Objects/PPtr.h"

// Stored references name the class they point at; lens-flare assets are not a class of this build,
// so a light's flare reference is kept and remapped but never resolves.
struct FlareClassName
{
    static const char* GetClassNameStatic() { return "Flare"; }
};

// The scene component that lights renderers: a spot, directional, point or area light. While it is
// enabled on an active game object it is in the light manager's list, from which every camera
// gathers its lights. Its render data lives in a SharedLightData that culling and render jobs hold
// while the light may change: every change goes to a copy when someone else still holds the data.
class Light : public Behaviour
{
    QUORL_DECLARE_OBJECT_CLASS(Light, Behaviour, 108)
    QUORL_DECLARE_TRANSFER()

public:
    static constexpr int kStoredVersion = 7;

    explicit Light(MemoryLabel label);
    ~Light() override;

    // The transform message handler, the old name of the bounce intensity and the animation binding.
    static void InitializeClass();
    static void CleanupClass();

    void CleanupBeforeDelete() override;
    void OnPostLoad(int mode) override;
    void CheckConsistency() override;
    void ResetToDefaults() override;

    // The current snapshot, read on the main thread.
    const SharedLightData& GetSharedData() const { return *m_Data; }
    // A reference for a job; the holder releases it.
    SharedLightData* AcquireSharedData() const;
    // The snapshot for holders that take their own reference (culling's active lights).
    SharedLightData* GetSharedDataPointer() const { return m_Data; }
    // The data to change, unshared first. Call RefreshDerived after changing settings.
    SharedLightData& GetWritableData();
    // Copies the shared data when another holder still has it.
    void MakeDataUnique();
    // Recomputes the derived values and refreshes the halo and the flare.
    void RefreshDerived();

    LightType GetType() const { return static_cast<LightType>(m_Data->type); }
    const ColorRGBAf& GetColor() const { return m_Data->color; }
    void SetColor(const ColorRGBAf& color);
    float GetIntensity() const { return m_Data->intensity; }
    // Negative values store 0, values above 8 store 8.
    void SetIntensity(float intensity);
    float GetBounceIntensity() const { return m_BounceIntensity; }

    // Adds, moves or removes the light's halo as its settings and state say.
    void UpdateHalo();
    // Lens-flare assets never resolve in this build: only frees a flare slot still held.
    void UpdateFlare();
    int32_t GetHaloHandle() const { return m_HaloHandle; }

    IntrusiveListNode<Light>& GetListNode() { return m_ListNode; }
    void OnTransformChanged();

protected:
    void AddToManager() override;
    void RemoveFromManager() override;

private:
    void SetTransformMatricesFromTransform();
    void ReleaseSharedData();

    IntrusiveListNode<Light> m_ListNode;
    SharedLightData* m_Data = nullptr;
    PPtr<FlareClassName> m_Flare;
    float m_BounceIntensity = 1.0f;
    int32_t m_HaloHandle = 0;
    int32_t m_FlareHandle = -1;
};
