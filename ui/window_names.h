// Names the program's windows give to the system, by which other programs
// and the tests find them. Never translated.
#pragma once

namespace ostrand::window_names {

// The window classes, named after the forms' classes.
inline constexpr const wchar_t* k_form1_class = L"TForm1";
inline constexpr const wchar_t* k_form2_class = L"TForm2";
// The hidden window that keeps the notification-area icon.
inline constexpr const wchar_t* k_tray_window_class = L"OstrandTrayWindow";
// Registered message: a second start asks the running copy for its main
// window.
inline constexpr const wchar_t* k_show_main_window_message = L"Ostrand.ShowMainWindow";

}  // namespace ostrand::window_names
