/*
 * Keeps a process-wide table of Java classes by name under one mutex, and a per-thread count of
 * attachments. Lookup first demands an attached thread, while registration does not, so classes
 * can be added before any thread attaches.
 */
#include "platform/android/JavaRuntime.h"

#include <map>
#include <mutex>
#include <string>

#include "platform/android/JavaError.h"
#include "platform/engine/threading/MainThread.h"

namespace quillon::android::JavaRuntime {

namespace {

struct ClassTable {
  std::mutex mutex;
  std::map<std::string, Ref<JavaClass>, std::less<>> classes;
};

ClassTable& Classes() {
  static ClassTable table;
  return table;
}

thread_local int attachDepth = 0;

}  // namespace

Ref<JavaClass> FindClass(std::string_view name) {
  CheckAttached("FindClass");
  ClassTable& table = Classes();
  std::lock_guard lock(table.mutex);
  const auto found = table.classes.find(name);
  return found == table.classes.end() ? nullptr : found->second;
}

void RegisterClass(Ref<JavaClass> javaClass) {
  ClassTable& table = Classes();
  std::lock_guard lock(table.mutex);
  // The name is copied out first because the next statement moves javaClass away, and argument
  // evaluation order is unspecified.
  std::string name = javaClass->Name();
  table.classes.insert_or_assign(std::move(name), std::move(javaClass));
}

void AttachCurrentThread() { ++attachDepth; }

void DetachCurrentThread() {
  // Stopping at zero keeps a stray detach from cancelling the next attach.
  if (attachDepth > 0) --attachDepth;
}

bool IsCurrentThreadAttached() { return attachDepth > 0 || engine::MainThread::IsCurrent(); }

void CheckAttached(std::string_view what) {
  if (IsCurrentThreadAttached()) return;
  throw JavaError("java.lang.IllegalStateException",
                  std::string(what) + ": the calling thread is not attached to the Java virtual machine");
}

}  // namespace quillon::android::JavaRuntime
