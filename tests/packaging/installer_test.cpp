// The setup file as a parent and an administrator use it, under Wine: a
// silent install into the user's folder, the installed program started from
// its Start-menu entry, an upgrade over a parent's changes, and the
// uninstaller, which removes nothing without the password or the unlock
// code and everything it installed with it.
#include <gtest/gtest.h>
#include <objbase.h>
#include <shlobj.h>
#include <shobjidl.h>
#include <windows.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "settings/registry_names.h"
#include "settings/settings_store.h"
#include "tests/fixtures/fixture_support.h"
#include "tests/settings/registry_test_support.h"

namespace ostrand {
namespace {

using namespace test_support;
namespace fs = std::filesystem;

constexpr const char* k_uninstall_key = "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Ostrand";
constexpr const char* k_main_window_class = "TForm1";
constexpr const char* k_settings_window_class = "TForm2";
constexpr const char* k_message_box_class = "#32770";
// A title the shipped lists forbid ("xxx" is one of their bad keywords).
constexpr const char* k_forbidden_title = "xxx galeria";
// "Góra 7": ó is the same byte in code pages 1250 and 1252.
constexpr const char* k_password = "G\xF3ra 7";
constexpr DWORD k_unlock_code = 4321;
// The uninstaller's exit code when it refuses.
constexpr DWORD k_refused = 2;
// Unpacking a few megabytes under Wine on a loaded machine.
constexpr std::chrono::milliseconds k_setup_patience = 120s;

std::string known_folder(int csidl) {
  char path[MAX_PATH] = {};
  if (FAILED(SHGetFolderPathA(nullptr, csidl, nullptr, SHGFP_TYPE_CURRENT, path))) return {};
  return path;
}

fs::path install_folder() { return fs::path(known_folder(CSIDL_LOCAL_APPDATA)) / "Programs" / "Ostrand"; }
std::string installed_program() { return (install_folder() / "ostrand.exe").string(); }
fs::path start_menu_entry() { return fs::path(known_folder(CSIDL_PROGRAMS)) / "Ostrand.lnk"; }
std::string quoted(const std::string& text) { return '"' + text + '"'; }

// The product version in a program's version resource, "major.minor.patch";
// empty when it has none.
std::string product_version(const std::string& program) {
  const DWORD size = GetFileVersionInfoSizeA(program.c_str(), nullptr);
  std::vector<char> info(size);
  VS_FIXEDFILEINFO* fixed = nullptr;
  UINT length = 0;
  if (size == 0 || !GetFileVersionInfoA(program.c_str(), 0, size, info.data()) ||
      !VerQueryValueA(info.data(), "\\", reinterpret_cast<void**>(&fixed), &length) || fixed == nullptr) {
    return {};
  }
  return std::to_string(HIWORD(fixed->dwProductVersionMS)) + "." +
         std::to_string(LOWORD(fixed->dwProductVersionMS)) + "." +
         std::to_string(HIWORD(fixed->dwProductVersionLS));
}

// The files under folder, as relative paths with forward slashes.
std::set<std::string> files_under(const fs::path& folder) {
  std::set<std::string> files;
  if (!fs::exists(folder)) return files;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    if (entry.is_regular_file()) files.insert(fs::relative(entry.path(), folder).generic_string());
  }
  return files;
}

// What an installation holds: the build's staged files and the uninstaller.
std::set<std::string> expected_installation() {
  std::set<std::string> files = files_under(built_program("packaging/stage"));
  files.insert("uninstall.exe");
  return files;
}

// A text value as stored (its terminating NUL cut off); nothing when absent.
std::optional<std::string> text_value(const char* key, const char* name) {
  const auto value = stored_value(key, name);
  if (!value || (value->type != REG_SZ && value->type != REG_EXPAND_SZ)) return std::nullopt;
  std::string text(value->bytes.begin(), value->bytes.end());
  return text.substr(0, text.find('\0'));
}

// The program a shortcut starts.
std::string shortcut_target(const fs::path& shortcut) {
  std::string target;
  CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  IShellLinkA* link = nullptr;
  if (SUCCEEDED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkA,
                                 reinterpret_cast<void**>(&link)))) {
    IPersistFile* file = nullptr;
    if (SUCCEEDED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file)))) {
      char path[MAX_PATH] = {};
      if (SUCCEEDED(file->Load(shortcut.wstring().c_str(), STGM_READ)) &&
          SUCCEEDED(link->GetPath(path, MAX_PATH, nullptr, 0))) {
        target = path;
      }
      file->Release();
    }
    link->Release();
  }
  CoUninitialize();
  return target;
}

// The report's entries, three lines each; only their titles are needed.
std::vector<std::string> report_titles(const std::string& report) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = report.find("\r\n", start)) != std::string::npos; start = end + 2) {
    lines.push_back(report.substr(start, end - start));
  }
  std::vector<std::string> titles;
  for (std::size_t i = 2; i < lines.size(); i += 3) titles.push_back(lines[i]);
  return titles;
}

// Everything the uninstaller could touch, to compare before and after.
struct InstallationState {
  std::set<std::string> files;
  std::optional<std::string> autostart;
  std::optional<std::string> uninstall_entry;
  bool start_menu_entry = false;
  std::optional<StoredValue> password;

  bool operator==(const InstallationState& other) const {
    return files == other.files && autostart == other.autostart && uninstall_entry == other.uninstall_entry &&
           start_menu_entry == other.start_menu_entry && password.has_value() == other.password.has_value() &&
           (!password || password->bytes == other.password->bytes);
  }
};

InstallationState installation_state() {
  return {files_under(install_folder()), text_value(registry_names::k_run_key, registry_names::k_autostart),
          text_value(k_uninstall_key, "UninstallString"), fs::exists(start_menu_entry()),
          stored_value(registry_names::k_product_key, registry_names::k_password)};
}

class Installer : public RegistryTest {
 protected:
  void SetUp() override {
    RegistryTest::SetUp();
    remove_installation();
  }
  void TearDown() override {
    remove_installation();
    RegistryTest::TearDown();
  }

  static void remove_installation() {
    std::error_code ignored;
    fs::remove_all(install_folder(), ignored);
    fs::remove(start_menu_entry(), ignored);
    RegDeleteTreeA(HKEY_CURRENT_USER, k_uninstall_key);
    RegDeleteKeyA(HKEY_CURRENT_USER, k_uninstall_key);
  }

  // The setup file run silently; its exit code.
  std::optional<DWORD> run_setup() const {
    const ChildProcess setup(built_program(OSTRAND_SETUP_FILE), "/S", elsewhere_.root().string());
    return setup.wait_for_exit(k_setup_patience);
  }

  // The uninstaller run silently with arguments, the way it runs itself:
  // a copy outside the installation, told where the installation is.
  std::optional<DWORD> run_uninstaller(const std::string& arguments) const {
    const TempFolder copy_folder;
    const fs::path copy = copy_folder.root() / "uninstall.exe";
    fs::copy_file(install_folder() / "uninstall.exe", copy);
    const ChildProcess uninstaller(copy.string(), "/S " + arguments + " _?=" + install_folder().string(),
                                   copy_folder.root().string());
    return uninstaller.wait_for_exit(k_setup_patience);
  }

  // A parent who has set a password; the installation's unlock code fixed.
  static void set_password_and_unlock_code() {
    set_password(k_password);
    put_dword(registry_names::k_product_key, registry_names::k_unlock_code, k_unlock_code);
  }

  // The uninstaller as a parent starts it from the list of programs: with
  // its pages. A copy outside the installation, as it runs itself.
  std::unique_ptr<ChildProcess> start_uninstaller_pages() const {
    fs::copy_file(install_folder() / "uninstall.exe", uninstaller_copy_.root() / "uninstall.exe");
    return std::make_unique<ChildProcess>((uninstaller_copy_.root() / "uninstall.exe").string(),
                                          "_?=" + install_folder().string(),
                                          uninstaller_copy_.root().string());
  }

  std::unique_ptr<FixtureBrowser> start_browser(const std::string& title) const {
    FixtureBrowser::Options options;
    options.title = title;
    options.address = "http://allowed.example/";
    return std::make_unique<FixtureBrowser>(log_, options);
  }
  bool redirected() const { return !log_.events("settext").empty(); }

  TempFolder elsewhere_;
  TempFolder uninstaller_copy_;
  FixtureLog log_{elsewhere_.path("log.txt")};
};

TEST_F(Installer, SilentInstallPutsEverythingInTheUsersFolderAndRegistersIt) {
  ASSERT_EQ(run_setup(), std::optional<DWORD>(0));

  EXPECT_EQ(files_under(install_folder()), expected_installation());
  EXPECT_EQ(read_file(install_folder() / "raport.txt"), "") << "the report starts empty";
  EXPECT_EQ(read_file(install_folder() / "lists" / "com.list"),
            read_file(fs::path(built_program("packaging/stage")) / "lists" / "com.list"));

  // Autostart exactly as the program writes it: its full path, quoted.
  EXPECT_EQ(text_value(registry_names::k_run_key, registry_names::k_autostart), quoted(installed_program()));

  EXPECT_EQ(text_value(k_uninstall_key, "DisplayName"), "Ostrand");
  EXPECT_EQ(text_value(k_uninstall_key, "DisplayVersion"), OSTRAND_VERSION);
  EXPECT_EQ(text_value(k_uninstall_key, "UninstallString"),
            quoted((install_folder() / "uninstall.exe").string()));
  EXPECT_EQ(text_value(k_uninstall_key, "DisplayIcon"), installed_program() + ",0");
  const auto size = stored_value(k_uninstall_key, "EstimatedSize");
  ASSERT_TRUE(size && size->type == REG_DWORD && size->bytes.size() == 4);
  const DWORD kilobytes = size->bytes[0] | size->bytes[1] << 8 | size->bytes[2] << 16 | size->bytes[3] << 24;
  EXPECT_GT(kilobytes, 1000u) << "the programs alone take megabytes";

  // One version throughout: the setup file, the programs, the entry.
  for (const std::string& program : {built_program(OSTRAND_SETUP_FILE), installed_program(),
                                     (install_folder() / "ostrand-check.exe").string(),
                                     (install_folder() / "ostrand-lists.exe").string()}) {
    EXPECT_EQ(product_version(program), OSTRAND_VERSION) << program;
  }
}

TEST_F(Installer, TheProgramStartsFromTheStartMenuEntryAndFiltersWithItsLists) {
  ASSERT_EQ(run_setup(), std::optional<DWORD>(0));
  const std::string target = shortcut_target(start_menu_entry());
  ASSERT_EQ(
      CompareStringA(LOCALE_INVARIANT, NORM_IGNORECASE, target.c_str(), -1, installed_program().c_str(), -1),
      CSTR_EQUAL)
      << target;

  // Started as the Start menu starts it, from some other folder.
  const ChildProcess program(target, "", elsewhere_.root().string());
  HWND settings = nullptr;
  HWND autostart_box = nullptr;
  ASSERT_TRUE(wait_until([&] {
    settings = find_window(program.process_id(), k_settings_window_class);
    autostart_box = settings
                        ? FindWindowExW(settings, nullptr, L"Button", L"Startuj po zalogowaniu użytkownika")
                        : nullptr;
    return autostart_box != nullptr;
  }));
  // The program reads the installer's autostart entry as its own.
  EXPECT_TRUE(wait_until([&] { return SendMessageA(autostart_box, BM_GETCHECK, 0, 0) == BST_CHECKED; }));

  const auto browser = start_browser(k_forbidden_title);
  ASSERT_EQ(browser->start_error(), "");
  EXPECT_TRUE(wait_until([&] { return redirected(); })) << "the installed lists were not used";
  // With the empty report in place the first start shows no error; a box
  // would have come before the first tick.
  EXPECT_EQ(find_window(program.process_id(), k_message_box_class), nullptr);

  // Opened as the parent opens it, with the unlock code in the main
  // window's field; only then does its quit button act.
  const HWND main_window = find_window(program.process_id(), k_main_window_class);
  const HWND field = main_window ? FindWindowExA(main_window, nullptr, "Edit", nullptr) : nullptr;
  ASSERT_NE(field, nullptr);
  DWORD code = 0;
  DWORD size = sizeof code;
  ASSERT_EQ(RegGetValueA(HKEY_CURRENT_USER, registry_names::k_product_key, registry_names::k_unlock_code,
                         RRF_RT_REG_DWORD, nullptr, &code, &size),
            ERROR_SUCCESS);
  SendMessageA(field, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(std::to_string(code).c_str()));
  // The field is checked once its text stands still.
  ASSERT_TRUE(wait_until([&] { return IsWindowVisible(settings) != FALSE; }));
  const HWND quit = FindWindowExA(settings, nullptr, "Button", "Zamknij monitor");
  ASSERT_NE(quit, nullptr);
  PostMessageA(settings, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(quit), BN_CLICKED),
               reinterpret_cast<LPARAM>(quit));
  EXPECT_TRUE(answer_yes(program.process_id())) << "no question before the filter ends";
  EXPECT_EQ(program.wait_for_exit(), std::optional<DWORD>(0));
  EXPECT_EQ(report_titles(read_file(install_folder() / "raport.txt")),
            std::vector<std::string>{k_forbidden_title});
}

TEST_F(Installer, AnUpgradeKeepsTheParentsListsReportAndChoiceAndSavesTheRunningCopysReport) {
  ASSERT_EQ(run_setup(), std::optional<DWORD>(0));
  const fs::path lists = install_folder() / "lists";
  const std::string own_keywords = read_file(lists / "bad_keywords") + "slowo_rodzica\r\n";
  write_file(lists / "bad_keywords", own_keywords);
  write_file(lists / "good_user_sites", "szkola.example\r\n");
  write_file(lists / "com.list", "1\r\nstale.example\r\n");
  write_file(install_folder() / "raport.txt", "older entry\r\n");
  // The parent switched autostart off.
  RegDeleteKeyValueA(HKEY_CURRENT_USER, registry_names::k_run_key, registry_names::k_autostart);

  // A running copy with an entry not yet written to its report.
  const ChildProcess program(installed_program(), "", install_folder().string());
  ASSERT_TRUE(wait_until([&] { return find_window(program.process_id(), k_main_window_class) != nullptr; }));
  const auto browser = start_browser(k_forbidden_title);
  ASSERT_EQ(browser->start_error(), "");
  ASSERT_TRUE(wait_until([&] { return redirected(); }));

  ASSERT_EQ(run_setup(), std::optional<DWORD>(0));
  EXPECT_TRUE(program.wait_for_exit().has_value()) << "the running copy was not asked to quit";

  EXPECT_EQ(read_file(lists / "bad_keywords"), own_keywords);
  EXPECT_EQ(read_file(lists / "good_user_sites"), "szkola.example\r\n");
  EXPECT_EQ(read_file(lists / "com.list"),
            read_file(fs::path(built_program("packaging/stage")) / "lists" / "com.list"))
      << "the domain lists come with the new version";
  const std::string report = read_file(install_folder() / "raport.txt");
  ASSERT_TRUE(report.starts_with("older entry\r\n")) << report;
  const auto titles = report_titles(report.substr(13));
  ASSERT_FALSE(titles.empty()) << "the running copy's report was not saved: " << report;
  EXPECT_EQ(titles.front(), k_forbidden_title);
  EXPECT_EQ(text_value(registry_names::k_run_key, registry_names::k_autostart), std::nullopt)
      << "the upgrade switched autostart back on";
  EXPECT_EQ(files_under(install_folder()), expected_installation());
}

// The uninstaller's wizard as a person meets it: its window, its buttons,
// and the page it shows (the password page has a password field, the
// confirmation an "Odinstaluj" button).
class UninstallerPages {
 public:
  static constexpr int k_back = 3;

  explicit UninstallerPages(DWORD process_id) : process_id_(process_id) {}

  bool shown() {
    return wait_until(
        [&] {
          wizard_ = find_window(process_id_, k_message_box_class);
          return wizard_ != nullptr && IsWindowVisible(wizard_) && button(IDOK) != nullptr;
        },
        k_setup_patience);
  }
  HWND button(int id) const { return GetDlgItem(wizard_, id); }
  // What a person can do with a button: see it and press it.
  bool can_press(int id) const { return IsWindowVisible(button(id)) && IsWindowEnabled(button(id)); }
  // Posted: a press that opens a message box must not hold the test.
  void press(int id) const { PostMessageW(button(id), BM_CLICK, 0, 0); }
  bool on_confirmation() const {
    wchar_t text[32] = {};
    GetWindowTextW(button(IDOK), text, 32);
    return std::wstring(text) == L"&Odinstaluj";
  }
  HWND password_field() const {
    HWND field = nullptr;
    EnumChildWindows(
        wizard_,
        [](HWND child, LPARAM found) {
          if (IsWindowVisible(child) && (GetWindowLongW(child, GWL_STYLE) & ES_PASSWORD)) {
            *reinterpret_cast<HWND*>(found) = child;
          }
          return TRUE;
        },
        reinterpret_cast<LPARAM>(&field));
    return field;
  }

 private:
  DWORD process_id_;
  HWND wizard_ = nullptr;
};

TEST_F(Installer, TheUninstallersFirstPageHasNoBackButtonThatClosesIt) {
  ASSERT_EQ(run_setup(), std::optional<DWORD>(0));
  const InstallationState before = installation_state();
  // With no password set the first page is the confirmation.
  const auto uninstaller = start_uninstaller_pages();
  UninstallerPages pages(uninstaller->process_id());
  ASSERT_TRUE(pages.shown());
  ASSERT_TRUE(wait_until([&] { return pages.on_confirmation(); }));
  EXPECT_EQ(pages.password_field(), nullptr);
  if (pages.can_press(UninstallerPages::k_back)) pages.press(UninstallerPages::k_back);
  ASSERT_FALSE(uninstaller->wait_for_exit(2s).has_value()) << "Back on the first page closed the uninstaller";
  EXPECT_FALSE(pages.can_press(UninstallerPages::k_back)) << "a Back button with nothing before it";

  // Cancel still ends it, and nothing was removed.
  pages.press(IDCANCEL);
  EXPECT_TRUE(uninstaller->wait_for_exit(k_setup_patience).has_value());
  EXPECT_TRUE(installation_state() == before);
}

TEST_F(Installer, BackOnTheConfirmationLeadsToThePasswordPageWhichHasNoBackButton) {
  ASSERT_EQ(run_setup(), std::optional<DWORD>(0));
  set_password_and_unlock_code();
  const InstallationState before = installation_state();
  const auto uninstaller = start_uninstaller_pages();
  UninstallerPages pages(uninstaller->process_id());
  ASSERT_TRUE(pages.shown());
  ASSERT_TRUE(wait_until([&] { return pages.password_field() != nullptr; }));
  EXPECT_FALSE(pages.can_press(UninstallerPages::k_back)) << "a Back button on the first page";

  // The password opens the confirmation, whose Back leads to the password
  // page again.
  SendMessageA(pages.password_field(), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(k_password));
  pages.press(IDOK);
  ASSERT_TRUE(wait_until([&] { return pages.on_confirmation(); }, k_setup_patience));
  ASSERT_TRUE(wait_until([&] { return pages.can_press(UninstallerPages::k_back); }));
  pages.press(UninstallerPages::k_back);
  EXPECT_TRUE(wait_until([&] { return pages.password_field() != nullptr; }));
  EXPECT_FALSE(uninstaller->wait_for_exit(0ms).has_value());

  pages.press(IDCANCEL);
  EXPECT_TRUE(uninstaller->wait_for_exit(k_setup_patience).has_value());
  EXPECT_TRUE(installation_state() == before);
}

TEST_F(Installer, TheUninstallerRefusesAWrongAnswerAndRemovesNothing) {
  ASSERT_EQ(run_setup(), std::optional<DWORD>(0));
  set_password_and_unlock_code();
  const InstallationState before = installation_state();

  const std::string password = k_password;
  const std::vector<std::string> wrong_answers = {
      "",                                     // no password given
      "/PASSWORD=",                           // an empty one
      "/PASSWORD=" + quoted("g\xF3ra 7"),     // another case
      "/PASSWORD=" + quoted(password + " "),  // a space more
      "/PASSWORD=G\xF3ra",                    // only the first word
      "/PASSWORD=04321",                      // the code with a leading zero
  };
  for (const std::string& arguments : wrong_answers) {
    EXPECT_EQ(run_uninstaller(arguments), std::optional<DWORD>(k_refused)) << arguments;
    EXPECT_TRUE(installation_state() == before) << "changed by a refused uninstall: " << arguments;
  }
}

TEST_F(Installer, WithThePasswordOrTheUnlockCodeTheUninstallerRemovesEverythingItInstalled) {
  for (const std::string& answer : {quoted(k_password), std::to_string(k_unlock_code)}) {
    ASSERT_EQ(run_setup(), std::optional<DWORD>(0));
    set_password_and_unlock_code();
    const ChildProcess program(installed_program(), "", install_folder().string());
    ASSERT_TRUE(
        wait_until([&] { return find_window(program.process_id(), k_main_window_class) != nullptr; }));

    EXPECT_EQ(run_uninstaller("/PASSWORD=" + answer + " /PURGE"), std::optional<DWORD>(0)) << answer;
    EXPECT_TRUE(program.wait_for_exit().has_value()) << "the running copy was not asked to quit";
    EXPECT_FALSE(fs::exists(install_folder())) << answer;
    EXPECT_FALSE(fs::exists(start_menu_entry()));
    EXPECT_EQ(text_value(registry_names::k_run_key, registry_names::k_autostart), std::nullopt);
    EXPECT_FALSE(key_exists(k_uninstall_key));
    EXPECT_FALSE(key_exists(registry_names::k_maker_key)) << "settings asked to go";
  }
}

TEST_F(Installer, UnlessToldToPurgeTheUninstallerKeepsTheSettingsWordListsAndReport) {
  ASSERT_EQ(run_setup(), std::optional<DWORD>(0));
  set_password_and_unlock_code();
  write_file(install_folder() / "raport.txt", "older entry\r\n");
  // An autostart entry of a copy elsewhere is not this installation's.
  const std::string other_copy = quoted("C:\\elsewhere\\ostrand.exe");
  put_text(registry_names::k_run_key, registry_names::k_autostart, other_copy);

  EXPECT_EQ(run_uninstaller("/PASSWORD=" + quoted(k_password)), std::optional<DWORD>(0));
  EXPECT_EQ(files_under(install_folder()),
            (std::set<std::string>{"lists/bad_keywords", "lists/bad_user_sites", "lists/good_keywords",
                                   "lists/good_user_sites", "raport.txt"}));
  EXPECT_EQ(read_file(install_folder() / "raport.txt"), "older entry\r\n");
  EXPECT_TRUE(stored_value(registry_names::k_product_key, registry_names::k_password).has_value());
  EXPECT_EQ(text_value(registry_names::k_run_key, registry_names::k_autostart), other_copy);
  EXPECT_FALSE(key_exists(k_uninstall_key));
  EXPECT_FALSE(fs::exists(start_menu_entry()));
}

}  // namespace
}  // namespace ostrand
