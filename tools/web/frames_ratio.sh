#!/usr/bin/env bash
# Times the heaviest phase of every boss at the highest tier, the step and the draw list, natively and in
# WebAssembly under node (V8, Chromium's engine), on the same frames, and prints how many times slower
# WebAssembly is for each boss and for all of them together. The two take turns for a few rounds, and each keeps
# its quickest time of each boss, so that other work on the machine weighs on them alike.
#   tools/web/frames_ratio.sh [FRAMES_OF_EACH_PHASE [ROUNDS]]
set -euo pipefail
cd "$(dirname "$0")/../.."
frames=${1:-600} rounds=${2:-3}

[[ -f build/release/build.ninja ]] || cmake --preset release >/dev/null
[[ -f build/web/build.ninja ]] || cmake --preset web >/dev/null
cmake --build --preset release --target pelka-frames pelka_assets >/dev/null
cmake --build --preset web --target pelka-frames pelka_assets >/dev/null

native= wasm=
for ((round = 0; round < rounds; ++round)); do
  native+=$(build/release/pelka-frames build/release/assets "$frames")$'\n'
  wasm+=$(node --no-warnings tools/web/run_wasi.mjs build/web/pelka-frames.wasm build/web/assets "$frames")$'\n'
done
quickest() { sort -k1,1n -k3,3g | awk '$1 != last { print; last = $1 }' | sort -k1,1; }
join <(quickest <<<"$native") <(quickest <<<"$wasm") | sort -n | awk '
  BEGIN { print "boss  heaviest phase, native/wasm  native ms  wasm ms  ratio" }
  { printf "%4d  %d/%d                           %8.3f  %7.3f  %5.2f\n", $1, $2, $4, $3, $5, $5 / $3; n += $3; w += $5 }
  END { printf "all                                 %8.3f  %7.3f  %5.2f\n", n, w, w / n }'
