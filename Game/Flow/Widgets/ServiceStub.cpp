/*
 * Registers the static methods of the do-nothing analytics service by name, so that they can be
 * reached through the class system.
 */
#include "Game/Flow/Widgets/ServiceStub.h"

#include "Platform/Vaxo/VaxoClassBuilder.h"

namespace Game
{
void RegisterServiceStubClass(const char* image)
{
    using S = ServiceStub;
    Vaxo::Class<S, QuorlEngine::MonoBehaviour>(image, "Game", "ServiceStub")
        VAXO_METHODS(S, Initialize, StartSession, EndSession, LogEvent, LogTimedEvent, EndTimedEvent, SetUserId)
        VAXO_METHODS(S, SetUserAge, FlushEvents, Request, IsSessionActive, IsEnabled, HasPendingEvents);
}
}
