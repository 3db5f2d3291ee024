#include "AllocationCounter.h"

#include <dlfcn.h>
#include <execinfo.h>

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <new>

namespace {

std::atomic<long> allocations{0};
std::atomic<bool> tracing{false};
thread_local bool insideTrace = false;  // the stack walk may allocate on its first use

void PrintStack(size_t size) {
  insideTrace = true;
  void* frames[40];
  const int depth = backtrace(frames, 40);
  std::fprintf(stderr, "allocation of %zu bytes\n", size);
  for (int i = 1; i < depth; ++i) {
    Dl_info info{};
    if (dladdr(frames[i], &info) == 0 || info.dli_fname == nullptr) continue;
    // A return address points past its call; one byte back names the calling line.
    const auto offset =
        reinterpret_cast<uintptr_t>(frames[i]) - reinterpret_cast<uintptr_t>(info.dli_fbase) - 1;
    std::fprintf(stderr, "  %s+0x%zx\n", info.dli_fname, static_cast<size_t>(offset));
  }
  insideTrace = false;
}

}  // namespace

long AllocationCount() { return allocations.load(std::memory_order_relaxed); }

void TraceAllocations(bool on) {
  static const bool wanted = std::getenv("QUILLON_ALLOCATION_TRACE") != nullptr;
  tracing = on && wanted;
}

namespace {

void Count(size_t size) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  if (tracing.load(std::memory_order_relaxed) && !insideTrace) PrintStack(size);
}

}  // namespace

// The array and no-throw forms of the C++ runtime come through these two; the aligned one has its own
// road, which would otherwise go uncounted.
void* operator new(size_t size) {
  Count(size);
  if (void* memory = std::malloc(size == 0 ? 1 : size)) return memory;
  throw std::bad_alloc();
}
void* operator new(size_t size, std::align_val_t alignment) {
  Count(size);
  const auto align = static_cast<size_t>(alignment);
  // aligned_alloc asks for a size that is a multiple of the alignment.
  const size_t rounded = (size == 0 ? align : (size + align - 1) / align * align);
  if (void* memory = std::aligned_alloc(align, rounded)) return memory;
  throw std::bad_alloc();
}
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, size_t) noexcept { std::free(memory); }
void operator delete(void* memory, std::align_val_t) noexcept { std::free(memory); }
void operator delete(void* memory, size_t, std::align_val_t) noexcept { std::free(memory); }
