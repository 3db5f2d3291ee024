#pragma once
/// Work that finishes in some later frame, which a routine can wait for.

#include "base/TypeInfo.h"

namespace quillon::engine {

/// Implemented by asynchronous loads, web requests and routines themselves. A routine that awaits a
/// request resumes in the first frame, after the current one, in which IsDone() is true. Main thread.
class AsyncRequest : public Extends<AsyncRequest, Object> {
 public:
  static const TypeInfo& StaticType();
  virtual bool IsDone() const = 0;
};

}  // namespace quillon::engine
