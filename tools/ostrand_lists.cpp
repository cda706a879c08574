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
// instead, which forbids the domain and its subdomains but no names that
// merely end like it (and leaves it out when even that would forbid an
// allowed domain). Entries whose first label ends a longer word of a
// --common-words list, or that a --guard-list names, are written guarded
// too. --popular counts the popular names an entry forbids by accident (not
// its own domain, not a listed name, not an adult name by DIR's keywords);
// --write-guard-list writes those entries. Exit 0 on success, 1 on a
// failure, 2 on misuse.
#include <string>
#include <vector>

#include "tools/ostrand_lists_run.h"

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  return ostrand::lists::run_lists_tool(args, stdout, stderr);
}
