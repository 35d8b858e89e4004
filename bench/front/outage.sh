#!/usr/bin/env bash
# How long the front (tools/ranking/front.sh) answers 502 after every ranking process behind it is killed with
# SIGKILL and started again after a pause, as a service manager would: lists and submissions are asked for one
# after another, each on a connection of its own, from a loop each, and each round gives the time from the
# kill to the processes' being back, and to the first list and the first submission answered.
#
#   bench/front/outage.sh [ROUNDS [RANKINGS [PAUSE]]]
#
# ROUNDS is 5 by default, RANKINGS, the ranking processes, 2, and PAUSE, the seconds between the kill and the
# restart, 0. It needs build/release/pelka-ranking.
set -euo pipefail
cd "$(dirname "$0")/../.."

rounds=${1:-5}
rankings=${2:-2}
pause=${3:-0}
program=build/release/pelka-ranking
[[ -x $program ]] || { echo "build $program first: cmake --build --preset release --target pelka-ranking" >&2; exit 1; }

folder=$(mktemp -d /tmp/pelka-outage.XXXXXX)
chmod 0711 "$folder"  # for nginx's workers, which run as nobody under root
front=$folder/front
asking=()
cleanup() {
  local pid
  for pid in "${asking[@]}"; do kill "$pid" 2>/dev/null || true; done
  tools/ranking/front.sh stop "$front" || true
  rm -rf "$folder"
}
trap cleanup EXIT

tools/ranking/make_certificate.sh "$folder" >/dev/null
mkdir "$folder/site"
port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
origin=https://127.0.0.1:$port
tools/ranking/front.sh start "$front" --listen "127.0.0.1:$port" --rankings "$rankings" --program "$program" \
  --site "$folder/site" --db "$folder/ranking.db" --cert "$folder/cert.pem" --key "$folder/key.pem" \
  --ranking-rate 100000 >/dev/null

now() { date +%s.%N; }
# ask FILE CURL-OPTION...: writes the time and the status of each reply to FILE, one after another, each
# bounded to 5 s.
ask() {
  local file=$1
  shift
  while :; do
    printf '%s %s\n' "$(now)" "$(curl -sk -m 5 -o /dev/null -w '%{http_code}' "$@")" >>"$file"
  done
}
ask "$folder/lists" "$origin/vbln_data/ranking?1" &
asking+=($!)
ask "$folder/submissions" --data 'k0=outage01&k1=outage&k2=1' "$origin/vbln_data/util.php?1" &
asking+=($!)

# first_answer FILE AFTER: seconds from AFTER to the first reply of 200 in FILE that came after it, waiting up
# to 30 s for one.
first_answer() {
  local tenths=300 at
  while ((tenths-- > 0)); do
    at=$(awk -v after="$2" '$1 > after && $2 == 200 { printf "%.3f", $1 - after; exit }' "$1")
    [[ -z $at ]] || { echo "$at"; return 0; }
    sleep 0.1
  done
  echo "no answer in 30 s"
}

echo "$(nproc) cores, load $(cut -d ' ' -f 1-3 /proc/loadavg); $rankings ranking processes, restarted $pause s after the kill"
for ((round = 1; round <= rounds; ++round)); do
  sleep 2
  killed=$(now)
  for file in "$front"/ranking-*.pid; do kill -KILL "$(<"$file")"; done
  sleep "$pause"
  tools/ranking/front.sh restart-rankings "$front"
  back=$(now)
  lists=$(first_answer "$folder/lists" "$killed")
  submissions=$(first_answer "$folder/submissions" "$killed")
  refused=$(awk -v after="$killed" '$1 > after && $2 == 502 { ++n } END { print n + 0 }' "$folder/lists" \
    "$folder/submissions")
  printf 'round %d: the processes back after %.3f s, the first list after %s s, the first submission after %s s;' \
    "$round" "$(awk -v a="$killed" -v b="$back" 'BEGIN { print b - a }')" "$lists" "$submissions"
  echo " $refused replies of 502"
done
