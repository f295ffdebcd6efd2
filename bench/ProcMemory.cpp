/*
 * Takes one snapshot in kB by scanning the kernel's status text for two keys and adding the
 * allocator's own count.
 */
#include "ProcMemory.h"

#include <fstream>
#include <sstream>
#include <string>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace tallyhawk {

namespace {

long HeapInUseKb() {
#if defined(__GLIBC__)
    const struct mallinfo2 info = mallinfo2();
    // Blocks that malloc maps directly are counted in hblkhd and not in uordblks, so the sum needs
    // both.
    return static_cast<long>((info.uordblks + info.hblkhd) / 1024);
#else
    return 0;
#endif
}

}  // namespace

MemoryUse ReadMemoryUse() {
    MemoryUse use;
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        std::istringstream fields(line);
        std::string key;
        long kb = 0;
        // "VmRSS: 5120 kB" gives the key with its colon and 5120; the unit stays unread.
        fields >> key >> kb;
        if (key == "VmRSS:") {
            use.ResidentKb = kb;
        } else if (key == "VmHWM:") {
            use.PeakKb = kb;
        }
    }
    use.HeapKb = HeapInUseKb();
    return use;
}

}  // namespace tallyhawk
