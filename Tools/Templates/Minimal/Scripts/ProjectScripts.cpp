// This project's behaviours, and the script images its player and data builder compile in. Add a
// behaviour: declare it in ProjectScripts.h, give it its methods here, and list it with its
// serialized fields in RegisterProjectScripts.
#include "Scripts/ProjectScripts.h"

#include "Game/GameImages.h"
#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoText.h"
#include "Runtime/Mono/ScriptImageRegistry.h"
#include "ScriptingAPI/Debug.h"
#include "ScriptingAPI/Time.h"
#include "ScriptingAPI/Transform.h"
#include "Tools/Player/BundleScripts.h"

using namespace Vaxo::Literals;

void Project::Turner::Start()
{
    QuorlEngine::Debug::Log(u"Turner: the project's own behaviour turns its cube"_vs, this);
}

void Project::Turner::Update() { get_transform()->Rotate(axis, speed * QuorlEngine::Time::get_deltaTime()); }

namespace
{
void RegisterProjectScripts()
{
    Vaxo::Class<Project::Turner, QuorlEngine::MonoBehaviour>(kProjectScriptsImage, "Project", "Turner")
        .Field<&Project::Turner::speed>("speed")
        .Field<&Project::Turner::axis>("axis");
    Vaxo::FinishImage(kProjectScriptsImage);
}
}

void AddBundleScriptImageRegistrations()
{
    AddGameScriptImageRegistrations();
    AddScriptImageRegistration(&RegisterProjectScripts);
}

std::vector<std::string> BundleScriptImageNames() { return {kProjectScriptsImage}; }
