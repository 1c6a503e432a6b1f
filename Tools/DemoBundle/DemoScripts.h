#pragma once
#include "Platform/Vaxo/VaxoTypeTraits.h"
#include "ScriptingAPI/ComponentClasses.h"
#include "ScriptingAPI/PhysicsClasses.h"
#include "ScriptingAPI/ScriptValueTypes.h"

// The demo bundle's script image, compiled into the player and the data builder: script
// components whose serialized fields level0 describes by name.
constexpr const char* kDemoScriptsImage = "DemoScripts.dll";

namespace Demo
{
// Turns its object about an axis, `speed` degrees a second; its fields come from the scene.
struct Spinner : QuorlEngine::MonoBehaviour
{
    float speed;
    QuorlEngine::Vector3 axis;
    VString* label;
    VArrayOf<QuorlEngine::Vector3>* waypoints;

    // Faces the first waypoint and logs where it stands.
    void Start();
    void Update();
};

// Asks the physics scene, when it starts, which colliders overlap a sphere at each probe point
// and logs the counts.
struct OverlapProbe : QuorlEngine::MonoBehaviour
{
    VArrayOf<QuorlEngine::Vector3>* probes;
    float radius;

    void Start();
};

// Signs the player in to Game Center when it starts and reports the first achievement, as the
// game does from its title screen; logs both results.
struct GameCenterSignIn : QuorlEngine::MonoBehaviour
{
    VString* achievementID;

    void Start();
};
}

void RegisterDemoScripts();
