// Texts as lines, the way the multi-line edits and the list files hold
// them: a line ends at CR LF, at a lone CR or at a lone LF; a final line
// break does not start another line.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace ostrand {

std::vector<std::string> split_lines(std::string_view text);
// Every line followed by CR LF, the last one too.
std::string join_lines(const std::vector<std::string>& lines);

}  // namespace ostrand
