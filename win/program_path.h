// Paths the program works out from the system: its own full path (what the
// autostart entry names and where the program's folder is) and the folder a
// file name lies in.
#pragma once

#include <string>

namespace ostrand {

// The running program's full path as the system reports it, wide, so that
// a folder named in any script is found; empty when the system cannot tell
// it.
std::wstring program_path_wide();

// The same in 8 bits (the user's code page), as the registry stores it.
std::string program_path();

// The running program's folder, wide, with its trailing backslash; empty
// when it cannot be worked out.
std::wstring program_folder();

// The folder part of file as written, with its trailing separator, or "."
// when file names none: a file made there lies beside file, resolved
// against the same working directory, whatever that folder is named.
std::string folder_part(const std::string& file);

}  // namespace ostrand
