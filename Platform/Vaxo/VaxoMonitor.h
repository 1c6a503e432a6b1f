#pragma once
#include "Platform/Vaxo/VaxoObject.h"

// System.Threading.Monitor: recursive locks keyed by object. Objects share a fixed set of locks by
// address, which keeps Enter/Exit correct without a per-object lock record.
namespace Vaxo
{
void MonitorEnter(VObject* object);
bool MonitorTryEnter(VObject* object);
void MonitorExit(VObject* object);
}
