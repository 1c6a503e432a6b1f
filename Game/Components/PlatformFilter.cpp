/*
 * On start, looks up the running platform in a list of platform numbers and deactivates the object
 * group when it is absent.
 */
#include "Game/Components/PlatformFilter.h"

#include "Game/Components/ObjectGroupSwitch.h"
#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "ScriptingAPI/Application.h"

namespace Game
{
void PlatformFilter::Start()
{
    // The null test comes first because the later tests go through the list.
    if (platforms == nullptr || platforms->get_Count() == 0 || Vaxo::ArrayLengthOrZero(objects) == 0 ||
        platforms->Contains(QuorlEngine::Application::get_platform()))
        return;
    SetActiveBackwards(objects, false);
}

void RegisterPlatformFilterClass(const char* image)
{
    Vaxo::Class<PlatformFilter, QuorlEngine::MonoBehaviour>(image, "Game", "PlatformFilter")
        VAXO_FIELDS(PlatformFilter, objects, platforms)
        .Method<&PlatformFilter::Start>("Start");
}
}
