#include "Runtime/Audio/AudioListener.h"

#include "Platform/AudioKit/AudioKit.h"
#include "Runtime/Audio/AudioCustomFilter.h"
#include "Runtime/Audio/AudioKitResultCheck.h"
#include "Runtime/Audio/AudioManager.h"
#include "Runtime/Audio/GameObjectAudioFilters.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Objects/GameObject.h"
#include "Runtime/Objects/Time/TimeManager.h"
#include "Runtime/Objects/Transform/Transform.h"
#include "Runtime/Serialize/Transfer/TransferSlots.h"

QUORL_IMPLEMENT_OBJECT_CLASS(AudioListener)

namespace
{
constexpr float kMinDirectionLength = 0.00001f;

AudioKit::Vector ToKitVector(const Vector3f& v)
{
    return {v.x, v.y, v.z};
}

Vector3f NormalizedOrZero(const Vector3f& v)
{
    const float length = Magnitude(v);
    return length > kMinDirectionLength ? v / length : Vector3f(0.0f, 0.0f, 0.0f);
}
}

AudioListener::AudioListener(MemoryLabel label)
    : AudioBehaviour(label)
    , m_LastPosition(0.0f, 0.0f, 0.0f)
    , m_WorldToLocal(Matrix4x4f::Identity())
    , m_Node(this)
{
}

template<class TransferVisitor>
void AudioListener::TransferFields(TransferVisitor& transfer)
{
    Super::TransferFields(transfer);
}

QUORL_IMPLEMENT_TRANSFER(AudioListener)

void AudioListener::AddToManager()
{
    AudioManager* manager = GetAudioManagerPtr();
    if (manager == nullptr)
        return;
    if (const Transform* transform = static_cast<const Transform*>(GetGameObject().FindTransformComponent()))
        m_LastPosition = transform->GetWorldPosition();
    manager->AddListener(m_Node);
    AttachFilters();
    UpdateAttributes();
}

void AudioListener::AttachFilters()
{
    const AudioManager* manager = GetAudioManagerPtr();
    AudioKit::ChannelGroup* group = manager != nullptr ? manager->GetChannelGroup_FX_IgnoreVolume() : nullptr;
    if (group == nullptr)
        return;
    GameObjectAudioFilters::ForEachDSP(GetGameObjectPtr(), [this, group](AudioKit::DSP& dsp) {
        // Only script filters carry a record; built-in filter DSPs have no user data.
        void* userData = nullptr;
        dsp.getUserData(&userData);
        if (AudioCustomFilter* scriptFilter = static_cast<AudioCustomFilter*>(userData))
        {
            if (scriptFilter->GetPlayingSource() != nullptr)
            {
                WarningStringObject("GameObject has both an AudioSource and an AudioListener attached. While built-in filters like lowpass are instantiated separately, the custom script DSP filter components may only be used by either the AudioSource or AudioListener at a time. In this case it was attached to the AudioListener first, so it remains connected to this.", GetInstanceID());
                return;
            }
            scriptFilter->SetListener(this);
        }
        AUDIO_KIT_CHECK(dsp.remove());
        AUDIO_KIT_CHECK(group->addDSP(&dsp, 0));
    });
}

void AudioListener::ReleaseFilters()
{
    const GameObject* gameObject = GetGameObjectPtr();
    for (int i = 0; gameObject != nullptr && i < gameObject->GetComponentCount(); ++i)
        GameObjectAudioFilters::ReleaseDSP(gameObject->GetComponentAtIndex(i));
}

void AudioListener::RemoveFromManager()
{
    m_Node.RemoveFromList();
}

void AudioListener::Update()
{
    UpdateIn(AudioManager::kAudioUpdateFrame);
}

void AudioListener::FixedUpdate()
{
    UpdateIn(AudioManager::kAudioUpdateFixedStep);
}

// The mode is decided once: under a rigid body the listener moves in fixed steps.
void AudioListener::UpdateIn(int mode)
{
    if (m_UpdateMode == 0)
        m_UpdateMode = AudioManager::GetAudioUpdateMode(GetGameObject());
    if (m_UpdateMode == mode)
        UpdateAttributes();
}

void AudioListener::UpdateAttributes()
{
    AudioManager* manager = GetAudioManagerPtr();
    const Transform* transform = static_cast<const Transform*>(GetGameObject().FindTransformComponent());
    if (manager == nullptr || transform == nullptr)
        return;
    const Vector3f position = transform->GetWorldPosition();
    m_WorldToLocal = transform->GetWorldToLocalMatrix();
    const TimeManager* time = TimeManager::Get();
    const float inverseDeltaTime = time != nullptr ? time->GetInvDeltaTime() : 0.0f;
    const Vector3f velocity = (position - m_LastPosition) * inverseDeltaTime;
    const Vector3f forward = NormalizedOrZero(transform->TransformDirection(Vector3f(0.0f, 0.0f, 1.0f)));
    const Vector3f up = NormalizedOrZero(transform->TransformDirection(Vector3f(0.0f, 1.0f, 0.0f)));
    manager->SetListenerAttributes(ToKitVector(position), ToKitVector(velocity), ToKitVector(forward), ToKitVector(up));
    m_LastPosition = position;
}
