#pragma once

namespace Vaxo
{
// What a domain holds for its scripts beyond its objects: the static fields of the declared
// classes and whether each class constructor ran. Ending the runtime resets both, so a runtime
// started again in the same process begins as a fresh domain: every static field holds the value
// it had when its class was declared, and each class constructor runs again on first use.
void ResetStaticState();
}
