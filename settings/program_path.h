// Paths the program works out from the system: its own full path (what the
// autostart entry names and where the program's folder is) and the folder a
// file name resolves into.
#pragma once

#include <string>

namespace ostrand {

// The running program's full path as the system reports it (8-bit); empty
// when the system cannot tell it.
std::string program_path();

// The full folder that file resolves into, with its trailing backslash;
// empty when it cannot be worked out.
std::string folder_of(const std::string& file);

}  // namespace ostrand
