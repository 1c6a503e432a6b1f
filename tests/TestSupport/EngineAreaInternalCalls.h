#pragma once
#include "Runtime/Graphics/ScreenBindings.h"
#include "Runtime/Meshes/MeshBindings.h"
#include "Runtime/Meshes/MeshFilterBindings.h"
#include "Runtime/Mono/InternalCallRegistration.h"
#include "Runtime/Network/Legacy/MasterServerBindings.h"
#include "Runtime/Network/Legacy/NetworkBindings.h"
#include "Runtime/Player/Bindings/ApplicationBindings.h"
#include "Runtime/Player/Bindings/InputBindings.h"
#include "Runtime/Player/Bindings/MotionInputBindings.h"
#include "Runtime/Player/Bindings/TouchScreenKeyboardBindings.h"
#include "Runtime/RenderLoops/CullingGroupBindings.h"
#include "Runtime/SceneManager/ResourcesBindings.h"
#include "Runtime/SceneManager/SceneManagerBindings.h"

// The internal calls of the engine areas that script tests reach without the player registering
// its modules: meshes, the screen, scenes and resources, culling groups, the legacy network, the
// application and input. Adds them once per process, before the scripting runtime starts.
inline void AddEngineAreaInternalCalls()
{
    static const bool added = [] {
        AddInternalCallModules({
            MeshBindings::GetInternalCalls(),
            MeshFilterBindings::GetInternalCalls(),
            ScreenBindings::GetInternalCalls(),
            SceneManagerBindings::GetInternalCalls(),
            ResourcesBindings::GetInternalCalls(),
            CullingGroupBindings::GetInternalCalls(),
            NetworkBindings::GetInternalCalls(),
            MasterServerBindings::GetInternalCalls(),
            ApplicationBindings::GetInternalCalls(),
            InputBindings::GetInternalCalls(),
            MotionInputBindings::GetInternalCalls(),
            TouchScreenKeyboardBindings::GetInternalCalls(),
        });
        return true;
    }();
    (void)added;
}
