#pragma once
/// Reusable scratch lists for walks that may re-enter themselves through callbacks.

#include <cstddef>
#include <memory>
#include <vector>

namespace quillon {

/// Each Lease takes the next list of a stack and gives it back, emptied, when it ends, so nested walks
/// get lists of their own and a steady walk allocates nothing. Main thread.
template <class T>
class ScratchLists {
 public:
  class Lease {
   public:
    explicit Lease(ScratchLists& owner) : owner_(owner) {
      if (owner_.depth_ == owner_.lists_.size()) owner_.lists_.push_back(std::make_unique<std::vector<T>>());
      list_ = owner_.lists_[owner_.depth_++].get();
    }
    ~Lease() {
      list_->clear();
      --owner_.depth_;
    }
    Lease(const Lease&) = delete;
    Lease& operator=(const Lease&) = delete;
    std::vector<T>& operator*() const { return *list_; }
    std::vector<T>* operator->() const { return list_; }

   private:
    ScratchLists& owner_;
    std::vector<T>* list_;
  };

 private:
  std::vector<std::unique_ptr<std::vector<T>>> lists_;
  size_t depth_ = 0;
};

}  // namespace quillon
