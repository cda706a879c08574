// A throwaway folder for one test: a fresh folder under the temporary
// folder, its files written and read byte for byte, removed with it. The
// one temporary-folder helper of the native and the Windows tests alike.
#pragma once

#include <atomic>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <string_view>

namespace ostrand::test_support {

class TempFolder {
 public:
  TempFolder() {
    // Test programs run side by side (under Wine too): a random part tells
    // processes apart, the counter the folders of one process.
    static std::atomic<unsigned> counter{0};
    const unsigned process_part = std::random_device()();
    const std::filesystem::path base = std::filesystem::temp_directory_path();
    do {
      path_ = base / ("ostrand-test-" + std::to_string(process_part) + "-" + std::to_string(counter++));
    } while (!std::filesystem::create_directories(path_));
  }
  ~TempFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& root() const { return path_; }
  std::string dir() const { return path_.string(); }
  // root / name as an 8-bit path.
  std::string path(std::string_view name = "") const { return (path_ / name).string(); }
  // Writes content with no line-end translation; returns the file's path.
  std::string write(const std::string& name, std::string_view content) const {
    std::ofstream(path_ / name, std::ios::binary)
        .write(content.data(), static_cast<std::streamsize>(content.size()));
    return path(name);
  }
  std::string read(const std::string& name) const {
    std::ifstream in(path_ / name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

 private:
  std::filesystem::path path_;
};

}  // namespace ostrand::test_support
