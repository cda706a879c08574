// The running program's full path as the system reports it (8-bit): what
// the autostart entry names.
#pragma once

#include <string>

namespace ostrand {

std::string program_path();

}  // namespace ostrand
