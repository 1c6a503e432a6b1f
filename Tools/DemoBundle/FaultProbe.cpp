#include "Platform/Vaxo/VaxoException.h"
#include "Platform/Vaxo/VaxoString.h"
#include "Platform/Vaxo/VaxoText.h"
#include "Tools/DemoBundle/DemoScripts.h"

using namespace Vaxo::Literals;

// The null reference is read on purpose: the script runtime turns that fault into a
// NullReferenceException, so the undefined-behaviour sanitizer must let the read happen.
__attribute__((no_sanitize("null"))) void Demo::FaultProbe::Start()
{
    if (Vaxo::StringEquals(fault, u"Start"_vs))
        Vaxo::RaiseCoreException("InvalidOperationException", "FaultProbe failed in Start");
    if (Vaxo::StringEquals(fault, u"SendMessage"_vs))
        SendMessage(u"Explode"_vs);
    if (Vaxo::StringEquals(fault, u"StartCoroutine"_vs))
        StartCoroutineByName(u"Explode"_vs);
    if (Vaxo::StringEquals(fault, u"NullReference"_vs))
        count = partner->count;
}

void Demo::FaultProbe::Explode() { Vaxo::RaiseCoreException("InvalidOperationException", "FaultProbe failed in Explode"); }
