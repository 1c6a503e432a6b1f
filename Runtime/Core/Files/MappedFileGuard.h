#pragma once
#include <cstddef>

// Reading a mapped file that another program truncates meanwhile would raise SIGBUS at the first
// page past the new end and end the process. Inside a guarded range such a page is replaced by a
// page of zeros instead, and the range remembers the loss, so that its reader can report the
// file as failed, as a failed read() is reported. Faults outside every guarded range go to the
// handler that was there before.
namespace MappedFileGuard
{
// The slot guarding [begin, begin + size), or -1 when every slot is taken (the caller then reads
// the file without mapping it).
int Guard(const void* begin, size_t size);
// Before the range is unmapped.
void Unguard(int slot);
// Whether a page of the slot's range was lost since the last call.
bool TakeLoss(int slot);
}
