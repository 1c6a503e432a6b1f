#pragma once
#include "Platform/Vaxo/VaxoDelegate.h"
#include "ScriptingAPI/Transform.h"

namespace QuorlEngine
{
struct RectTransform;

// The type of the static reapply event.
struct ReapplyDrivenProperties : VDelegate
{
    using Signature = void(RectTransform*);
};

// QuorlEngine.RectTransform: the transform of user-interface objects. Layout components that
// drive some of its values listen to the static event, which the engine raises whenever the
// driven values must be applied again (after a load, a deactivation, an animated change).
struct RectTransform : Transform
{
    static ReapplyDrivenProperties* reapplyDrivenProperties;

    static void add_reapplyDrivenProperties(ReapplyDrivenProperties* handler);
    static void remove_reapplyDrivenProperties(ReapplyDrivenProperties* handler);
    // Called by the engine by name; nothing without handlers.
    static void SendReapplyDrivenProperties(RectTransform* driven);
};

void RegisterRectTransformClass(const char* image);
}
