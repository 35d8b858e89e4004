# shellcheck shell=bash
# To be sourced: runs a ranking server on loopback beside the game. Neither start_local_ranking nor
# stop_local_ranking ever fails, since the game can do without a ranking.

local_ranking_tools=$(cd -- "$(dirname -- "${BASH_SOURCE[0]}")" >/dev/null && pwd)
local_ranking_pid=

# start_local_ranking BUILD_DIR [HOST:PORT [OPTION...]]: the options go to the server as they are.
start_local_ranking() {
  local program=$1/pelka-ranking address=${2:-127.0.0.1:47613}
  local folder=${XDG_DATA_HOME:-${HOME:-}/.local/share}/pelka/ranking
  local output

  if "$local_ranking_tools/make_certificate.sh" "$folder" &&
    exec {output}< <(exec "$program" --listen "$address" --db "$folder/ranking.db" \
      --cert "$folder/cert.pem" --key "$folder/key.pem" "${@:3}" </dev/null); then
    local_ranking_pid=$!
    # The server prints one line once it listens. A status of 1 is the end of its output: it has given up.
    # After a time-out it is only slow, and is left to finish starting.
    read -r -t 3 -u "$output" _ || (($? != 1)) || local_ranking_pid=
    exec {output}<&-
  fi
  if [[ -z $local_ranking_pid ]]; then
    local why=.
    local_port_in_use "${address%:*}" "${address##*:}" && why=": the port ${address##*:} of ${address%:*} is in use."
    echo "The local ranking server did not start$why" >&2
  fi
  return 0
}

# local_port_in_use HOST PORT: whether a program listens on the port of this machine, asked for up to 2 s.
local_port_in_use() {
  local host=${1#[}
  # shellcheck disable=SC2016 # expanded by the inner shell, which the outer one leaves the words to
  timeout 2 bash -c ': <>"/dev/tcp/$0/$1"' "${host%]}" "$2" 2>/dev/null
}

# The server gives requests under way 3 s to finish.
stop_local_ranking() {
  if [[ -n $local_ranking_pid ]] && kill "$local_ranking_pid" 2>/dev/null; then
    local tenths=50
    while ((tenths-- > 0)) && kill -0 "$local_ranking_pid" 2>/dev/null; do sleep 0.1; done
    kill -KILL "$local_ranking_pid" 2>/dev/null || true
    wait "$local_ranking_pid" 2>/dev/null || true
  fi
  local_ranking_pid=
}
