#!/usr/bin/env bash
# The format check against a small tree of its own, made here so that no
# unformatted file lies in the project: a formatted file passes, and each
# file out of the project's style is named and fails the check, both in a
# git clone and in a plain folder.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
project=$here/../..
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT

mkdir -p "$tree/filter" "$tree/build/linux"
cp "$project/.clang-format" "$tree/"
printf '#include "filter/a.h"\n\nint twice(int x) { return 2 * x; }\n' >"$tree/filter/a.cpp"
printf '#pragma once\n\nint twice(int x);\n' >"$tree/filter/a.h"
# Out of style: indentation, spacing, a brace on its own line.
printf 'int  thrice(int x)\n{\n      return 3*x;\n}\n' >"$tree/filter/b.cpp"
printf 'struct S{int a;};\n' >"$tree/filter/b.h"
# Generated files in a build folder are not the project's.
printf 'int  generated ( ) ;\n' >"$tree/build/linux/gen.cpp"

failures=0
expect() {  # what, expected status, expected output, command...
  local what=$1 status=$2 expected=$3
  shift 3
  local out actual
  out=$("$@" 2>&1)
  actual=$?
  if [ "$actual" -ne "$status" ]; then
    echo "$what: exited with $actual, expected $status"
    failures=$((failures + 1))
  fi
  if ! diff -u <(printf '%s\n' "$expected") <(printf '%s\n' "$out"); then
    echo "$what: the output differs"
    failures=$((failures + 1))
  fi
}

check=$project/scripts/check-format
expect "plain folder" 1 $'filter/b.cpp: not formatted\nfilter/b.h: not formatted' \
  bash -o pipefail -c "'$check' '$tree' | sort"

git -C "$tree" init -q
printf 'build/\n' >"$tree/.gitignore"
expect "git clone, files not yet added" 1 $'filter/b.cpp: not formatted\nfilter/b.h: not formatted' \
  bash -o pipefail -c "'$check' '$tree' | sort"

clang-format -i "$tree/filter/b.cpp" "$tree/filter/b.h"
expect "all formatted" 0 "check-format: 4 files formatted" "$check" "$tree"

exit $((failures > 0))
