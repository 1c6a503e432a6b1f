#pragma once

namespace Vaxo
{
// In builds checked by LeakSanitizer: just before the leak check at process exit, collects once and
// hands every object the collector still finds reachable to the leak check as a root region. Native
// records held only by managed objects are then seen as held, as they are (their finalizers or
// owners free them); one that no live managed object or native holder reaches is still reported.
// Elsewhere it does nothing. Called once, when the heap starts.
void ShowReachableHeapToLeakCheck();
}
