#include "settings/registry_error.h"

#include <string>

namespace ostrand {

namespace {
RegistryError error_naming(const char* before, std::string_view value_name) {
  std::string message(before);
  message.append(value_name).append("'");
  return RegistryError(message);
}
}  // namespace

RegistryError failed_to_get_data(std::string_view value_name) {
  return error_naming("Failed to get data for '", value_name);
}

RegistryError failed_to_set_data(std::string_view value_name) {
  return error_naming("Failed to set data for '", value_name);
}

RegistryError invalid_data_type(std::string_view value_name) {
  return error_naming("Invalid data type for '", value_name);
}

}  // namespace ostrand
