/*
 * Turns a whole array of game objects on or off through one walk, used by the component's method
 * and open to other callers.
 */
#include "Game/Components/ObjectGroupSwitch.h"

#include "Platform/Vaxo/VaxoClassBuilder.h"

namespace Game
{
void SetActiveBackwards(VArrayOf<QuorlEngine::GameObject*>* objects, bool active)
{
    // Three objects are set in the order 2, 1, 0; with an empty array the index starts at -1 and
    // nothing happens.
    for (int32_t i = Vaxo::ArrayLength(objects) - 1; i >= 0; --i)
    {
        QuorlEngine::GameObject* object = Vaxo::ArrayAt<QuorlEngine::GameObject*>(objects, i);
        Vaxo::CheckNotNull(object);
        object->SetActive(active);
    }
}

void ObjectGroupSwitch::SetAllActive(bool active) { SetActiveBackwards(objects, active); }

void RegisterObjectGroupSwitchClass(const char* image)
{
    Vaxo::Class<ObjectGroupSwitch, QuorlEngine::MonoBehaviour>(image, "Game", "ObjectGroupSwitch")
        .Field<&ObjectGroupSwitch::objects>("objects")
        .Method<&ObjectGroupSwitch::SetAllActive>("SetAllActive");
}
}
