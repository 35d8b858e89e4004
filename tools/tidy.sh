#!/usr/bin/env bash
# Runs clang-tidy on sources of the checked build, and prints only what it finds.
set -o pipefail
clang-tidy -p "$(dirname "$0")/../build/checked" --quiet --extra-arg=-Wno-unknown-warning-option "$@" 2>&1 |
  { grep -v ' generated\.$' || true; }
