#!/usr/bin/env bash
# Measures the ranking behind nginx (tools/ranking/front.sh) with h2load, beside the same nginx serving a file
# of the same size as the list, in turns, over loopback and TLS with keep-alive.
#
#   bench/front/front_bench.sh [ROUNDS [RANKINGS [WORKERS]]]
#
# Each round gives, for 512 clients over HTTP/1.1: the list through the front, the file that nginx serves
# itself, and submissions through the front; then the list and the file over HTTP/2. Then, for 5 s each, the
# list, the file, and the list from one more ranking process in plain HTTP that nginx does not know, at 3,200
# a second from 32 clients: alone, beside 512 clients that submit through the front 10,240 times a second in
# all, and beside 512 clients that submit as fast as they are answered; each line beside a flood gives its p99
# against that of the same requests alone.
# ROUNDS is 3 by default, RANKINGS, the ranking processes, 8, and WORKERS, nginx's, auto: one a core. It needs
# build/release/pelka-ranking and nghttp2-client's h2load. Every request goes to 127.0.0.1, and every run is
# bounded by its count of requests or its duration, and by a time limit.
set -euo pipefail
cd "$(dirname "$0")/../.."
# shellcheck source=tools/await.sh
source tools/await.sh
# shellcheck source=bench/front/players.sh
source bench/front/players.sh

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
direct=
cleanup() {
  [[ -z $direct ]] || kill "$direct" 2>/dev/null || true
  tools/ranking/front.sh stop "$front" || true
  rm -rf "$folder"
}
trap cleanup EXIT

tools/ranking/make_certificate.sh "$folder" >/dev/null
mkdir "$folder/site"
free_port() {
  python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])'
}
port=$(free_port)
origin=https://127.0.0.1:$port
# Every client comes from 127.0.0.1, so nginx's limits per address are raised out of the way, though it still
# counts every request against them, and each client counts as a player of its own behind the front.
tools/ranking/front.sh start "$front" --listen "127.0.0.1:$port" --rankings "$rankings" --workers "$workers" \
  --program "$program" \
  --site "$folder/site" --db "$folder/ranking.db" --cert "$folder/cert.pem" --key "$folder/key.pem" \
  --ranking-rate 100000 --site-rate 100000 --connections 8000 --player-per-port >/dev/null

# One more process on the same database that nginx does not know, spoken to directly in plain HTTP: the
# lists from it beside a flood through nginx show what of their wait is the ranking's own.
directPort=$(free_port)
"$program" --plain --listen "127.0.0.1:$directPort" --db "$folder/ranking.db" </dev/null >"$folder/direct.log" 2>&1 &
direct=$!
await_line "$folder/direct.log" '^listening on ' 10 "the process that nginx does not know to say that it listens" \
  "$direct"

# A full list of 100 players, and the same bytes as a file of the site.
submit_list "$origin" bench "$folder/site/list.txt"
printf 'k0=benchpst&k1=%%E3%%81%%BA%%E3%%82%%8B&k2=12345' >"$folder/submission"

# run NAME h2load-option... : prints requests a second, median and p99 in ms, and failures; with ALONE set to
# a p99 in ms, the p99 against it too. Leaves the p99 in p99.
p99=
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
  local line
  line=$(sort -t $'\t' -k 3,3n "$log" | awk -F '\t' -v name="$name" -v rate="$rate" -v failed="$failed" \
    -v alone="${ALONE:-}" '
    { time[NR] = $3; if ($2 != 200) ++other[$2] }
    END {
      statuses = ""
      for (status in other) statuses = statuses " " other[status] " × " status
      p99 = time[int(NR * 0.99) + 1] / 1000
      against = alone == "" ? "" : sprintf("   %.2f × alone", p99 / alone)
      printf "%.2f\t%-45s %8.0f req/s   median %6.2f ms   p99 %6.2f ms   failed %s%s%s\n",
        p99, name, rate, time[int(NR * 0.5) + 1] / 1000, p99, failed, statuses, against
    }')
  p99=${line%%$'\t'*}
  echo "${line#*$'\t'}"
}

echo "$(nproc) cores, load $(cut -d ' ' -f 1-3 /proc/loadavg); nginx $(nginx -v 2>&1 | sed 's/.*\///');" \
  "$rankings ranking processes, $workers workers; the list is $(stat -c %s "$folder/site/list.txt") bytes"
many=(-c "$clients" -t 4)
post=(--h1 -d "$folder/submission" -H 'Content-Type: application/x-www-form-urlencoded' "$origin/vbln_data/util.php?1")
# The lists and the file that are timed alone and beside the floods: few enough not to load the machine
# themselves. A flood outlasts the three runs beside it by a second at each end.
paced=(-c 32 -t 1 --rps 100 --warm-up-time 1 -D 5 --h1)
list="$origin/vbln_data/ranking?1"
file=$origin/list.txt
straight=(-H 'X-Real-IP: 10.0.0.1' "http://127.0.0.1:$directPort/vbln_data/ranking?1")
flood() {
  local name=$1 listAlone=$2 fileAlone=$3 straightAlone=$4
  shift 4
  timeout 60 h2load "${many[@]}" "$@" --warm-up-time 1 -D 19 "${post[@]}" >"$folder/flood.log" 2>&1 &
  local flooding=$!
  sleep 1
  ALONE=$listAlone run "GET list, beside $name" "${paced[@]}" "$list"
  ALONE=$fileAlone run "GET the file, beside $name" "${paced[@]}" "$file"
  ALONE=$straightAlone run "GET list from a process, beside $name" "${paced[@]}" "${straight[@]}"
  wait "$flooding" || { cat "$folder/flood.log" >&2; exit 1; }
  sed -n 's/^finished in [^,]*, \([0-9.]*\) req\/s.*/  (\1 submissions a second acknowledged)/p' "$folder/flood.log"
}
for ((round = 1; round <= rounds; ++round)); do
  echo "round $round"
  run "GET list through the front, h1" -n "$requests" "${many[@]}" --h1 "$list"
  run "GET the same bytes from nginx, h1" -n "$requests" "${many[@]}" --h1 "$file"
  run "POST through the front, h1" -n "$submissions" "${many[@]}" "${post[@]}"
  run "GET list through the front, h2" -n "$requests" "${many[@]}" "$list"
  run "GET the same bytes from nginx, h2" -n "$requests" "${many[@]}" "$file"
  run "GET list, 3,200 a second, alone" "${paced[@]}" "$list"
  listAlone=$p99
  run "GET the file, 3,200 a second, alone" "${paced[@]}" "$file"
  fileAlone=$p99
  run "GET list from a process, plain, alone" "${paced[@]}" "${straight[@]}"
  straightAlone=$p99
  flood "10,240 POSTs a second" "$listAlone" "$fileAlone" "$straightAlone" --rps 20
  flood "POSTs as fast as answered" "$listAlone" "$fileAlone" "$straightAlone"
done
