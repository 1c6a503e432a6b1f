#pragma once
#include "ScriptingAPI/ComponentClasses.h"
#include "ScriptingAPI/ScriptValueTypes.h"

// This project's own script image: the behaviours its scenes name with
// {"m_ClassName": ..., "m_Namespace": "Project", "m_AssemblyName": "ProjectScripts.dll"}.
constexpr const char* kProjectScriptsImage = "ProjectScripts.dll";

namespace Project
{
// Turns its object about its axis, `speed` degrees a second; both come from the scene.
struct Turner : QuorlEngine::MonoBehaviour
{
    float speed;
    QuorlEngine::Vector3 axis;

    void Start();
    void Update();
};
}
