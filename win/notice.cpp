#include "win/notice.h"

#include <utility>

namespace ostrand {

namespace {

HWND g_notice_owner = nullptr;
NoticeHandler g_notice_handler;
QuestionHandler g_question_handler;
ExceptionHandler g_exception_handler;
std::string g_application_title;

std::string program_base_name() {
  char path[MAX_PATH];
  const DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
  std::string name(path, length < MAX_PATH ? length : 0);
  if (const auto slash = name.find_last_of("\\/"); slash != std::string::npos) name.erase(0, slash + 1);
  if (const auto dot = name.rfind('.'); dot != std::string::npos) name.erase(dot);
  return name;
}

}  // namespace

void show_notice(const wchar_t* sentence) {
  if (g_notice_handler) {
    g_notice_handler(sentence);
    return;
  }
  MessageBoxW(g_notice_owner, sentence, sentence, MB_OK);
}

void show_notice(const std::wstring& text, const wchar_t* caption) {
  if (g_notice_handler) {
    g_notice_handler(text);
    return;
  }
  MessageBoxW(g_notice_owner, text.c_str(), caption, MB_OK);
}

bool ask_question(const wchar_t* question, const wchar_t* caption) {
  if (g_question_handler) return g_question_handler(question);
  return MessageBoxW(g_notice_owner, question, caption, MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) == IDYES;
}

void set_notice_owner(HWND owner) { g_notice_owner = owner; }

std::string exception_display_text(std::string_view message) {
  std::string text(message);
  if (!text.empty() && static_cast<unsigned char>(text.back()) > '.') text += '.';
  return text;
}

void show_exception(std::string_view message) {
  const std::string text = exception_display_text(message);
  if (g_exception_handler) {
    g_exception_handler(text, application_title());
    return;
  }
  MessageBoxA(nullptr, text.c_str(), application_title().c_str(), MB_OK | MB_ICONERROR);
}

void set_application_title(std::string title) { g_application_title = std::move(title); }

const std::string& application_title() {
  if (g_application_title.empty()) g_application_title = program_base_name();
  return g_application_title;
}

NoticeHandler set_notice_handler(NoticeHandler handler) {
  return std::exchange(g_notice_handler, std::move(handler));
}

QuestionHandler set_question_handler(QuestionHandler handler) {
  return std::exchange(g_question_handler, std::move(handler));
}

ExceptionHandler set_exception_handler(ExceptionHandler handler) {
  return std::exchange(g_exception_handler, std::move(handler));
}

}  // namespace ostrand
