/*
 * Writes each identifier to the log and then appends it to a class-wide list that is created by
 * the first send. Sending the same identifier twice keeps both entries, since nothing here looks
 * for duplicates.
 */
#include "Game/Services/DesignEventReporter.h"

#include "Game/Content/GameTexts.h"
#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoObjectOps.h"
#include "ScriptingAPI/Debug.h"

namespace Game
{
void DesignEventReporter::SendDesignEvent(VString* identifier)
{
    QuorlEngine::Debug::Log(Vaxo::StringConcat(GameText<DesignEventLogPrefixText>(), identifier));
    if (sentEvents == nullptr)
        sentEvents = Vaxo::New<VSystemArrayList>();
    sentEvents->Add(identifier);
}

void RegisterDesignEventReporterClass(const char* image)
{
    Vaxo::Class<DesignEventReporter>(image, "Game", "DesignEventReporter")
        .StaticField<&DesignEventReporter::sentEvents>("sentEvents")
        .Method<&DesignEventReporter::SendDesignEvent>("SendDesignEvent");
}
}
