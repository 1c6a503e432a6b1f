/*
 * Creates a named game object carrying the service component. Each call makes another one and no
 * reference is kept here, so the caller holds the result.
 */
#include "Game/Flow/Widgets/SingletonHost.h"

#include "Game/Content/GameTexts.h"
#include "Game/Flow/Widgets/ServiceStub.h"
#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "ScriptingAPI/GameObject.h"

namespace Game
{
ServiceStub* SingletonHost::Create() { return QuorlEngine::GameObject::New(GameText<SingletonHostNameText>())->AddComponent<ServiceStub>(); }

void RegisterSingletonHostClass(const char* image) { Vaxo::Class<SingletonHost>(image, "Game", "SingletonHost").Method<&SingletonHost::Create>("Create"); }
}
