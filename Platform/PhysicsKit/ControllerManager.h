#pragma once

namespace PhysicsKit
{
class Scene;

// The character-controller extension's manager of one scene. It holds the controllers made in
// that scene; released before its scene.
class ControllerManager
{
public:
    explicit ControllerManager(Scene& scene) : m_Scene(scene) {}
    Scene& getScene() const { return m_Scene; }
    void release();

private:
    Scene& m_Scene;
};

ControllerManager* CreateControllerManager(Scene& scene);
}
