#pragma once

// The processor's spin-wait hint: lets a sibling hyper-thread run while this one busy-waits.
inline void SpinPause()
{
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#elif defined(__aarch64__)
    asm volatile("yield");
#endif
}
