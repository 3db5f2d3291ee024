/*
 * Routes log calls to a replaceable handler and hands published messages to listeners, using one
 * state shared by the whole process. PublishMessage calls threaded listeners on the logging
 * thread; main listeners run at once on the main thread, or later through DeliverQueuedMessages
 * for messages from other threads. Settings, lists and the queue sit behind one mutex, which is
 * released before handlers or listeners are called. Main listeners have their own recursive mutex,
 * held while they run. A flag per thread stops listeners from triggering themselves through their
 * own logging.
 */
#include "platform/engine/log/Debug.h"

#include <array>
#include <mutex>
#include <vector>

#include "base/Error.h"
#include "base/Event.h"
#include "platform/engine/log/DefaultLogHandler.h"
#include "platform/engine/threading/MainThread.h"

namespace quillon::engine::Debug {

namespace {

using UnhandledListener = Delegate<void(const std::string& description)>;

// The first mutex guards the fields from handler to queued, and mainMutex guards mainListeners.
// The first is not recursive, so calling outside code while holding it would deadlock as soon as
// that code used a function here that locks it again.
struct LogState {
  std::mutex mutex;
  Ref<ILogHandler> handler = MakeRef<DefaultLogHandler>();
  bool enabled = true;
  // One entry per index that Slot can return; both must change together if a log type is added.
  std::array<StackTraceLogType, 5> stackTypes{StackTraceLogType::ScriptOnly, StackTraceLogType::ScriptOnly,
                                              StackTraceLogType::ScriptOnly, StackTraceLogType::ScriptOnly,
                                              StackTraceLogType::ScriptOnly};
  std::function<std::string()> scriptStack;
  std::vector<LogListener> threadedListeners;
  std::vector<UnhandledListener> unhandledListeners;
  std::vector<LogMessage> queued;  // raised on the main thread at the next delivery
  Event<const std::string&, const std::string&, LogType> mainListeners;
  // Guards the main listeners. Before a main thread is set every thread counts as main, so workers that
  // log at once would otherwise raise the event together; a listener may add or remove listeners.
  std::recursive_mutex mainMutex;
};

LogState& State() {
  // Initialization of a local static runs once even when several threads make the first call
  // together.
  static LogState* state = new LogState();  // never freed: threads may log while the process exits
  return *state;
}

// Set while this thread runs a log listener, so that what the listener logs is not raised again.
thread_local bool insideListener = false;

// The destructor clears the flag also when an exception leaves the scope. It sets false rather
// than the earlier value, so scopes must not nest; both users test the flag before opening one.
struct ListenerScope {
  ListenerScope() { insideListener = true; }
  ~ListenerScope() { insideListener = false; }
};

size_t Slot(LogType type) {
  auto index = static_cast<size_t>(type);
  // A value outside the five slots shares the slot of Log, so the array is not indexed past its
  // end.
  return index < 5 ? index : static_cast<size_t>(LogType::Log);
}

void RaiseThreaded(const LogMessage& message) {
  // Works on a copy so that listeners run unlocked and may add or remove listeners. A change takes
  // effect from the next message, and a listener removed by another thread meanwhile can still get
  // this one.
  std::vector<LogListener> listeners;
  {
    std::lock_guard lock(State().mutex);
    listeners = State().threadedListeners;
  }
  for (const LogListener& listener : listeners) {
    // The try sits inside the loop, so one failing listener does not keep the message from those
    // after it.
    try {
      listener(message.text, message.stackTrace, message.type);
    } catch (const std::exception&) {
      // A failing listener cannot be logged to without looping; the logging call must still return.
    }
  }
}

void RaiseOnMain(const LogMessage& message) {
  // Held for the whole raise: another thread that wants to raise or change main listeners waits
  // until these have returned, while a listener on this thread can lock again.
  std::lock_guard lock(State().mainMutex);
  try {
    State().mainListeners.Invoke(message.text, message.stackTrace, message.type);
  } catch (const std::exception&) {
    // As above: a listener's failure ends this raise only.
  }
}

}  // namespace

void LogMessageOfType(LogType type, std::string_view message, const Ref<Object>& context) {
  // The switch and the handler are read under separate locks, so a message already past this test
  // is still handled if another thread turns logging off.
  if (!IsLogEnabled()) return;
  // The Ref returned by LogHandler holds the handler for the length of the call, even if another
  // thread replaces it meanwhile.
  LogHandler()->LogFormat(type, context, message);
}

void Log(std::string_view message, const Ref<Object>& context) {
  LogMessageOfType(LogType::Log, message, context);
}
void LogWarning(std::string_view message, const Ref<Object>& context) {
  LogMessageOfType(LogType::Warning, message, context);
}
void LogError(std::string_view message, const Ref<Object>& context) {
  LogMessageOfType(LogType::Error, message, context);
}
void LogAssertion(std::string_view message, const Ref<Object>& context) {
  LogMessageOfType(LogType::Assert, message, context);
}

void LogException(const std::exception& error, const Ref<Object>& context) {
  if (!IsLogEnabled()) return;
  LogHandler()->LogException(error, context);
}

Ref<ILogHandler> LogHandler() {
  std::lock_guard lock(State().mutex);
  return State().handler;
}

void SetLogHandler(Ref<ILogHandler> handler) {
  // Null restores a default handler, so the log functions can use the stored one without a test.
  // It is created before the lock is taken.
  if (!handler) handler = MakeRef<DefaultLogHandler>();
  std::lock_guard lock(State().mutex);
  State().handler = std::move(handler);
}

void SetLogEnabled(bool enabled) {
  std::lock_guard lock(State().mutex);
  State().enabled = enabled;
}

bool IsLogEnabled() {
  std::lock_guard lock(State().mutex);
  return State().enabled;
}

void SetStackTraceLogType(LogType type, StackTraceLogType kind) {
  std::lock_guard lock(State().mutex);
  State().stackTypes[Slot(type)] = kind;
}

StackTraceLogType GetStackTraceLogType(LogType type) {
  std::lock_guard lock(State().mutex);
  return State().stackTypes[Slot(type)];
}

void SetScriptStackSource(std::function<std::string()> source) {
  std::lock_guard lock(State().mutex);
  State().scriptStack = std::move(source);
}

std::string CurrentStackTrace() { return StackTrace::Capture(1).ToString(); }

// Copies the setting and the source under the lock, then calls the source unlocked, because it may
// itself log. ScriptOnly without a source gives an empty string.
std::string StackTraceFor(LogType type) {
  StackTraceLogType kind;
  std::function<std::string()> scriptStack;
  {
    std::lock_guard lock(State().mutex);
    kind = State().stackTypes[Slot(type)];
    scriptStack = State().scriptStack;
  }
  // Leaves before the source is called, so None costs no stack capture.
  if (kind == StackTraceLogType::None) return {};
  std::string text = scriptStack ? scriptStack() : std::string();
  if (kind == StackTraceLogType::Full) {
    std::string native = StackTrace::Capture(1).ToString();
    // The script stack comes first and the native one follows on a new line; without script text
    // there is no leading blank line.
    text = text.empty() ? native : text + "\n" + native;
  }
  return text;
}

void AddMessageListener(LogListener listener) {
  MainThread::Check("Debug::AddMessageListener");
  // The main list belongs to mainMutex, not to the mutex of the other lists. Being recursive, it
  // lets a main listener add another from inside its own call.
  std::lock_guard lock(State().mainMutex);
  State().mainListeners.Add(std::move(listener));
}

void RemoveMessageListener(const LogListener& listener) {
  MainThread::Check("Debug::RemoveMessageListener");
  std::lock_guard lock(State().mainMutex);
  State().mainListeners.Remove(listener);
}

void AddThreadedMessageListener(LogListener listener) {
  std::lock_guard lock(State().mutex);
  State().threadedListeners.push_back(std::move(listener));
}

void RemoveThreadedMessageListener(const LogListener& listener) {
  std::lock_guard lock(State().mutex);
  auto& listeners = State().threadedListeners;
  // Searches from the back and removes one match: with A, B, A, removing A leaves A, B. The test
  // lowers i after comparing it, so the unsigned index visits 2, 1, 0 and an empty list is never
  // indexed.
  for (size_t i = listeners.size(); i-- > 0;) {
    if (listeners[i] == listener) {
      listeners.erase(listeners.begin() + static_cast<std::ptrdiff_t>(i));
      return;
    }
  }
}

void PublishMessage(const LogMessage& message) {
  // Drops only what a listener logs on its own thread; other threads still publish, since the flag
  // is per thread.
  if (insideListener) return;
  ListenerScope scope;
  RaiseThreaded(message);
  if (MainThread::IsCurrent()) {
    RaiseOnMain(message);
  } else {
    std::lock_guard lock(State().mutex);
    // Stores a copy for the main listeners alone, as the threaded ones have just run. A message
    // logged on the main thread before the next delivery reaches main listeners ahead of this one.
    State().queued.push_back(message);
  }
}

void DeliverQueuedMessages() {
  std::vector<LogMessage> batch;
  {
    std::lock_guard lock(State().mutex);
    // Takes the whole queue in one step, so workers are blocked only briefly. Messages queued
    // during delivery wait for the next call.
    batch.swap(State().queued);
  }
  if (batch.empty() || insideListener) return;
  ListenerScope scope;
  // Raises in the order of queuing, on the calling thread.
  for (const LogMessage& message : batch) RaiseOnMain(message);
}

void AddUnhandledExceptionListener(Delegate<void(const std::string& description)> listener) {
  std::lock_guard lock(State().mutex);
  State().unhandledListeners.push_back(std::move(listener));
}

void RemoveUnhandledExceptionListener(const Delegate<void(const std::string& description)>& listener) {
  std::lock_guard lock(State().mutex);
  auto& listeners = State().unhandledListeners;
  // Removes the newest match only, so a listener added twice needs two removals; an unknown one
  // changes nothing.
  for (size_t i = listeners.size(); i-- > 0;) {
    if (listeners[i] == listener) {
      listeners.erase(listeners.begin() + static_cast<std::ptrdiff_t>(i));
      return;
    }
  }
}

void ReportUnhandledException(const std::exception& error) {
  // Logs first, so the handler has the error before any listener runs. With logging off this does
  // nothing, yet the listeners below are still told.
  LogException(error);
  std::vector<UnhandledListener> listeners;
  {
    std::lock_guard lock(State().mutex);
    // Copied so that listeners run without the lock and may change the list themselves.
    listeners = State().unhandledListeners;
  }
  std::string description = DescribeException(error);
  for (const auto& listener : listeners) {
    try {
      listener(description);
    } catch (const std::exception&) {
      // A failing listener must not take the others, or the escaping thread, down with it.
    }
  }
}

}  // namespace quillon::engine::Debug
