#!/usr/bin/env bash
# The ranking server's own CPU time for a new TLS connection and one request, for a client that takes this
# machine's OpenSSL settings and for one that offers X25519 first; see docs/ranking.md.
# Usage: bench/server/handshake_cost.sh [PROGRAM] [SECONDS]
set -euo pipefail
cd "$(dirname "$0")/../.."
# shellcheck source=tools/await.sh
source tools/await.sh
program=${1:-build/release/pelka-ranking}
seconds=${2:-10}

folder=$(mktemp -d)
server=
trap '[[ -n $server ]] && kill "$server" 2>/dev/null; wait; rm -rf "$folder"' EXIT
tools/ranking/make_certificate.sh "$folder" 127.0.0.1 >/dev/null
"$program" --listen 127.0.0.1:0 --db "$folder/ranking.db" --cert "$folder/cert.pem" --key "$folder/key.pem" \
  >"$folder/out" 2>&1 &
server=$!
await_line "$folder/out" '^listening on ' 10 "$program to say that it listens" "$server"
port=$(sed -n 's/.*://p' "$folder/out")

# The client of OpenSSL's own tools, with the groups in the order that a browser offers them.
cat >"$folder/x25519.cnf" <<'CONF'
openssl_conf = init
[init]
ssl_conf = ssl
[ssl]
system_default = groups
[groups]
Groups = X25519:P-256
CONF

ticks() { awk '{ print $14 + $15 }' "/proc/$server/stat"; }
for client in "this machine's settings" "X25519 first"; do
  config=${OPENSSL_CONF:-/usr/lib/ssl/openssl.cnf}
  [[ $client == X25519* ]] && config=$folder/x25519.cnf
  before=$(ticks)
  made=$(OPENSSL_CONF=$config timeout $((seconds + 30)) openssl s_time -connect "127.0.0.1:$port" -new -time "$seconds" \
    -www /vbln_data/ranking 2>/dev/null | sed -n 's/^\([0-9]*\) connections in .*/\1/p' | head -1)
  used=$(($(ticks) - before))
  group=$(OPENSSL_CONF=$config timeout 10 openssl s_client -connect "127.0.0.1:$port" </dev/null 2>/dev/null |
    sed -n 's/^Server Temp Key: //p')
  awk -v client="$client" -v made="$made" -v used="$used" -v hz="$(getconf CLK_TCK)" -v group="$group" \
    'BEGIN { printf "%s (%s): %d connections, %.2f ms of server CPU each\n", client, group, made, 1000 * used / hz / made }'
done
