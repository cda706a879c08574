// A timer owned by a form, known by a named id: SetTimer and KillTimer on
// the form's window, its ticks delivered through the form's WM_TIMER.
#pragma once

#include <windows.h>

#include <functional>

namespace ostrand::win {

class Form;

class Timer {
 public:
  Timer(Form& owner, UINT_PTR id, UINT interval_ms, bool enabled);
  ~Timer();
  Timer(const Timer&) = delete;
  Timer& operator=(const Timer&) = delete;

  UINT_PTR id() const { return id_; }
  UINT interval() const { return interval_ms_; }
  bool enabled() const { return enabled_; }
  // Enabling a running timer changes nothing; enabling a stopped one
  // counts the interval from now.
  void set_enabled(bool enabled);
  // Runs with a new interval, counted from now, whether it ran or not.
  void restart(UINT interval_ms);

  std::function<void()> on_tick;

 private:
  friend class Form;
  void tick();

  Form& owner_;
  UINT_PTR id_;
  UINT interval_ms_;
  bool enabled_ = false;
};

}  // namespace ostrand::win
