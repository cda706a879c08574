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

// Fixes, once at start, the folder that the program's relative file names
// (the lists, the report file) resolve in for the whole run: the working
// directory now, as an 8-bit path. A dialog that moves the working
// directory later moves none of them. A folder that 8 bits cannot spell,
// by its name or its short name, is not fixed: the names stay relative.
void fix_files_folder();
// name in the fixed folder when name is relative; name as it is when it is
// a full path or no folder is fixed.
std::string in_files_folder(const std::string& name);

// The folder part of file as written, with its trailing separator, or "."
// when file names none: a file made there lies beside file, resolved
// against the same working directory, whatever that folder is named.
std::string folder_part(const std::string& file);

}  // namespace ostrand
