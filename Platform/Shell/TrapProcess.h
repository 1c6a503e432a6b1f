#pragma once

// Stops the process at once with a trap instruction. Fatal script errors on the main thread end
// here, so a debugger stops at the fault and the system writes a crash report.
[[noreturn]] void TrapProcess();
