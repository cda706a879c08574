// Whether quitting writes the report to a file, and the file's name.
#include "settings/registry_key.h"
#include "settings/registry_names.h"
#include "settings/report_settings_reader.h"
#include "settings/settings_store.h"

namespace ostrand {

void read_report_settings_into(ReportSettings& settings) {
  const RegistryKey key = RegistryKey::open(registry_names::k_product_key);
  if (key.value_exists(registry_names::k_report_to_file)) {
    settings.report_to_file = key.read_bool(registry_names::k_report_to_file);
  }
  if (key.value_exists(registry_names::k_report_file_name)) {
    settings.report_file_name = key.read_string(registry_names::k_report_file_name);
  }
}

ReportSettings read_report_settings() {
  ReportSettings settings;
  read_report_settings_into(settings);
  return settings;
}

void write_report_settings(bool report_to_file, std::string_view report_file_name) {
  RegistryKey key = RegistryKey::open(registry_names::k_product_key);
  key.write_bool(registry_names::k_report_to_file, report_to_file);
  key.write_string(registry_names::k_report_file_name, report_file_name);
}

}  // namespace ostrand
