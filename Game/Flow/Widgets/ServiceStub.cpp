#include "Game/Flow/Widgets/ServiceStub.h"

#include "Platform/Vaxo/VaxoClassBuilder.h"

namespace Game
{
void RegisterServiceStubClass(const char* image)
{
    using S = ServiceStub;
    Vaxo::Class<S, QuorlEngine::MonoBehaviour>(image, "Game", "ServiceStub")
        .Method<&S::Initialize>("Initialize")
        .Method<&S::StartSession>("StartSession")
        .Method<&S::EndSession>("EndSession")
        .Method<&S::LogEvent>("LogEvent")
        .Method<&S::LogTimedEvent>("LogTimedEvent")
        .Method<&S::EndTimedEvent>("EndTimedEvent")
        .Method<&S::SetUserId>("SetUserId")
        .Method<&S::SetUserAge>("SetUserAge")
        .Method<&S::FlushEvents>("FlushEvents")
        .Method<&S::Request>("Request")
        .Method<&S::IsSessionActive>("IsSessionActive")
        .Method<&S::IsEnabled>("IsEnabled")
        .Method<&S::HasPendingEvents>("HasPendingEvents");
}
}
