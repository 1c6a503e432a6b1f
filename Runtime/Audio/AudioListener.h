#pragma once
#include "Runtime/Audio/AudioBehaviour.h"
#include "Runtime/Core/Containers/IntrusiveList.h"
#include "Runtime/Core/Math/Matrix4x4f.h"
#include "Runtime/Core/Math/Vector3f.h"

// The ear of the scene: hands its position, velocity and orientation to the kit as listener 0.
// Distances are measured to the current listener, the one enabled last.
class AudioListener : public AudioBehaviour
{
    QUORL_DECLARE_OBJECT_CLASS(AudioListener, AudioBehaviour, 81)
    QUORL_DECLARE_TRANSFER()

public:
    explicit AudioListener(MemoryLabel label);

    void Update() override;
    void FixedUpdate() override;

    const Vector3f& GetLastPosition() const { return m_LastPosition; }
    const Matrix4x4f& GetWorldToLocalMatrix() const { return m_WorldToLocal; }
    IntrusiveListNode<AudioListener>& GetListenerNode() { return m_Node; }
    // The game object's filters go after the mix, on the manager's "FX_IgnoreVol" group; a script
    // filter that a source already plays stays with the source.
    void AttachFilters();
    // On the sound system's shutdown: the filters' DSPs go with it.
    void ReleaseFilters();

protected:
    void AddToManager() override;
    void RemoveFromManager() override;

private:
    void UpdateIn(int mode);
    void UpdateAttributes();

    Vector3f m_LastPosition;
    int32_t m_UpdateMode = 0; // 0 until decided, then AudioManager::AudioUpdateMode
    Matrix4x4f m_WorldToLocal;
    IntrusiveListNode<AudioListener> m_Node;
};
