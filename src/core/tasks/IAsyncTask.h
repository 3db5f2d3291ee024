#pragma once
/// A two-part job: one part on a pool thread, then one on the main thread.

#include "base/Ref.h"

namespace quillon {

class IAsyncTask : public Object {
 public:
  /// Runs on a pool thread; must not touch the engine or the script state.
  virtual void RunInBackground() = 0;
  /// Runs afterwards on the main thread, also when the background part threw.
  virtual void RunInMainThread() = 0;
};

}  // namespace quillon
