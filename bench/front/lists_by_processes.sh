#!/usr/bin/env bash
# How many ranking processes the front (tools/ranking/front.sh) needs for its lists to keep up with nginx's
# own file: for each count of processes, the list of 100 players through the front and the same bytes as a
# file of nginx, in turns, from 64 and from 512 clients over loopback, TLS and HTTP/1.1 with keep-alive, with
# h2load (nghttp2-client). Each line gives both rates and the list's against the file's.
#
#   bench/front/lists_by_processes.sh [ROUNDS [COUNT...]]
#
# ROUNDS is 3 by default, and the COUNTs of processes 2 3 5 9: all but one of them take the lists, and the one
# takes the submissions. It needs build/release/pelka-ranking; nginx's workers are one a core.
set -euo pipefail
cd "$(dirname "$0")/../.."
# shellcheck source=bench/front/players.sh
source bench/front/players.sh

rounds=${1:-3}
counts=("${@:2}")
((${#counts[@]})) || counts=(2 3 5 9)
requests=100000
program=build/release/pelka-ranking
[[ -x $program ]] || { echo "build $program first: cmake --build --preset release --target pelka-ranking" >&2; exit 1; }
command -v h2load >/dev/null || { echo "h2load is missing: apt-get install nghttp2-client" >&2; exit 1; }

folder=$(mktemp -d /tmp/pelka-lists.XXXXXX)
chmod 0711 "$folder"  # for nginx's workers, which run as nobody under root
front=$folder/front
trap 'tools/ranking/front.sh stop "$front" || true; rm -rf "$folder"' EXIT
tools/ranking/make_certificate.sh "$folder" >/dev/null
mkdir "$folder/site"
port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
origin=https://127.0.0.1:$port

# rate CLIENTS URL: requests a second, or the failures and the output if any failed.
rate() {
  local output failed
  output=$(timeout 300 h2load -n "$requests" -c "$1" -t 4 --h1 "$2" 2>&1) || { echo "$output" >&2; return 1; }
  failed=$(sed -n 's/^requests: .* \([0-9]*\) failed, \([0-9]*\) errored, \([0-9]*\) timeout.*/\1+\2+\3/p' <<<"$output")
  [[ $failed == 0+0+0 ]] || { echo "$output" >&2; return 1; }
  sed -n 's/^finished in [^,]*, \([0-9.]*\) req\/s.*/\1/p' <<<"$output"
}

echo "$(nproc) cores, load $(cut -d ' ' -f 1-3 /proc/loadavg); nginx $(nginx -v 2>&1 | sed 's/.*\///')"
for count in "${counts[@]}"; do
  # The limits per address are lifted, since every client comes from 127.0.0.1.
  tools/ranking/front.sh start "$front" --listen "127.0.0.1:$port" --rankings "$count" --program "$program" \
    --site "$folder/site" --db "$folder/ranking.db" --cert "$folder/cert.pem" --key "$folder/key.pem" \
    --ranking-rate 100000 --site-rate 100000 --connections 8000 --player-per-port >/dev/null
  if [[ ! -s $folder/site/list.txt ]]; then
    submit_list "$origin" lists "$folder/site/list.txt"
  fi
  for ((round = 1; round <= rounds; ++round)); do
    for clients in 64 512; do
      file=$(rate "$clients" "$origin/list.txt")
      list=$(rate "$clients" "$origin/vbln_data/ranking?1")
      awk -v count="$count" -v clients="$clients" -v list="$list" -v file="$file" 'BEGIN {
        printf "%d processes, %3d clients: list %8.0f req/s, file %8.0f req/s: %.2f × the file\n",
          count, clients, list, file, list / file }'
    done
  done
  tools/ranking/front.sh stop "$front"
done
echo "load at the end $(cut -d ' ' -f 1-3 /proc/loadavg)"
