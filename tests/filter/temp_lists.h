// A throwaway lists folder for one test: files are written into a fresh
// temporary folder and removed with it.
#pragma once

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <string_view>

namespace ostrand::testing {

class TempLists {
 public:
  TempLists() {
    std::random_device seed;
    dir_ = std::filesystem::temp_directory_path() / ("ostrand-test-" + std::to_string(seed()));
    std::filesystem::create_directories(dir_);
  }
  ~TempLists() {
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
  }
  TempLists(const TempLists&) = delete;
  TempLists& operator=(const TempLists&) = delete;

  // Writes content byte for byte (no line-end translation).
  void write(const std::string& name, std::string_view content) const {
    std::ofstream(dir_ / name, std::ios::binary).write(content.data(), static_cast<std::streamsize>(content.size()));
  }
  std::string path(const std::string& name) const { return (dir_ / name).string(); }
  std::string dir() const { return dir_.string(); }

 private:
  std::filesystem::path dir_;
};

}  // namespace ostrand::testing
