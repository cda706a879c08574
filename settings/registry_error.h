// The error of the registry layer. Its message names the value concerned in
// one of three fixed sentences; callers show what() as it stands, so the
// wording is part of what the user sees.
#pragma once

#include <stdexcept>
#include <string_view>

namespace ostrand {

class RegistryError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The system refused to hand over the value (missing, too long, no key).
RegistryError failed_to_get_data(std::string_view value_name);
// The system refused the write, or no key is open.
RegistryError failed_to_set_data(std::string_view value_name);
// The value exists but is not of the type and size asked for.
RegistryError invalid_data_type(std::string_view value_name);

}  // namespace ostrand
