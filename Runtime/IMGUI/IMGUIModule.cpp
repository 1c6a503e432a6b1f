/*
 * Connects the immediate-mode GUI to the engine through callbacks, so the life cycle and the
 * player loop reach it by function pointer. Registration only records the start and stop functions
 * and the internal calls; the objects themselves are made at start. The forwarding functions look
 * the GUI manager up on every call and do nothing while there is none.
 */
#include "Runtime/IMGUI/IMGUIModule.h"

#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Core/Callbacks/ModuleLifecycleCallbacks.h"
#include "Runtime/IMGUI/GUIDefaultResources.h"
#include "Runtime/IMGUI/GUIManager.h"
#include "Runtime/IMGUI/GUIStates.h"
#include "Runtime/IMGUI/GUIStyleScriptConverter.h"
#include "Runtime/IMGUI/IMGUIBindings.h"
#include "Runtime/IMGUI/IMGUIScriptingClasses.h"
#include "Runtime/Objects/ModuleInterfaces.h"
#include "Runtime/Objects/PlayerLoopCallbacks.h"

namespace
{
void ProcessGUIInputEvents()
{
    if (GUIManager* manager = GetGUIManager())
        manager->ProcessInputEvents();
}

void RepaintGUIDisplay(int displayIndex)
{
    if (GUIManager* manager = GetGUIManager())
        manager->RepaintDisplay(displayIndex);
}
}

void IMGUIModule::AddGUIScript(BehaviourListNode& node)
{
    if (GUIManager* manager = GetGUIManager())
        manager->AddGUIScript(node);
}

ManagedClassPtr IMGUIModule::GetGUIStyleClass()
{
    return GetIMGUIScriptingClasses().guiStyle;
}

ScriptCommandFunction IMGUIModule::GetGUIStyleCommand(uint8_t backend, bool element)
{
    return GetGUIStyleScriptCommand(backend, element);
}

void RegisterIMGUIModule()
{
    ModuleLifecycleCallbacks& callbacks = ModuleLifecycleCallbacks::Get();
    callbacks.initialize.Register(&InitializeIMGUIModule);
    callbacks.cleanup.Register(&CleanupIMGUIModule);
    AddInternalCallModule(GetIMGUIInternalCalls());
}

void InitializeIMGUIModule()
{
    // The module object is published before the manager and the states are created, and stop
    // withdraws it last, after both are gone.
    SetIMGUIModule(QUORL_NEW(IMGUIModule, kMemManager));
    PlayerLoopCallbacks& hooks = GetPlayerLoopCallbacks();
    hooks.GUIProcessEvents = &ProcessGUIInputEvents;
    hooks.GUIRepaintDisplay = &RepaintGUIDisplay;
    CreateGUIManager();
    CreateGUIStates();
}

void CleanupIMGUIModule()
{
    // Teardown runs against the order of creation: the states go first, while the manager still
    // exists.
    DestroyGUIStates();
    DestroyGUIManager();
    // The skin, font and clip objects they name go with this run's objects: a player started again
    // in this process looks them up afresh.
    ResetGUIDefaultResources();
    PlayerLoopCallbacks& hooks = GetPlayerLoopCallbacks();
    hooks.GUIProcessEvents = nullptr;
    hooks.GUIRepaintDisplay = nullptr;
    // The pointer has to be read back before the next line clears it. The cast gives the delete
    // the concrete type that start allocated, under the same memory label.
    QUORL_DELETE(static_cast<IMGUIModule*>(GetIMGUIModule()), kMemManager);
    SetIMGUIModule(nullptr);
}
