#include "ui/win/message_gate.h"

#include <commctrl.h>

#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "ui/win/window.h"

namespace ostrand::win {

namespace {

constexpr UINT_PTR k_gate_subclass_id = 0x6761;  // "ga"
// The system's caret and scrolling timers; posted ones are real only with
// no procedure, since the program sets none.
constexpr UINT k_system_timer = 0x0118;
// A walk from a window to the one in charge goes through parents and
// owners; a loop of owners made from outside must not hold it.
constexpr int k_longest_walk = 64;

thread_local int t_program_changes = 0;
// Inside a message from outside that a window took as the program's own.
thread_local int t_taken_depth = 0;
thread_local bool t_quitting = false;
thread_local HHOOK t_get_message_hook = nullptr;
thread_local HHOOK t_create_hook = nullptr;

std::unordered_map<HWND, Window*>& windows() {
  thread_local std::unordered_map<HWND, Window*> kept;
  return kept;
}

// The windows the gate is on.
std::unordered_set<HWND>& gated() {
  thread_local std::unordered_set<HWND> windows;
  return windows;
}

bool in_range(UINT message, UINT first, UINT last) { return message >= first && message <= last; }

// What only the program causes: a window's creation and end, a loop's end.
bool makes_or_ends(UINT message) {
  switch (message) {
    case WM_NCCREATE:
    case WM_CREATE:
    case WM_DESTROY:
    case WM_NCDESTROY:
    case WM_QUIT:
      return true;
  }
  return false;
}

// The keys, the mouse and the IME's characters: what a person does to a
// window, which only a window that takes input acts on.
bool is_input(UINT message) {
  return in_range(message, WM_KEYFIRST, WM_KEYLAST) || in_range(message, WM_MOUSEFIRST, WM_MOUSELAST) ||
         in_range(message, WM_NCMOUSEMOVE, WM_NCXBUTTONDBLCLK) ||
         in_range(message, WM_NCMOUSEHOVER, WM_MOUSELEAVE) ||
         in_range(message, WM_IME_STARTCOMPOSITION, WM_IME_KEYLAST) || message == WM_IME_CHAR ||
         message == WM_IME_COMPOSITIONFULL || message == WM_IME_KEYDOWN || message == WM_IME_KEYUP ||
         // The keyboard layout's hot key, which the system posts.
         message == WM_INPUTLANGCHANGEREQUEST;
}

// The system's notices of what it has done to a window, or is about to do
// whatever the window answers: shown, moved, activated, the focus taken.
// Under Wine they come from other threads (a ShowWindow from another
// program reaches the window that way), and a window that did not see
// them would not undo a show it refuses. A forged one misleads a window
// about its place or focus at worst, and changes nothing it holds.
bool is_notice_of_change(UINT message) {
  switch (message) {
    case WM_SHOWWINDOW:
    case WM_WINDOWPOSCHANGING:
    case WM_WINDOWPOSCHANGED:
    case WM_STYLECHANGING:
    case WM_STYLECHANGED:
    case WM_MOVE:
    case WM_SIZE:
    case WM_NCCALCSIZE:
    case WM_ACTIVATE:
    case WM_ACTIVATEAPP:
    case WM_NCACTIVATE:
    case WM_CHILDACTIVATE:
    case WM_MOUSEACTIVATE:
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
    case WM_CAPTURECHANGED:
    case WM_ENABLE:
    case WM_INPUTLANGCHANGE:
    case WM_IME_SETCONTEXT:
    case WM_IME_NOTIFY:
    case WM_IME_SELECT:
    case WM_IME_REQUEST:
    case WM_QUERYNEWPALETTE:
    case WM_PALETTECHANGED:
    case 0x0287:  // the IME's own notice to its window, which Wine sends from its thread
      return true;
  }
  return false;
}

bool is_password_field(HWND window) { return GetWindowLongW(window, GWL_STYLE) & ES_PASSWORD; }

// Painting, hit tests, reads of size, text and state, and the system's
// notices of a changed setting: nothing that changes what a window holds.
bool changes_nothing(HWND window, UINT message, LPARAM lparam, bool posted) {
  switch (message) {
    case WM_NULL:
    case WM_PAINT:
    case WM_NCPAINT:
    case WM_ERASEBKGND:
    case WM_SYNCPAINT:
    case WM_PRINT:
    case WM_PRINTCLIENT:
    case WM_NCHITTEST:
    case WM_SETCURSOR:
    case WM_GETFONT:
    case WM_GETICON:
    case WM_GETOBJECT:
    case WM_GETDLGCODE:
    case WM_GETMINMAXINFO:
    case WM_QUERYDRAGICON:
    case WM_GETHOTKEY:
    case WM_QUERYUISTATE:
    // The system's, as every window gets them; the main window's handlers
    // decide what they are worth.
    case WM_QUERYENDSESSION:
    case WM_ENDSESSION:
    case WM_TIMECHANGE:
    case WM_SETTINGCHANGE:
    case WM_SYSCOLORCHANGE:
    case WM_THEMECHANGED:
    case WM_FONTCHANGE:
    case WM_DISPLAYCHANGE:
    case WM_DEVMODECHANGE:
    // Edits.
    case EM_GETSEL:
    case EM_GETLINECOUNT:
    case EM_GETLIMITTEXT:
    case EM_GETMODIFY:
    case EM_GETFIRSTVISIBLELINE:
    case EM_LINEINDEX:
    case EM_LINELENGTH:
    case EM_LINEFROMCHAR:
    case EM_GETRECT:
    case EM_GETPASSWORDCHAR:
    case EM_GETMARGINS:
    case EM_POSFROMCHAR:
    case EM_CHARFROMPOS:
    case EM_GETTHUMB:
    case EM_CANUNDO:
    // Buttons and check boxes.
    case BM_GETCHECK:
    case BM_GETSTATE:
    case BM_GETIMAGE:
    // Combo boxes.
    case CB_GETCOUNT:
    case CB_GETCURSEL:
    case CB_GETLBTEXT:
    case CB_GETLBTEXTLEN:
    case CB_GETITEMDATA:
    case CB_GETITEMHEIGHT:
    case CB_GETDROPPEDSTATE:
    case CB_GETDROPPEDCONTROLRECT:
    case CB_GETEDITSEL:
    case CB_GETEXTENDEDUI:
    case CB_GETTOPINDEX:
    case CB_GETHORIZONTALEXTENT:
    case CB_GETDROPPEDWIDTH:
    case CB_GETCOMBOBOXINFO:
    case CB_FINDSTRING:
    case CB_FINDSTRINGEXACT:
    // List boxes.
    case LB_GETCOUNT:
    case LB_GETCURSEL:
    case LB_GETTEXT:
    case LB_GETTEXTLEN:
    case LB_GETSEL:
    case LB_GETSELCOUNT:
    case LB_GETSELITEMS:
    case LB_GETTOPINDEX:
    case LB_GETITEMDATA:
    case LB_GETITEMRECT:
    case LB_GETITEMHEIGHT:
    case LB_GETCARETINDEX:
    case LB_GETANCHORINDEX:
    case LB_GETHORIZONTALEXTENT:
    case LB_FINDSTRING:
    case LB_FINDSTRINGEXACT:
    case LB_ITEMFROMPOINT:
    case LB_GETLISTBOXINFO:
      return true;
    // A text typed into a password field is the parent's secret.
    case WM_GETTEXT:
    case WM_GETTEXTLENGTH:
    case EM_GETLINE:
      return !is_password_field(window);
    // The system's timers come through the queue with no procedure; one
    // sent, or naming a procedure to call, is a forgery.
    case WM_TIMER:
    case k_system_timer:
      return posted && lparam == 0;
  }
  return false;
}

bool is_dialog_box(HWND window) {
  char class_name[8] = {};
  return GetClassNameA(window, class_name, sizeof class_name) && std::string_view(class_name) == "#32770";
}

// How the gate judges a message from outside at window.
FromOutside judge(HWND window, UINT message, WPARAM wparam, LPARAM lparam, bool posted) {
  if (makes_or_ends(message)) return FromOutside::refused;
  // The close button of a window the desktop's window manager decorates:
  // Wine posts its system command from there. Judged as the close it is;
  // any other system command (a restore would show a hidden window) is not.
  if (message == WM_SYSCOMMAND && (wparam & 0xFFF0) == SC_CLOSE) message = WM_CLOSE;
  if (changes_nothing(window, message, lparam, posted) || is_notice_of_change(message))
    return FromOutside::taken;
  // The window in charge: the nearest one of the program's own up the
  // parents and owners (a control's form, the form owning a combo box's
  // list or a message box, the icon's window owning its menu).
  Window* keeper = nullptr;
  bool in_box = false;
  HWND at = window;
  for (int step = 0; at && step < k_longest_walk && !keeper; ++step, at = GetParent(at)) {
    keeper = kept_window(at);
    if (!keeper && is_dialog_box(at)) in_box = true;
  }
  if (is_input(message)) {
    // A message box waits for the parent's answer whatever the form
    // behind it; real input is never sent.
    const bool takes_input = in_box || !keeper || keeper->takes_input();
    return takes_input && posted ? FromOutside::taken : FromOutside::refused;
  }
  // Its answer, which the box also posts itself on a close, and the close.
  if (in_box && (message == WM_CLOSE || message == WM_COMMAND)) return FromOutside::answered_first;
  return keeper ? keeper->from_outside(window, message) : FromOutside::refused;
}

bool sent_from_outside() {
  // Not replied to yet: once the gate has answered an event first, what
  // the program does about it comes through here as ISMEX_REPLIED, while
  // a new message from outside does not.
  const DWORD how = InSendMessageEx(nullptr);
  return (how & (ISMEX_SEND | ISMEX_NOTIFY | ISMEX_CALLBACK)) != 0 && (how & ISMEX_REPLIED) == 0 &&
         t_program_changes == 0 && t_taken_depth == 0;
}

LRESULT CALLBACK gate_procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam, UINT_PTR,
                                DWORD_PTR) {
  if (sent_from_outside()) {
    switch (judge(window, message, wparam, lparam, false)) {
      case FromOutside::refused:
        return 0;
      case FromOutside::answered_first:
        // A notice (SendNotifyMessage, as the shell sends the icon's
        // events) has no reply to give, so what the program does about it
        // would still read as sent from outside: it is handled from the
        // queue instead, where the posted-message hook judges it again.
        if (InSendMessageEx(nullptr) & ISMEX_NOTIFY) {
          PostMessageW(window, message, wparam, lparam);
          return 0;
        }
        ReplyMessage(0);
        break;
      case FromOutside::taken: {
        ++t_taken_depth;
        const LRESULT result = DefSubclassProc(window, message, wparam, lparam);
        --t_taken_depth;
        return result;
      }
    }
  }
  if (message == WM_NCDESTROY) {
    RemoveWindowSubclass(window, &gate_procedure, k_gate_subclass_id);
    gated().erase(window);
  }
  return DefSubclassProc(window, message, wparam, lparam);
}

bool guarded(HWND window) { return gated().contains(window); }

LRESULT CALLBACK on_message_taken(int code, WPARAM removing, LPARAM lparam) {
  if (code == HC_ACTION) {
    MSG& message = *reinterpret_cast<MSG*>(lparam);
    if (message.message == WM_QUIT) {
      // Posted to the thread or to a window alike.
      if (!t_quitting) {
        message.message = WM_NULL;
      } else if (removing == PM_REMOVE) {
        t_quitting = false;
      }
    } else if (message.hwnd && guarded(message.hwnd) &&
               judge(message.hwnd, message.message, message.wParam, message.lParam, true) ==
                   FromOutside::refused) {
      message.message = WM_NULL;
    }
  }
  return CallNextHookEx(nullptr, code, removing, lparam);
}

LRESULT CALLBACK on_window_made(int code, WPARAM window_data, LPARAM lparam) {
  if (code == HCBT_CREATEWND) {
    const auto window = reinterpret_cast<HWND>(window_data);
    // A message-only window (its parent neither the desktop nor a window,
    // since it is no child) is left to its owner, which knows what its
    // messages are: COM's, the monitor's mailbox.
    const HWND parent = GetAncestor(window, GA_PARENT);
    const bool message_only =
        parent && parent != GetDesktopWindow() && !(GetWindowLongW(window, GWL_STYLE) & WS_CHILD);
    if (!message_only && SetWindowSubclass(window, &gate_procedure, k_gate_subclass_id, 0)) {
      gated().insert(window);
    }
  }
  return CallNextHookEx(nullptr, code, window_data, lparam);
}

}  // namespace

ProgramChange::ProgramChange() { ++t_program_changes; }
ProgramChange::~ProgramChange() { --t_program_changes; }
bool ProgramChange::active() { return t_program_changes > 0; }

void guard_this_thread() {
  if (t_create_hook) return;
  const DWORD thread = GetCurrentThreadId();
  t_create_hook = SetWindowsHookExW(WH_CBT, &on_window_made, nullptr, thread);
  t_get_message_hook = SetWindowsHookExW(WH_GETMESSAGE, &on_message_taken, nullptr, thread);
}

void gate_first(HWND window) {
  if (!guarded(window)) return;
  RemoveWindowSubclass(window, &gate_procedure, k_gate_subclass_id);
  SetWindowSubclass(window, &gate_procedure, k_gate_subclass_id, 0);
}

void keep_window(HWND window, Window* object) { windows()[window] = object; }

void forget_window(HWND window) { windows().erase(window); }

Window* kept_window(HWND window) {
  const auto found = windows().find(window);
  return found == windows().end() ? nullptr : found->second;
}

void quit_message_loop() {
  t_quitting = true;
  PostQuitMessage(0);
}

}  // namespace ostrand::win
