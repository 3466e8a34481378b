#include "DescriptorLimit.h"

#include <sys/resource.h>

#include <algorithm>

long RaiseDescriptorLimit() {
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0) return 1024;
    if (limit.rlim_cur < limit.rlim_max) {
        rlimit raised{limit.rlim_max, limit.rlim_max};
        if (setrlimit(RLIMIT_NOFILE, &raised) == 0) limit = raised;
    }
    return limit.rlim_cur == RLIM_INFINITY ? 1L << 30 : static_cast<long>(limit.rlim_cur);
}

int ConnectionCapUnder(int wanted, long descriptors, int storeThreads) {
    // An SQLite connection holds its file, its log and its shared memory; the writer and checkpointer come on top.
    long others = 64 + 3L * (std::max(1, storeThreads) + 2);
    long room = std::max(1L, descriptors - others);
    return static_cast<int>(std::min<long>(wanted, room));
}
