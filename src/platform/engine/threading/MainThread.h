#pragma once
/// Which thread is the main one, and the queue of work handed to it from other threads.

#include <cstddef>
#include <functional>

namespace quillon::engine::MainThread {

/// Makes the calling thread the main thread; the engine loop does this when it is made.
void SetCurrent();
/// Whether the caller is on the main thread. Before any thread has been made main, every thread is.
bool IsCurrent();
/// Throws InvalidOperationError naming `what` when called off the main thread.
void Check(const char* what);

/// Queues work for the main thread; safe from any thread. Work runs in the order posted.
void Post(std::function<void()> work);
/// Runs the work queued so far, on the main thread; work posted meanwhile waits for the next drain. An
/// exception from one item is logged and the others still run. Returns how many ran.
size_t Drain();

}  // namespace quillon::engine::MainThread
