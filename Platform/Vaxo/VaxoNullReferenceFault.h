#pragma once

// Script code reads and writes through references without testing them, as managed code does: a
// null reference dereferenced there faults in the null page. While the faulting thread runs a
// managed frame (its shadow stack is not empty), the fault is raised as
// System.NullReferenceException from the faulting instruction, with the thread's managed frames as
// its stack trace, and is caught, logged and reported as any other managed exception. Faults
// outside managed code, or at other addresses, go to the handler that was there before (by
// default the process ends on SIGSEGV as always).
//
// Raising from the faulting instruction needs unwind tables that cover it: the code of script
// classes is compiled with -fnon-call-exceptions (cmake: quorl_script_code).
namespace Vaxo
{
// The first page and a margin for field offsets off a null reference.
constexpr unsigned long kNullReferenceFaultLimit = 64 * 1024;

void InstallNullReferenceFaultHandler();
}
