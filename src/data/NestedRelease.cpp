#include "data/NestedRelease.h"

#include <utility>
#include <vector>

namespace quillon {

namespace {
// Plain thread-locals, the list made only when a tree is that deep, so that values released while a thread
// ends (or the process exits) never meet a destroyed list.
constexpr int kDeepestRelease = 64;
thread_local int releaseDepth = 0;
thread_local std::vector<Ref<Object>>* deferredContainers = nullptr;
}  // namespace

void ReleaseNested(Ref<Object> container) noexcept {
  if (releaseDepth >= kDeepestRelease) {
    if (deferredContainers == nullptr) deferredContainers = new std::vector<Ref<Object>>();
    deferredContainers->push_back(std::move(container));
    return;
  }
  ++releaseDepth;
  container = nullptr;
  if (releaseDepth == 1 && deferredContainers != nullptr) {
    while (!deferredContainers->empty()) {
      Ref<Object> next = std::move(deferredContainers->back());
      deferredContainers->pop_back();
      next = nullptr;  // what this defers in turn joins the list
    }
    delete std::exchange(deferredContainers, nullptr);
  }
  --releaseDepth;
}

}  // namespace quillon
