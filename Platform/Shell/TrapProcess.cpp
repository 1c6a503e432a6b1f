/*
 * Traps on the spot, with no unwinding or exit handlers first.
 */
#include "Platform/Shell/TrapProcess.h"

void TrapProcess() { __builtin_trap(); }
