/*
 * Joins the device's preferred language tags into one log line when the scene starts.
 */
#include "Tools/DemoBundle/LanguagesDemo.h"

#include <string>

#include "Game/FirstPass/DeviceLanguages.h"
#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoString.h"
#include "ScriptingAPI/Debug.h"

namespace Demo
{
void LanguagesDemo::Start()
{
    VList<VString*>* tags = Game::DeviceLanguages::GetPreferredTags();
    std::string line = "Languages demo: preferred tags";
    // A space precedes the first tag and a comma each later one, as in "tags en-US, en"; an empty
    // list leaves the bare heading.
    for (int32_t i = 0; i < tags->get_Count(); ++i)
        line += (i == 0 ? " " : ", ") + Vaxo::StringToUtf8(tags->get_Item(i));
    QuorlEngine::Debug::Log(line, this);
}

void RegisterLanguagesDemo(const char* image)
{
    Vaxo::Class<LanguagesDemo, QuorlEngine::MonoBehaviour>(image, "Demo", "LanguagesDemo");
}
}
