#!/usr/bin/env bash
# Times the heaviest phase of every boss at the highest tier, the step and the draw list, natively and in
# WebAssembly on the site's benchmark page in Chromium, on the same frames, and prints how many times slower
# WebAssembly is for each boss and for all of them together. The two take turns for a few rounds, so that other
# work on the machine weighs on them alike.
#   tools/web/frames_ratio.sh [FRAMES_OF_EACH_PHASE [ROUNDS]]
set -euo pipefail
cd "$(dirname "$0")/../.."
frames=${1:-600} rounds=${2:-6}

[[ -f build/release/build.ninja ]] || cmake --preset release >/dev/null
[[ -f build/web/build.ninja ]] || cmake --preset web >/dev/null
cmake --build --preset release --target pelka-frames pelka-ranking pelka_assets >/dev/null
cmake --build --preset web >/dev/null
[[ -d tests/web/node_modules ]] || (cd tests/web && npm ci --no-audit --no-fund >/dev/null)

native='' wasm=''
for ((round = 0; round < rounds; ++round)); do
  native+=$(build/release/pelka-frames build/release/assets "$frames")$'\n'
  wasm+=$(PELKA_RANKING=build/release/pelka-ranking node tests/web/frames.mjs "$frames")$'\n'
done
# Each side keeps its quickest time of each phase. A boss's heaviest phase is the one that is slowest natively,
# and WebAssembly is held to that same phase.
quickest() { awk 'NF == 3' | sort -k1,1n -k2,2n -k3,3g | awk '$1 " " $2 != last { print; last = $1 " " $2 }'; }
paste <(quickest <<<"$native") <(quickest <<<"$wasm") | awk '
  $1 != $4 || $2 != $5 { print "the two sides timed different phases: " $0 > "/dev/stderr"; failed = 1; exit 1 }
  !($1 in native) { bosses[++count] = $1 }
  !($1 in native) || $3 > native[$1] { native[$1] = $3; phase[$1] = $2; wasm[$1] = $6 }
  END {
    if (failed) exit 1
    print "boss  heaviest phase  native ms  wasm ms  ratio"
    for (i = 1; i <= count; ++i) {
      b = bosses[i]
      printf "%4d  %d               %9.3f  %7.3f  %5.2f\n", b, phase[b], native[b], wasm[b], wasm[b] / native[b]
      n += native[b]; w += wasm[b]
    }
    printf "all                   %9.3f  %7.3f  %5.2f\n", n, w, w / n
  }'
