#pragma once
/// A tween of one value read through a getter and written through a setter.

#include "base/Delegate.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenValue.h"

namespace quillon::tween {

/// Tweens a T from its value when the tween begins to `end`, writing each step through the setter.
template <class T>
class Tweener final : public Tween {
 public:
  using Getter = Delegate<T()>;
  using Setter = Delegate<void(T)>;

  Tweener(Getter getter, Setter setter, T end, float duration)
      : Tween(duration), getter_(std::move(getter)), setter_(std::move(setter)), end_(std::move(end)) {}

  const T& StartValue() const { return start_; }
  const T& EndValue() const { return to_; }

 protected:
  void Begin() override {
    start_ = getter_ ? getter_() : T{};
    to_ = Relative() ? TweenValue<T>::Add(start_, end_) : end_;
    firstStart_ = start_;
    firstTo_ = to_;
  }

  void Apply(float t) override {
    if (!setter_) return;
    if (t == 1.0f) {
      setter_(to_);
    } else if (t == 0.0f) {
      setter_(start_);
    } else {
      setter_(TweenValue<T>::Lerp(start_, to_, t));
    }
  }

  void Advance() override {
    T change = TweenValue<T>::Subtract(to_, start_);
    start_ = to_;
    to_ = TweenValue<T>::Add(to_, change);
  }

  void BackToFirstLoop() override {
    start_ = firstStart_;
    to_ = firstTo_;
  }

  void Release() override {
    getter_ = nullptr;
    setter_ = nullptr;
  }

 private:
  Getter getter_;
  Setter setter_;
  T end_;
  T start_{};
  T to_{};
  T firstStart_{};
  T firstTo_{};
};

}  // namespace quillon::tween
