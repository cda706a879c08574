#include "ui/win/timer.h"

#include <algorithm>

#include "ui/win/form.h"

namespace ostrand::win {

Timer::Timer(Form& owner, UINT_PTR id, UINT interval_ms, bool enabled)
    : owner_(owner), id_(id), interval_ms_(interval_ms) {
  owner_.timers_.push_back(this);
  set_enabled(enabled);
}

Timer::~Timer() {
  set_enabled(false);
  std::erase(owner_.timers_, this);
}

void Timer::set_enabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  if (enabled_) {
    SetTimer(owner_.hwnd(), id_, interval_ms_, nullptr);
  } else {
    KillTimer(owner_.hwnd(), id_);
  }
}

void Timer::restart(UINT interval_ms) {
  interval_ms_ = interval_ms;
  enabled_ = true;
  SetTimer(owner_.hwnd(), id_, interval_ms_, nullptr);
}

void Timer::tick() {
  // A tick already queued when the timer was stopped is dropped.
  if (enabled_ && on_tick) on_tick();
}

}  // namespace ostrand::win
