#!/usr/bin/env bash
# Fetches every file of a site once through a phone's link, as a browser would with HTTP/1.1 on six kept
# connections, and with HTTP/2 on one: from nginx in both ways, and from pelka-ranking; see docs/ranking.md.
# Usage: bench/server/http2_against_keepalive.sh SITE ROUND_TRIP_MS DOWN_MBIT UP_MBIT [PROGRAM]
set -euo pipefail
cd "$(dirname "$0")/../.."
# shellcheck source=tools/await.sh
source tools/await.sh
site=$(realpath "$1")
link=(--round-trip "$2" --down "$3" --up "$4")
program=${5:-build/release/pelka-ranking}

folder=$(mktemp -d)
started=()
trap 'for pid in "${started[@]}"; do kill "$pid" 2>/dev/null; done; wait; rm -rf "$folder"' EXIT
tools/ranking/make_certificate.sh "$folder" 127.0.0.1 >/dev/null
free_port() { python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])'; }

h1=$(free_port) h2=$(free_port)
mkdir -p "$folder/nginx/logs"
cat >"$folder/nginx/nginx.conf" <<CONF
daemon off;
worker_processes 1;
pid $folder/nginx/nginx.pid;
error_log $folder/nginx/logs/error.log;
events { worker_connections 1024; }
http {
  include /etc/nginx/mime.types;
  access_log off;
  sendfile on;
  tcp_nodelay on;
  keepalive_requests 1000;
  client_body_temp_path $folder/nginx/body;
  proxy_temp_path $folder/nginx/proxy;
  fastcgi_temp_path $folder/nginx/fastcgi;
  uwsgi_temp_path $folder/nginx/uwsgi;
  scgi_temp_path $folder/nginx/scgi;
  ssl_certificate $folder/cert.pem;
  ssl_certificate_key $folder/key.pem;
  ssl_ecdh_curve X25519:prime256v1;
  server { listen 127.0.0.1:$h1 ssl; root $site; }
  server { listen 127.0.0.1:$h2 ssl http2; root $site; }
}
CONF
nginx -p "$folder/nginx" -c "$folder/nginx/nginx.conf" 2>"$folder/nginx/logs/start.log" &
started+=($!)
# nginx writes its pid file once it listens.
await_line "$folder/nginx/nginx.pid" . 10 "nginx to write its pid file" $! ||
  { cat "$folder/nginx/logs/error.log" >&2; exit 1; }
"$program" --listen 127.0.0.1:0 --db "$folder/ranking.db" --cert "$folder/cert.pem" --key "$folder/key.pem" \
  --site "$site" >"$folder/ranking.out" 2>&1 &
started+=($!)
await_line "$folder/ranking.out" '^listening on ' 10 "$program to say that it listens" $!
ranking=$(sed -n 's/.*://p' "$folder/ranking.out")

# Sets `through` to the port of a new relay to the port.
relay() {
  python3 "${PELKA_RELAY:-tools/web/relay.py}" --to "$1" "${link[@]}" >"$folder/relay.$1" 2>&1 &
  started+=($!)
  await_line "$folder/relay.$1" '^[0-9]+$' 10 "the relay to $1 to give its port" $!
  through=$(head -1 "$folder/relay.$1")
}
relay "$h1" && through_h1=$through
relay "$h2" && through_h2=$through
relay "$ranking" && through_ranking=$through

# Every file as a browser that takes Brotli gets it, the largest first, so that the six connections end
# together as far as they can. The .br copies go out as files, so that all three servers send the same bytes.
(cd "$site" && find . -type f ! -name '*.gz' -printf '%s %P\n' | sort -rn |
  awk '{ size[NR] = $1; path[NR] = $2; have[$2] = 1 } END {
    for (i = 1; i <= NR; ++i) if (!have[path[i] ".br"]) { print "/" path[i]; total += size[i] }
    print total > "/dev/stderr" }') >"$folder/paths" 2>"$folder/bytes"
files=$(wc -l <"$folder/paths")
bytes=$(cat "$folder/bytes")
# A browser offers X25519 first; this machine's settings would put P-384 first.
printf 'openssl_conf = init\n[init]\nssl_conf = ssl\n[ssl]\nsystem_default = groups\n[groups]\nGroups = X25519:P-256\n' \
  >"$folder/x25519.cnf"
export OPENSSL_CONF=$folder/x25519.cnf

# The URIs of every file at the port, in the order of the paths.
uris() { sed "s|^|https://127.0.0.1:$1|" "$folder/paths" >"$folder/uris.$1"; }
uris "$through_h1" && uris "$through_h2" && uris "$through_ranking"

# Each fetch of the whole site gives up after 10 minutes, some twenty times what the slowest link takes.
fetch() { timeout 600 h2load "$@"; }
timed() {
  local start end
  start=$(date +%s.%N)
  "$@" >"$folder/h2load.out" 2>&1 || { cat "$folder/h2load.out" >&2; echo "gave up or failed: $*" >&2; exit 1; }
  end=$(date +%s.%N)
  local succeeded
  succeeded=$(grep -ho '[0-9]* succeeded' "$folder"/h2load.out* | awk '{ s += $1 } END { print s }')
  echo "$(awk -v a="$start" -v b="$end" 'BEGIN { printf "%.2f", b - a }') s, $succeeded of $files succeeded"
}
six_connections() {
  rm -f "$folder"/part.*
  split -n r/6 "$folder/uris.$1" "$folder/part."
  local fetching=()
  for part in "$folder"/part.*; do
    fetch --h1 -c 1 -n "$(wc -l <"$part")" -i "$part" >"$folder/h2load.out.${part##*.}" 2>&1 &
    fetching+=($!)
  done
  local pid
  for pid in "${fetching[@]}"; do wait "$pid" || return 1; done
}
rm -f "$folder"/h2load.out*
echo "$files files, $((bytes / 1024)) KiB, link ${link[*]}"
took=$(timed six_connections "$through_h1")
echo "nginx, HTTP/1.1 on 6 kept connections: $took"
rm -f "$folder"/h2load.out*
took=$(timed fetch -c 1 -m 100 -n "$files" -i "$folder/uris.$through_h2")
echo "nginx, HTTP/2 on one connection:        $took"
rm -f "$folder"/h2load.out*
took=$(timed six_connections "$through_ranking")
echo "pelka-ranking, HTTP/1.1 on 6 kept:      $took"
