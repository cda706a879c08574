#!/usr/bin/env bash
# The include-direction check against a small tree in which some includes
# go against the layers' order: it must name exactly those and fail.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
out=$("$here/../../scripts/check-layers" "$here/fixture")
status=$?
if [ "$status" -ne 1 ]; then
  echo "check-layers exited with $status, expected 1"
  exit 1
fi
diff -u "$here/expected.txt" - <<<"$out"
