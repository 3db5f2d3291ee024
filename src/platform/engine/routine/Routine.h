#pragma once
/// The return type of a resumable routine, written as a C++ coroutine:
///
///   Routine Door::Open() {
///     co_await WaitForSeconds{0.5f};
///     co_yield nullptr;  // the next frame
///     co_await loadRequest;  // a Ref to an AsyncRequest
///   }
///
/// A routine is started on a behaviour (Behaviour::StartCoroutine), which keeps it alive; it dies with its
/// behaviour. Member functions make good routines; a lambda with captures does not, since the lambda
/// object dies before the routine resumes.

#include <coroutine>
#include <cstdint>
#include <exception>
#include <utility>

#include "platform/engine/routine/AsyncRequest.h"
#include "platform/engine/routine/Waits.h"

namespace quillon::engine {

/// Where a suspended routine waits; read by the scheduler when the routine suspends.
struct RoutineWait {
  enum class Kind : uint8_t { NextFrame, Seconds, SecondsRealtime, FixedUpdate, EndOfFrame, Request };
  Kind kind = Kind::NextFrame;
  float seconds = 0;          ///< for the two timed kinds: the duration asked for, then the deadline
  Ref<AsyncRequest> request;  ///< for Request
};

/// Owns a coroutine frame until it is handed to the scheduler. Move-only.
class Routine {
 public:
  struct promise_type {
    RoutineWait wait;
    std::exception_ptr error;

    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept { error = std::current_exception(); }

    std::suspend_always yield_value(std::nullptr_t) { return Suspend(RoutineWait::Kind::NextFrame); }
    std::suspend_always await_transform(NextFrame) { return Suspend(RoutineWait::Kind::NextFrame); }
    std::suspend_always await_transform(WaitForSeconds wait) {
      return Suspend(RoutineWait::Kind::Seconds, wait.seconds);
    }
    std::suspend_always await_transform(WaitForSecondsRealtime wait) {
      return Suspend(RoutineWait::Kind::SecondsRealtime, wait.seconds);
    }
    std::suspend_always await_transform(WaitForFixedUpdate) {
      return Suspend(RoutineWait::Kind::FixedUpdate);
    }
    std::suspend_always await_transform(WaitForEndOfFrame) { return Suspend(RoutineWait::Kind::EndOfFrame); }
    template <class T>
    std::suspend_always await_transform(const Ref<T>& request) {
      static_assert(std::is_base_of_v<AsyncRequest, T>, "a routine can wait only for an AsyncRequest");
      wait = RoutineWait{RoutineWait::Kind::Request, 0, Ref<AsyncRequest>(request)};
      return {};
    }

   private:
    std::suspend_always Suspend(RoutineWait::Kind kind, float seconds = 0) {
      wait = RoutineWait{kind, seconds, nullptr};
      return {};
    }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, nullptr)) {}
  Routine& operator=(Routine other) noexcept {
    std::swap(handle_, other.handle_);
    return *this;
  }
  ~Routine() {
    if (handle_) handle_.destroy();
  }

  /// Hands the frame over; the routine is empty afterwards.
  Handle Release() noexcept { return std::exchange(handle_, nullptr); }
  explicit operator bool() const noexcept { return static_cast<bool>(handle_); }

 private:
  explicit Routine(Handle handle) : handle_(handle) {}
  Handle handle_;
};

}  // namespace quillon::engine
