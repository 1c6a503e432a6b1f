/*
 * Makes and registers a state whose enter, execute and exit do nothing; declaring it an
 * IActorState lets the state machine hold it in a screen slot like a finished screen.
 */
#include "Game/Flow/Menu/PendingScreen.h"

#include "Game/Flow/Bus/IActorState.h"
#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoObjectOps.h"

namespace Game
{
PendingScreen* PendingScreen::New()
{
    auto* screen = static_cast<PendingScreen*>(Vaxo::NewObject(VClassOf<PendingScreen>::Get()));
    Vaxo::RunDefaultConstructor(screen);
    return screen;
}

void RegisterPendingScreenClass(const char* image)
{
    using T = PendingScreen;
    Vaxo::Class<T>(image, "Game", "PendingScreen")
        .Implements<IActorState>()
        .Method<&T::Enter>("Enter")
        .Method<&T::Execute>("Execute")
        .Method<&T::Exit>("Exit");
}
}
