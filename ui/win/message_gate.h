// The one door through which other threads and programs reach the
// program's windows. Any program on the desktop may send or post any
// message to any window of the program; from outside the gate lets in only
// what changes nothing (painting, hit tests, reads), the keys and clicks of
// a window that takes them, and what the window in charge says it takes
// (an opened settings window takes everything). Everything else is
// refused, whatever its number, and the creation and the end of a window
// are never taken from outside: only the program makes and ends its
// windows.
//
// Sent messages are judged in the window's procedure, by a subclass the
// gate puts on every window the thread makes, the system's own included (a
// combo box's list, menus, tooltips, IME windows), ahead of any other.
// Posted ones are judged as a message loop takes them from the queue,
// whichever loop it is (the program's own, a message box's, a menu's), by a
// hook that turns a refused one into WM_NULL. Message-only windows are left
// to their owners.
#pragma once

#include <windows.h>

namespace ostrand::win {

class Window;

// What a window does with a message from outside.
enum class FromOutside {
  refused,
  // Handled as if the program had sent it: what it then does is the
  // program's own.
  taken,
  // Answered 0 at once, then handled as the program's own: for an event
  // that may run a long while (a menu) and whose sender waits for nothing.
  answered_first,
};

// Puts the gate on the calling thread, once: on every window it makes from
// now on, and on every message its loops take from the queue.
void guard_this_thread();

// Puts the gate ahead of the subclasses put on the window since it was made.
void gate_first(HWND window);

// The C++ object of each of the thread's windows that has one, for the
// window procedure and the gate; never read from the window itself, which
// any program may write.
void keep_window(HWND window, Window* object);
void forget_window(HWND window);
Window* kept_window(HWND window);

// Marks, for as long as it lives, what the program does to its own
// controls while it answers a message from outside (a session end that
// adds a report entry, say): changes it makes then are its own, not the
// sender's.
class ProgramChange {
 public:
  ProgramChange();
  ~ProgramChange();
  ProgramChange(const ProgramChange&) = delete;
  ProgramChange& operator=(const ProgramChange&) = delete;
  static bool active();
};

// Ends the thread's message loop: the one WM_QUIT the gate lets through.
void quit_message_loop();

}  // namespace ostrand::win
