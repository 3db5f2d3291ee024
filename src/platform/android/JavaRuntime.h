#pragma once
/// The Java virtual machine as the native side sees it: the classes it knows and the threads attached to it.

#include <string_view>

#include "platform/android/JavaClass.h"

namespace quillon::android::JavaRuntime {

/// The class of that fully qualified name ("com.vendrel.game.Quillon"), or null when the Java side has
/// none. Case-sensitive. Any attached thread.
Ref<JavaClass> FindClass(std::string_view name);

/// Makes a class known, replacing one of the same name; the Java side does this as it starts.
void RegisterClass(Ref<JavaClass> javaClass);

/// Attaches the calling thread, so that it may call the Java side. Attachments nest: each attach is
/// matched by one detach, and a detach without an attach does nothing. The main thread is always attached.
void AttachCurrentThread();
void DetachCurrentThread();
bool IsCurrentThreadAttached();

/// Throws JavaError when the calling thread may not call the Java side; `what` names the call.
void CheckAttached(std::string_view what);

/// Attaches the calling thread for as long as it lives: a worker job holds one around its calls to the
/// Java side, and leaves the thread detached however the job ends.
class ThreadAttachment {
 public:
  ThreadAttachment() { AttachCurrentThread(); }
  ~ThreadAttachment() { DetachCurrentThread(); }
  ThreadAttachment(const ThreadAttachment&) = delete;
  ThreadAttachment& operator=(const ThreadAttachment&) = delete;
};

}  // namespace quillon::android::JavaRuntime
