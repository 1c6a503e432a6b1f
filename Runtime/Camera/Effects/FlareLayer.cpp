/*
 * Ties a camera's entry in the flare manager to the enabled state of this component. Both
 * directions look up the camera on the same game object and do nothing when there is none.
 */
#include "Runtime/Camera/Effects/FlareLayer.h"

#include "Runtime/Camera/Cameras/Camera.h"
#include "Runtime/Camera/Effects/FlareManager.h"
#include "Runtime/Objects/GameObject.h"
#include "Runtime/Serialize/Transfer/TransferSlots.h"

QUORL_IMPLEMENT_OBJECT_CLASS(FlareLayer)

Camera* FlareLayer::FindCamera() const
{
    const GameObject* owner = GetGameObjectPtr();
    return owner != nullptr ? static_cast<Camera*>(owner->FindComponentDerivedFrom(Camera::kClassID)) : nullptr;
}

void FlareLayer::AddToManager()
{
    if (const Camera* camera = FindCamera())
        FlareManager::Get().AddCamera(*camera);
}

void FlareLayer::RemoveFromManager()
{
    // Adding may create the manager, but removing must not: after shutdown there is nothing left
    // to remove the camera from.
    FlareManager* flares = FlareManager::GetIfExists();
    if (const Camera* camera = FindCamera(); camera != nullptr && flares != nullptr)
        flares->RemoveCamera(*camera);
}

template<class TransferVisitor>
void FlareLayer::TransferFields(TransferVisitor& transfer)
{
    Super::TransferFields(transfer);
}

QUORL_IMPLEMENT_TRANSFER(FlareLayer)
