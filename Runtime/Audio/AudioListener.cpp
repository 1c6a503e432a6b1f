#include "Runtime/Audio/AudioListener.h"

#include "Runtime/Audio/AudioManager.h"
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
    UpdateAttributes();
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
