#!/usr/bin/env bash
# Includes point one way: each room may include only itself and the rooms listed for it.
set -euo pipefail
cd "$(dirname "$0")/.."

status=0
forbid() { ! grep -r -n -P "$1" "${@:2}" || status=1; }
allow() { forbid "^#include \"(?!$2)" "$1"; }

allow src/platform 'platform/'
allow src/core 'platform/|core/'
allow src/battle 'platform/|core/|battle/'
allow src/bosses 'platform/|core/|battle/|bosses/'
allow src/hub 'platform/|core/|hub/'
allow src/camp 'platform/|core/|camp/|battle/item_drop\.h'
allow server 'server/|platform/text/(characters|utf8)\.h"'
forbid '^#include <(SDL|sqlite3|curl/|execinfo|sys/)' src --exclude-dir=desktop
# Only a backend and the program that starts it know which backend runs.
forbid '^#include "platform/(desktop|web)/' src --exclude-dir=desktop --exclude-dir=web --exclude=main.cpp \
  --exclude=web_main.cpp

((status == 0)) || echo "These includes point the wrong way." >&2
exit $status
