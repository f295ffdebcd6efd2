#pragma once
// The process's own memory as the kernel and the C library count it: Linux /proc/self/status and
// glibc's allocator statistics; zeros where they are not available.

namespace tallyhawk {

struct MemoryUse {
    long ResidentKb = 0;  // VmRSS
    long PeakKb = 0;      // VmHWM, the highest resident size so far
    long HeapKb = 0;      // bytes handed out by malloc and not yet freed
};

MemoryUse ReadMemoryUse();

}  // namespace tallyhawk
