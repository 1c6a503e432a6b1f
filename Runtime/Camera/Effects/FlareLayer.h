#pragma once
#include "Runtime/Objects/Behaviour/Behaviour.h"

class Camera;

// Put on a camera's game object: while enabled, the camera draws the lens flares of the scene's
// lights.
class FlareLayer : public Behaviour
{
    QUORL_DECLARE_OBJECT_CLASS(FlareLayer, Behaviour, 124)
    QUORL_DECLARE_TRANSFER()

public:
    explicit FlareLayer(MemoryLabel label) : Behaviour(label) {}

protected:
    void AddToManager() override;
    void RemoveFromManager() override;

private:
    Camera* FindCamera() const;
};
