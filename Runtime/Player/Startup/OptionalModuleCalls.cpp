/*
 * Holds one table that ties each optional module to the prefixes of its internal calls and to
 * whether this build contains it. FindOptionalModuleOfCall searches it by call name, and
 * ExplainCallsOfLeftOutModules passes on the entries that are not built in. A new binding class of
 * an optional module needs its prefix here, or its calls are taken for ones that every build has.
 */
#include "Runtime/Player/Startup/OptionalModuleCalls.h"

#include <cstring>

#include "QuorlModules.h"
#include "Runtime/Mono/InternalCallRegistration.h"

const std::vector<OptionalModuleCalls>& GetOptionalModuleCalls()
{
    // Built on the first call and kept for the process, so the returned reference and the name
    // pointers stay valid.
    static const std::vector<OptionalModuleCalls> modules = {
        { "audio", QUORL_WITH_AUDIO, { "QuorlEngine.AudioClip::", "QuorlEngine.AudioSource::" } },
        { "physics", QUORL_WITH_PHYSICS,
          { "QuorlEngine.Physics::", "QuorlEngine.Rigidbody::", "QuorlEngine.Collider::", "QuorlEngine.CapsuleCollider::",
            "QuorlEngine.MeshCollider::" } },
        { "animation", QUORL_WITH_ANIMATION,
          { "QuorlEngine.Animation::", "QuorlEngine.AnimationState::", "QuorlEngine.Animator::", "QuorlEngine.Experimental.Director." } },
        { "GUI", QUORL_WITH_GUI,
          { "QuorlEngine.Event::", "QuorlEngine.GUI::", "QuorlEngine.GUIClip::", "QuorlEngine.GUILayoutUtility::", "QuorlEngine.GUISettings::",
            "QuorlEngine.GUIStyle::", "QuorlEngine.GUIStyleState::", "QuorlEngine.GUIText::", "QuorlEngine.GUIUtility::" } },
        { "particles", QUORL_WITH_PARTICLES, { "QuorlEngine.ParticleSystem::", "QuorlEngine.ParticleSystem/" } },
        // Realtime GI has no script bindings of its own.
        { "GI", QUORL_WITH_GI, {} },
        { "networking", QUORL_WITH_NETWORKING,
          { "QuorlEngine.BitStream::", "QuorlEngine.Caching::", "QuorlEngine.MasterServer::", "QuorlEngine.Network::",
            "QuorlEngine.NetworkMessageInfo::", "QuorlEngine.NetworkPlayer::", "QuorlEngine.NetworkView::", "QuorlEngine.NetworkViewID::",
            "QuorlEngine.Networking.", "QuorlEngine.WWW::" } },
    };
    return modules;
}

const char* FindOptionalModuleOfCall(const char* callName)
{
    // The prefix's ending sets its reach. "QuorlEngine.Animation::" does not match
    // "QuorlEngine.AnimationState::get_time", because ':' meets 'S', while
    // "QuorlEngine.Networking." covers a whole namespace. Modules that are in the build are found
    // too.
    for (const OptionalModuleCalls& module : GetOptionalModuleCalls())
        for (const char* prefix : module.callPrefixes)
            if (std::strncmp(callName, prefix, std::strlen(prefix)) == 0)
                return module.moduleName;
    return nullptr;
}

void ExplainCallsOfLeftOutModules()
{
    for (const OptionalModuleCalls& module : GetOptionalModuleCalls())
        if (!module.inThisBuild)
            ExplainLeftOutModuleCalls(module.moduleName, module.callPrefixes);
}
