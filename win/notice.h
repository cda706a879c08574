// The two kinds of box the program shows: its own Polish sentences (text
// and caption the same, OK only, no icon, owned by the settings window) and
// the application's exception display (an error's message under the
// application title). Tests replace both so that nothing blocks.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <string_view>

namespace ostrand {

// The sentences the program shows on its own.
namespace notice {
inline constexpr const wchar_t* k_registry_open = L"Problem z otwarciem rejestru!";
inline constexpr const wchar_t* k_registry_write = L"Problem z zapisem rejestru!";
inline constexpr const wchar_t* k_bad_time = L"Zły format czasu!";
inline constexpr const wchar_t* k_report_not_saved = L"Raport niezapisany!";
inline constexpr const wchar_t* k_file_open = L"Błąd otwarcia pliku";
inline constexpr const wchar_t* k_list_not_saved = L"Lista niezapisana!";
inline constexpr const wchar_t* k_empty_password = L"Hasło nie może być puste!";
}  // namespace notice

// Shows sentence as a modal box owned by the notice owner.
void show_notice(const wchar_t* sentence);
// Shows a longer text that names what it is about under a short caption,
// otherwise as above (a handler receives the text).
void show_notice(const std::wstring& text, const wchar_t* caption);
// Asks a question with Yes and No, No the default, owned by the notice
// owner; true for Yes.
bool ask_question(const wchar_t* question, const wchar_t* caption);

// The window that owns the boxes (the settings window); none until set.
void set_notice_owner(HWND owner);

// Shows an error the program did not handle itself: the message (8-bit),
// with a full stop added when its last character sorts after '.', under the
// application title, with an error icon.
void show_exception(std::string_view message);
// The caption of the exception display; until set, the program file's
// base name.
void set_application_title(std::string title);
const std::string& application_title();

// Replaces what the boxes do (tests record instead of showing); an empty
// function restores the real box. Returns the previous handler.
using NoticeHandler = std::function<void(std::wstring_view sentence)>;
using ExceptionHandler = std::function<void(std::string_view text, std::string_view caption)>;
NoticeHandler set_notice_handler(NoticeHandler handler);
using QuestionHandler = std::function<bool(std::wstring_view question)>;
QuestionHandler set_question_handler(QuestionHandler handler);
ExceptionHandler set_exception_handler(ExceptionHandler handler);

// The text the exception display shows for message.
std::string exception_display_text(std::string_view message);

}  // namespace ostrand
