// Runs an event handler so that an error it lets escape is shown with the
// application's exception display and the message loop goes on: no C++
// exception may unwind through the system's window procedures.
#pragma once

#include <exception>
#include <utility>

#include "win/notice.h"

namespace ostrand::win {

template <typename Handler>
void run_guarded(Handler&& handler) {
  try {
    std::forward<Handler>(handler)();
  } catch (const std::exception& error) {
    show_exception(error.what());
  } catch (...) {
    show_exception("");
  }
}

}  // namespace ostrand::win
