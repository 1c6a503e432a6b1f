#pragma once
#include "Runtime/Core/Containers/IntrusiveList.h"

class Light;

// The lights that are enabled on active game objects, in the order in which they were last
// enabled. Every camera gathers its lights from this list when it culls.
class LightManager
{
public:
    static LightManager* Get();
    static void Create();
    static void Destroy();

    // Appends the light, taking it out of the list first when it is already in.
    void AddLight(Light& light);
    void RemoveLight(Light& light);

    const IntrusiveList<Light>& GetLights() const { return m_Lights; }

    // The brightest directional light that is not "not important" (a shadowed light counts 16
    // times); the first of equal scores wins. With `filtered`, only lights a camera seeing every
    // layer would gather. Null when there is none.
    Light* FindMainDirectionalLight(bool filtered) const;

private:
    IntrusiveList<Light> m_Lights;
};
