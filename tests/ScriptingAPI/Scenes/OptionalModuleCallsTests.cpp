#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Runtime/AssetBundles/AssetBundleBindings.h"
#include "Runtime/Animator/AnimationComponentBindings.h"
#include "Runtime/Animator/AnimatorBindings.h"
#include "Runtime/Animator/Director/PlayableBindings.h"
#include "Runtime/Audio/AudioBindings.h"
#include "Runtime/Camera/Cameras/CameraBindings.h"
#include "Runtime/Camera/GUI/GUIBindings.h"
#include "Runtime/Graphics/ScreenBindings.h"
#include "Runtime/IMGUI/IMGUIBindings.h"
#include "Runtime/Meshes/RendererBindings.h"
#include "Runtime/Mono/InternalCallRegistration.h"
#include "Runtime/Network/Legacy/MasterServerBindings.h"
#include "Runtime/Network/Legacy/NetworkBindings.h"
#include "Runtime/Network/WebRequest/WebRequestBindings.h"
#include "Runtime/Particles/ParticleSystemBindings.h"
#include "Runtime/Physics/PhysicsBindings.h"
#include "Runtime/Player/Bindings/ApplicationBindings.h"
#include "Runtime/Player/Startup/OptionalModuleCalls.h"
#include "Runtime/SceneManager/SceneManagerBindings.h"

// A build that leaves an optional module out names the module when a script calls into it, by
// the module's table of managed classes: every binding the module registers must fall under its
// own entry (else that call fails without the reason), and none of the bindings every build has
// may fall under a module's (a neighbouring class with a shared name start, "GUIText" and "GUI").
namespace
{
struct ModuleBindings
{
    const char* module;   // null: bindings every build has
    std::vector<InternalCallModule> lists;
};

std::string ModuleOrEveryBuild(const char* module) { return module != nullptr ? module : "(every build)"; }

TEST(OptionalModuleCalls, EveryBindingFallsUnderTheEntryOfTheModuleThatRegistersIt)
{
    const ModuleBindings bindings[] = {
        { "audio", { GetAudioInternalCalls() } },
        { "physics", { GetPhysicsInternalCalls() } },
        { "animation",
          { PlayableBindings::GetInternalCalls(), AnimatorBindings::GetInternalCalls(), AnimationComponentBindings::GetInternalCalls() } },
        { "GUI", { GetIMGUIInternalCalls() } },
        { "particles", { GetParticleSystemInternalCalls() } },
        { "networking",
          { WebRequestBindings::GetInternalCalls(), NetworkBindings::GetInternalCalls(), MasterServerBindings::GetInternalCalls() } },
        { nullptr,
          { GetCoreInternalCalls(), CameraBindings::GetInternalCalls(), GUIBindings::GetInternalCalls(), ScreenBindings::GetInternalCalls(),
            GetRendererInternalCalls(), SceneManagerBindings::GetInternalCalls(), AssetBundleBindings::GetInternalCalls(),
            ApplicationBindings::GetInternalCalls() } },
    };
    for (const ModuleBindings& module : bindings)
        for (const InternalCallModule& list : module.lists)
        {
            ASSERT_GT(list.count, 0u) << list.moduleName;
            for (size_t i = 0; i < list.count; ++i)
                EXPECT_EQ(ModuleOrEveryBuild(FindOptionalModuleOfCall(list.calls[i].name)), ModuleOrEveryBuild(module.module))
                    << list.calls[i].name;
        }
}
}
