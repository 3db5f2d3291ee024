#pragma once
/// Counts every allocation a benchmark program makes, so that a figure of "allocations per call" is exact.
/// Link AllocationCounter.cpp into the program; any thread.

/// Allocations made through operator new since the program started.
long AllocationCount();
