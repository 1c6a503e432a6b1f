/*
 * Keeps the static reapply event of RectTransform: handlers are added to and removed from one
 * shared delegate, and the engine's call raises it with the transform concerned.
 */
#include "ScriptingAPI/RectTransform.h"

#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "ScriptingAPI/StaticScriptEvent.h"

namespace QuorlEngine
{
// One slot serves all transforms, so handlers hear about every driven transform and must look at
// the argument. Null means that nobody listens.
ReapplyDrivenProperties* RectTransform::reapplyDrivenProperties = nullptr;

void RectTransform::add_reapplyDrivenProperties(ReapplyDrivenProperties* handler)
{
    AddEventHandler(reapplyDrivenProperties, handler);
}

void RectTransform::remove_reapplyDrivenProperties(ReapplyDrivenProperties* handler)
{
    RemoveEventHandler(reapplyDrivenProperties, handler);
}

void RectTransform::SendReapplyDrivenProperties(RectTransform* driven)
{
    RaiseEvent(reapplyDrivenProperties, driven);
}

void RegisterRectTransformClass(const char* image)
{
    Vaxo::Class<RectTransform, Transform>(image, "QuorlEngine", "RectTransform")
        .StaticField<&RectTransform::reapplyDrivenProperties>("reapplyDrivenProperties", kVFieldAttrPrivate)
        .Method<&RectTransform::add_reapplyDrivenProperties>("add_reapplyDrivenProperties")
        .Method<&RectTransform::remove_reapplyDrivenProperties>("remove_reapplyDrivenProperties")
        .Method<&RectTransform::SendReapplyDrivenProperties>("SendReapplyDrivenProperties");
    // The delegate type is nested in RectTransform, so it is declared after the class that
    // encloses it.
    Vaxo::Delegate<ReapplyDrivenProperties>(image, "QuorlEngine", "ReapplyDrivenProperties").NestedIn<RectTransform>();
}
}
