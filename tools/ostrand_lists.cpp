// ostrand-lists: builds the seven domain list files from public blocklists.
//
//   ostrand-lists --out DIR [--check-against FILE]...
//                 [--drop-overmatching | --guard-overmatching]
//                 [--common-words FILE]... [--guard-list FILE]...
//                 [--popular FILE [--write-guard-list FILE]] SOURCE...
//
// Reads hosts files, plain lists and "||name^" rules; keeps plain host
// names, lower-cased, without duplicates and without names that a listed
// shorter entry forbids already; writes DIR/general.list ... DIR/info.list;
// loads them back with the program's own loader and checks that every
// input name is forbidden. --check-against names domains that must stay
// allowed: each entry that would forbid one is reported, and left out with
// --drop-overmatching; --guard-overmatching writes it with a leading dot
// instead, which forbids its subdomains only (and leaves it out when even
// that would forbid an allowed domain). Exit 0 on success, 1 on a failure,
// 2 on misuse.
#include <string>
#include <vector>

#include "tools/ostrand_lists_run.h"

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  return ostrand::lists::run_lists_tool(args, stdout, stderr);
}
