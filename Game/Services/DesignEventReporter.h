#pragma once
#include "Platform/Vaxo/VaxoCollections.h"
#include "Platform/Vaxo/VaxoString.h"

// The usage analytics reporter: every design event identifier is written to the log as one line
// after a fixed prefix and kept, in the order sent, in the run's list of sent events. Nothing
// leaves the machine.
namespace Game
{
struct DesignEventReporter : VObject
{
    // The identifiers sent in this run (strings), oldest first; null before the first.
    static inline VSystemArrayList* sentEvents = nullptr;

    static void SendDesignEvent(VString* identifier);
};

void RegisterDesignEventReporterClass(const char* image);
}
