// Runs the benchmarks with freed memory kept in the process. They allocate
// the same large buffers again and again; were each one a fresh mapping, the
// figures would measure the kernel's first-touch page faults (on a virtual
// machine easily slower than the work itself) instead of our code. What the
// whole program pays for fresh memory is in scripts/bench's end-to-end runs.
#include <benchmark/benchmark.h>

#include <malloc.h>

int main(int argc, char** argv)
{
    mallopt(M_MMAP_MAX, 0);
    mallopt(M_TRIM_THRESHOLD, -1);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
