#pragma once

// Hot loops whose results are defined by fused multiply-adds are compiled twice: once for
// processors with FMA instructions and once for the rest (where std::fma is a library call). Both
// give the same bit-exact results; the loader picks the clone for the running processor.
// ThreadSanitizer builds keep one copy: the loader runs the clone resolver before the sanitizer's
// runtime exists, and the instrumented resolver crashes the program at load.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__) && !defined(__SANITIZE_THREAD__)
#define QUORL_FMA_KERNEL __attribute__((target_clones("fma", "default")))
#else
#define QUORL_FMA_KERNEL
#endif
