/*
 * Registers the game object and component classes for one image, with bases ahead of the classes
 * derived from them: Component comes before Transform and Behaviour, and Behaviour before
 * MonoBehaviour.
 */
#include "ScriptingAPI/ComponentClasses.h"

#include "ScriptingAPI/AttributeHelperEngine.h"
#include "ScriptingAPI/ComponentAttributes.h"
#include "ScriptingAPI/RectTransform.h"

namespace QuorlEngine
{
void RegisterComponentClasses(const char* image)
{
    RegisterGameObjectClass(image);
    RegisterComponentClass(image);
    RegisterTransformClass(image);
    RegisterRectTransformClass(image);
    RegisterBehaviourClass(image);
    RegisterMonoBehaviourClass(image);
    RegisterComponentAttributeClasses(image);
    RegisterAttributeHelperEngineClass(image);
}
}
