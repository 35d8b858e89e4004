#!/usr/bin/env bash
# Measures the ranking behind nginx (tools/ranking/front.sh) with h2load, beside the same nginx serving a file
# of the same size as the list, in turns, over loopback and TLS with keep-alive.
#
#   bench/front/front_bench.sh [ROUNDS [RANKINGS [WORKERS]]]
#
# Each round gives, for 512 clients over HTTP/1.1: the list through the front, the file that nginx serves
# itself, and submissions through the front; then the list and the file over HTTP/2; then, for 5 s, the list
# at 3,200 a second from 32 clients, alone and beside 512 clients that submit as fast as they are answered.
# ROUNDS is 3 by default, RANKINGS, the ranking processes, 8, and WORKERS, nginx's, auto: one a core. It needs
# build/release/pelka-ranking and nghttp2-client's h2load. Every request goes to 127.0.0.1, and every run is
# bounded by its count of requests or its duration, and by a time limit.
set -euo pipefail
cd "$(dirname "$0")/../.."

rounds=${1:-3}
rankings=${2:-8}
workers=${3:-auto}
clients=512
requests=200000
submissions=20000
program=build/release/pelka-ranking
[[ -x $program ]] || { echo "build $program first: cmake --build --preset release --target pelka-ranking" >&2; exit 1; }
command -v h2load >/dev/null || { echo "h2load is missing: apt-get install nghttp2-client" >&2; exit 1; }

folder=$(mktemp -d /tmp/pelka-front-bench.XXXXXX)
chmod 0711 "$folder"  # for nginx's workers, which run as nobody under root
front=$folder/front
cleanup() {
  tools/ranking/front.sh stop "$front" || true
  rm -rf "$folder"
}
trap cleanup EXIT

tools/ranking/make_certificate.sh "$folder" >/dev/null
mkdir "$folder/site"
port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
origin=https://127.0.0.1:$port
# Every client comes from 127.0.0.1, so nginx's limits per address are raised out of the way, though it still
# counts every request against them, and each client counts as a player of its own behind the front.
tools/ranking/front.sh start "$front" --listen "127.0.0.1:$port" --rankings "$rankings" --workers "$workers" \
  --program "$program" \
  --site "$folder/site" --db "$folder/ranking.db" --cert "$folder/cert.pem" --key "$folder/key.pem" \
  --ranking-rate 100000 --site-rate 100000 --connections 8000 --player-per-port >/dev/null

# A full list of 100 players, and the same bytes as a file of the site.
for ((i = 0; i < 100; ++i)); do
  printf -v id 'bench%03d' "$i"
  curl -sS --fail -k -o /dev/null --data "k0=${id}&k1=%E3%81%BA%E3%82%8B%E3%81%8B${i}&k2=$((1000 + i * 37))" \
    "$origin/vbln_data/util.php?1"
done
curl -sS --fail -k -o "$folder/site/list.txt" "$origin/vbln_data/ranking?1"
printf 'k0=benchpst&k1=%%E3%%81%%BA%%E3%%82%%8B&k2=12345' >"$folder/submission"

# run NAME h2load-option... : prints requests a second, median and p99 in ms, and failures.
run() {
  local name=$1
  shift
  local log=$folder/requests.log output
  rm -f "$log"
  output=$(timeout 300 h2load --log-file="$log" "$@" 2>&1) ||
    { echo "$output" >&2; return 1; }
  local rate failed
  rate=$(sed -n 's/^finished in [^,]*, \([0-9.]*\) req\/s.*/\1/p' <<<"$output")
  failed=$(sed -n 's/^requests: .* \([0-9]*\) failed, \([0-9]*\) errored, \([0-9]*\) timeout.*/\1+\2+\3/p' <<<"$output")
  # Columns: start, status, microseconds to the end of the reply.
  sort -t $'\t' -k 3,3n "$log" | awk -F '\t' -v name="$name" -v rate="$rate" -v failed="$failed" '
    { time[NR] = $3; if ($2 != 200) ++other[$2] }
    END {
      statuses = ""
      for (status in other) statuses = statuses " " other[status] " × " status
      printf "%-40s %8.0f req/s   median %6.2f ms   p99 %6.2f ms   failed %s%s\n",
        name, rate, time[int(NR * 0.5) + 1] / 1000, time[int(NR * 0.99) + 1] / 1000, failed, statuses
    }'
}

echo "$(nproc) cores, load $(cut -d ' ' -f 1-3 /proc/loadavg); nginx $(nginx -v 2>&1 | sed 's/.*\///');" \
  "$rankings ranking processes, $workers workers; the list is $(stat -c %s "$folder/site/list.txt") bytes"
many=(-c "$clients" -t 4)
post=(--h1 -d "$folder/submission" -H 'Content-Type: application/x-www-form-urlencoded' "$origin/vbln_data/util.php?1")
# The lists that are timed alone and beside the flood: few enough not to load the machine themselves.
paced=(-c 32 -t 1 --rps 100 --warm-up-time 1 -D 5 --h1 "$origin/vbln_data/ranking?1")
for ((round = 1; round <= rounds; ++round)); do
  echo "round $round"
  run "GET list through the front, h1" -n "$requests" "${many[@]}" --h1 "$origin/vbln_data/ranking?1"
  run "GET the same bytes from nginx, h1" -n "$requests" "${many[@]}" --h1 "$origin/list.txt"
  run "POST through the front, h1" -n "$submissions" "${many[@]}" "${post[@]}"
  run "GET list through the front, h2" -n "$requests" "${many[@]}" "$origin/vbln_data/ranking?1"
  run "GET the same bytes from nginx, h2" -n "$requests" "${many[@]}" "$origin/list.txt"
  run "GET list, 3,200 a second, alone" "${paced[@]}"
  # The flood outlasts the timed lists by a second at each end.
  timeout 60 h2load "${many[@]}" --warm-up-time 1 -D 7 "${post[@]}" >"$folder/flood.log" 2>&1 &
  flood=$!
  sleep 1
  run "GET list, 3,200 a second, beside POSTs" "${paced[@]}"
  wait "$flood" || { cat "$folder/flood.log" >&2; exit 1; }
  sed -n 's/^finished in [^,]*, \([0-9.]*\) req\/s.*/  (the flood: \1 submissions a second)/p' "$folder/flood.log"
done
