#include "ScriptingAPI/GUILayer.h"

#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoInternalCalls.h"

namespace QuorlEngine
{
namespace
{
Vaxo::InternalCall<GUIElement* (*)(GUILayer*, Vector3*)> s_HitTest(
    "QuorlEngine.GUILayer::INTERNAL_CALL_HitTest(QuorlEngine.GUILayer,QuorlEngine.Vector3&)");
}

GUIElement* GUILayer::HitTest(Vector3 screenPosition) { return s_HitTest.Get()(this, &screenPosition); }

void RegisterGUILayerClasses(const char* image)
{
    Vaxo::Class<GUIElement, Behaviour>(image, "QuorlEngine", "GUIElement");
    Vaxo::Class<GUILayer, Behaviour>(image, "QuorlEngine", "GUILayer").Method<&GUILayer::HitTest>("HitTest");
}
}
