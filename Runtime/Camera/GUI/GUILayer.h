#pragma once
#include "Runtime/Core/Math/Vector3f.h"
#include "Runtime/Objects/Behaviour/Behaviour.h"

class Camera;
class GUIElement;

// Put on a camera's game object: the camera draws the GUI elements of its culling mask over its
// image, and scripts ask the layer which element lies under a screen point.
class GUILayer : public Behaviour
{
    QUORL_DECLARE_OBJECT_CLASS(GUILayer, Behaviour, 92)
    QUORL_DECLARE_TRANSFER()

public:
    explicit GUILayer(MemoryLabel label) : Behaviour(label) {}

    // Elements in ascending local z, with sRGB writes off.
    void Render(Camera& camera);
    // The element under the point (screen pixels) with the largest local z; elements on the
    // ignore-raycast layer are never hit. Null outside the camera's viewport.
    GUIElement* HitTest(const Vector3f& screenPosition) const;

protected:
    // The camera finds its layer on its game object; the layer registers nowhere.
    void AddToManager() override {}
    void RemoveFromManager() override {}

private:
    Camera* FindCamera() const;
};
