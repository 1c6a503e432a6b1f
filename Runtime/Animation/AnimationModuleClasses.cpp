/*
 * Keeps a single table of managed classes, looked up by name and owned by one static pointer.
 * GetAnimationModuleClasses registers the build and clear functions with the script class caches,
 * builds the table if there is none, and returns a reference to it. A build or clear frees the
 * table that earlier references point to, so callers must fetch it again afterwards instead of
 * holding on to it.
 */
#include "Runtime/Animation/AnimationModuleClasses.h"

#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Mono/ScriptingLookup.h"
#include "Runtime/Mono/ScriptingManager.h"

namespace
{
constexpr const char* kAnimationModuleAssembly = "QuorlEngine.dll";
constexpr const char* kAnimationModuleNamespace = "QuorlEngine";
constexpr const char* kAnimationModuleDirectorNamespace = "QuorlEngine.Experimental.Director";

AnimationModuleClasses* s_AnimationModuleClasses = nullptr;

ManagedClassPtr FindAnimationModuleClass(const char* nameSpace, const char* name, bool reportAbsence)
{
    return reportAbsence ? FindManagedClassOrReport(kAnimationModuleAssembly, nameSpace, name)
                         : FindManagedClassByPath(kAnimationModuleAssembly, nameSpace, name);
}
}

void BuildAnimationModuleClasses()
{
    // The static pointer is the table's only owner, so the old table must be freed before the
    // pointer is replaced.
    ClearAnimationModuleClasses();
    auto* table = QUORL_NEW(AnimationModuleClasses, kMemScriptManager);
    const char* engine = kAnimationModuleNamespace;
    const char* director = kAnimationModuleDirectorNamespace;
    table->animationEvent = FindAnimationModuleClass(engine, "AnimationEvent", true);
    table->animationState = FindAnimationModuleClass(engine, "AnimationState", false);
    table->animator = FindAnimationModuleClass(engine, "Animator", false);
    table->animatorClipInfo = FindAnimationModuleClass(engine, "AnimatorClipInfo", false);
    table->animatorStateInfo = FindAnimationModuleClass(engine, "AnimatorStateInfo", true);
    table->animatorTransitionInfo = FindAnimationModuleClass(engine, "AnimatorTransitionInfo", true);
    table->animationClipPlayable = FindAnimationModuleClass(director, "AnimationClipPlayable", false);
    table->animationLayerMixerPlayable = FindAnimationModuleClass(director, "AnimationLayerMixerPlayable", false);
    table->animationMixerPlayable = FindAnimationModuleClass(director, "AnimationMixerPlayable", false);
    table->animationPlayable = FindAnimationModuleClass(director, "AnimationPlayable", false);
    table->animatorControllerPlayable = FindAnimationModuleClass(director, "AnimatorControllerPlayable", false);
    table->customAnimationPlayable = FindAnimationModuleClass(director, "CustomAnimationPlayable", true);
    table->humanBone = FindAnimationModuleClass(engine, "HumanBone", true);
    table->skeletonBone = FindAnimationModuleClass(engine, "SkeletonBone", true);
    // Stored last, so the shared pointer does not show a half-filled table.
    s_AnimationModuleClasses = table;
}

void ClearAnimationModuleClasses()
{
    QUORL_DELETE(s_AnimationModuleClasses, kMemScriptManager);
    // Without this reset the next GetAnimationModuleClasses would return the freed table instead
    // of building a new one.
    s_AnimationModuleClasses = nullptr;
}

const AnimationModuleClasses& GetAnimationModuleClasses()
{
    // Initialising a static local runs the registration once, on the first call; the comma
    // expression only gives it a value to store.
    static const bool rebuiltWithTheCaches = (RegisterScriptClassCacheCallbacks(&BuildAnimationModuleClasses, &ClearAnimationModuleClasses), true);
    (void)rebuiltWithTheCaches;
    // Covers the first use as well as a use after a clear.
    if (s_AnimationModuleClasses == nullptr)
        BuildAnimationModuleClasses();
    return *s_AnimationModuleClasses;
}
