#pragma once
/// Counts every allocation a benchmark program makes, so that a figure of "allocations per call" is exact.
/// Link AllocationCounter.cpp into the program; any thread.

/// Allocations made through operator new, in any of its forms, since the program started.
long AllocationCount();

/// While on, and only when the environment sets QUILLON_ALLOCATION_TRACE, every allocation prints its call
/// stack to standard error as "module+offset" lines, which `addr2line -f -C -e module offset` names. A
/// benchmark turns it on around the part whose allocations it counts.
void TraceAllocations(bool on);
