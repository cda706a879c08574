// Reading the report settings step by step, so that the settings window
// gets report_to_file even when reading the file name fails afterwards.
#pragma once

#include <functional>
#include <string>

namespace ostrand {

// Reads Raport, then Raport_plik; each found is handed over at once.
// Raises RegistryError.
void read_report_settings(const std::function<void(bool)>& on_report_to_file,
                          const std::function<void(const std::string&)>& on_report_file_name);

}  // namespace ostrand
