#pragma once

// The one clock behind every engine time: seconds since an arbitrary start, never going back.
// Tests install their own source so that frames can be driven without sleeping.
using MonotonicClockSource = double (*)();

double GetMonotonicSeconds();

// Replaces the clock's source; null restores the system's monotonic clock. Main thread, between
// frames.
void SetMonotonicClockSource(MonotonicClockSource source);
