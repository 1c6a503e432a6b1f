/*
 * Folds two engine messages, focus and pause, into one foreground flag and raises an event only
 * when that flag changes. Both messages end in Suspend or Resume, which hold the check. Listeners
 * attach to the class, while the flag belongs to the instance and starts out true.
 */
#include "Game/Components/AppFocusWatcher.h"

#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "ScriptingAPI/StaticScriptEvent.h"

namespace Game
{
void AppFocusWatcher::AddSuspendListener(ServiceCallback* callback) { QuorlEngine::AddEventHandler(onSuspend, callback); }
void AppFocusWatcher::RemoveSuspendListener(ServiceCallback* callback) { QuorlEngine::RemoveEventHandler(onSuspend, callback); }
void AppFocusWatcher::AddResumeListener(ServiceCallback* callback) { QuorlEngine::AddEventHandler(onResume, callback); }
void AppFocusWatcher::RemoveResumeListener(ServiceCallback* callback) { QuorlEngine::RemoveEventHandler(onResume, callback); }

void AppFocusWatcher::OnApplicationFocus(bool focus)
{
    if (focus)
        Resume();
    else
        Suspend();
}

void AppFocusWatcher::OnApplicationPause(bool paused)
{
    // Pause has the opposite sense to focus: true means leaving.
    if (paused)
        Suspend();
    else
        Resume();
}

void AppFocusWatcher::Suspend()
{
    if (!inForeground)
        return;
    // The flag changes before the event goes out, so a handler that leads to another Suspend
    // returns at the check above.
    inForeground = false;
    QuorlEngine::RaiseEvent(onSuspend);
}

void AppFocusWatcher::Resume()
{
    if (inForeground)
        return;
    inForeground = true;
    QuorlEngine::RaiseEvent(onResume);
}

void RegisterAppFocusWatcherClass(const char* image)
{
    using W = AppFocusWatcher;
    Vaxo::Class<W, QuorlEngine::MonoBehaviour>(image, "Game", "AppFocusWatcher")
        .Field<&W::inForeground>("inForeground", kVFieldAttrPrivate)
        VAXO_STATIC_FIELDS(W, onSuspend, onResume)
        VAXO_METHODS(W, AddSuspendListener, RemoveSuspendListener, AddResumeListener, RemoveResumeListener)
        VAXO_METHODS(W, OnApplicationFocus, OnApplicationPause, Suspend, Resume);
}
}
