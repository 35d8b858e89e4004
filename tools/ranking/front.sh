#!/usr/bin/env bash
# Starts nginx in front of several ranking processes on one database, or stops them all. Everything it writes
# (nginx's configuration, pid file, temp folders and logs, the processes' sockets and logs) goes into FOLDER.
#
#   front.sh start FOLDER --site DIR --db FILE --cert FILE --key FILE [OPTION...]
#     --listen HOST:PORT     where nginx takes TLS, HTTP/1.1 and HTTP/2; 127.0.0.1:47614 by default
#     --rankings N           how many ranking processes, 2 by default
#     --program FILE         the ranking server; build/release/pelka-ranking by default
#     --workers N            nginx's worker processes; auto (one a core) by default
#     --ranking-rate N       ranking requests a second from one address, 10 by default, with bursts of 2 N
#     --site-rate N          files a second from one address, 100 by default, with bursts of 10 N
#     --connections N        connections from one address at once, 32 by default, and 8 N requests under
#                            way on HTTP/2 connections
#     --player-per-port      for a load test from one host: each client port counts as a player of its own
#   front.sh stop FOLDER
#
# It prints nginx's address once every process is ready, and fails, having stopped what it started, if any is
# not. Running as root, nginx's workers run as nobody, as Debian's own nginx does.
set -euo pipefail

tools=$(cd -- "$(dirname -- "${BASH_SOURCE[0]}")" >/dev/null && pwd)
root=$(cd -- "$tools/../.." && pwd)
readonly tools root

fail() {
  echo "front.sh: $*" >&2
  exit 1
}

# Waits up to $2 tenths of a second for process $1 to end, then kills it.
end_process() {
  local pid=$1 tenths=$2
  kill "$pid" 2>/dev/null || return 0
  while ((tenths-- > 0)); do
    kill -0 "$pid" 2>/dev/null || return 0
    sleep 0.1
  done
  kill -KILL "$pid" 2>/dev/null || true
}

stop() {
  local folder=$1 file
  if [[ -s $folder/nginx.pid ]]; then
    end_process "$(<"$folder/nginx.pid")" 50
    rm -f "$folder/nginx.pid"
  fi
  # The rankings give requests under way 3 s to finish.
  for file in "$folder"/ranking-*.pid; do
    [[ -e $file ]] || continue
    end_process "$(<"$file")" 50
    rm -f "$file"
  done
}

# Waits up to 10 s for the ranking process $1 to say that it listens, in log $2.
await_ranking() {
  local pid=$1 log=$2 tenths=100
  while ((tenths-- > 0)); do
    grep -q '^listening on ' "$log" 2>/dev/null && return 0
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  echo "front.sh: the ranking process $pid did not start: $(cat "$log")" >&2
  return 1
}

# shellcheck disable=SC2016 # nginx's own variables, in single quotes
start() {
  local folder=$1
  shift
  local listen=127.0.0.1:47614 rankings=2 program=$root/build/release/pelka-ranking workers=auto
  local ranking_rate=10 site_rate=100 connections=32 site='' database='' certificate='' key=''
  local player='$remote_addr' player_map=''
  while (($#)); do
    if [[ $1 == --player-per-port ]]; then
      # An IPv6 address, in a /64 of its own for each port, since the rankings count a /64 as one player.
      player='$port_player'
      player_map='  map $remote_port $port_player { "~^(\d{4})(\d)$" fd01:$1:$2::1; "~^(\d{1,4})$" fd00:$1::1; }'
      shift
      continue
    fi
    (($# >= 2)) || fail "$1 needs a value"
    case $1 in
      --listen) listen=$2 ;;
      --rankings) rankings=$2 ;;
      --program) program=$2 ;;
      --workers) workers=$2 ;;
      --ranking-rate) ranking_rate=$2 ;;
      --site-rate) site_rate=$2 ;;
      --connections) connections=$2 ;;
      --site) site=$(realpath -- "$2") ;;
      --db) database=$(realpath -- "$2") ;;
      --cert) certificate=$(realpath -- "$2") ;;
      --key) key=$(realpath -- "$2") ;;
      *) fail "unknown option $1" ;;
    esac
    shift 2
  done
  [[ -n $site && -n $database && -n $certificate && -n $key ]] || fail "--site, --db, --cert and --key are all needed"
  local number
  for number in "$rankings" "$ranking_rate" "$site_rate" "$connections"; do
    [[ $number =~ ^[1-9][0-9]{0,5}$ ]] || fail "$number is not a count"
  done
  ((connections <= 8191)) || fail "--connections takes 8191 at most"
  [[ $workers == auto || $workers =~ ^[1-9][0-9]{0,2}$ ]] || fail "--workers takes a count or auto"
  [[ -d $site ]] || fail "the site $site is not a folder"

  mkdir -p "$folder"
  folder=$(realpath -- "$folder")
  [[ ! -s $folder/nginx.pid ]] || fail "$folder already has a front running; stop it first"
  # Unix sockets take a path of 107 bytes at most.
  ((${#folder} <= 80)) || fail "the folder's path is too long for the sockets in it: $folder"
  rm -rf "$folder/temp"
  mkdir -p "$folder/temp"
  : >"$folder/error.log"

  local user='' group=''
  if ((EUID == 0)); then
    user=nobody group=$(id -gn nobody)
    # Only root and nginx's workers may reach the sockets, since a ranking process believes the address that
    # whoever connects says.
    chgrp "$group" "$folder"
    chmod 0750 "$folder"
    setpriv --reuid="$user" --regid="$group" --clear-groups test -x "$folder" ||
      fail "nginx's workers, as $user, cannot reach $folder: let others through the folders above it"
  fi

  trap 'stop "$folder"' ERR
  local upstreams='' submissions='' i socket role
  # One after another: the first makes the database, and each checks it before it listens, which a process
  # that checks it at the same time would hold locked.
  for ((i = 1; i <= rankings; ++i)); do
    socket=$folder/ranking-$i.sock
    rm -f "$socket"
    "$program" --plain --listen "unix:$socket" --db "$database" </dev/null >"$folder/ranking-$i.log" 2>&1 &
    echo $! >"$folder/ranking-$i.pid"
    await_ranking $! "$folder/ranking-$i.log"
    # The process lets its own group in.
    [[ -z $group ]] || chgrp "$group" "$socket"
    # The first takes every submission, and reads only when the others are down; alone, it takes them all.
    role=''
    ((i > 1 || rankings == 1)) || role=' backup'
    upstreams+="    server unix:$socket$role;"$'\n'
    # The first is never set aside for its failures, since a submission goes to another only when it is down.
    submissions+="    server unix:$socket $( ((i == 1)) && echo max_fails=0 || echo backup);"$'\n'
  done

  local open_files template
  open_files=$(ulimit -Hn)
  if [[ $open_files == unlimited ]] || ((open_files > 65536)); then open_files=65536; fi
  template=$(<"$tools/nginx.conf")
  local -A values=(
    [FOLDER]=$folder [LISTEN]=$listen [SITE]=$site [CERT]=$certificate [KEY]=$key [USER]=${user:+"user $user $group;"}
    [WORKERS]=$workers [OPEN_FILES]=$open_files [RANKINGS]=${upstreams%$'\n'}
    [SUBMISSIONS]=${submissions%$'\n'} [CONNECTIONS]=$connections [STREAMS]=$((8 * connections))
    [PLAYER]=$player [PLAYER_MAP]=$player_map
    [RANKING_RATE]=$ranking_rate [RANKING_BURST]=$((2 * ranking_rate))
    [SITE_RATE]=$site_rate [SITE_BURST]=$((10 * site_rate))
  )
  local name
  for name in "${!values[@]}"; do
    template=${template//@$name@/${values[$name]}}
  done
  printf '%s\n' "$template" >"$folder/nginx.conf"
  # -e: nginx would otherwise open Debian's own log before it reads the configuration.
  nginx -q -p "$folder" -e "$folder/error.log" -c "$folder/nginx.conf" ||
    { stop "$folder"; fail "nginx did not start"; }
  # nginx has taken its port before it returns, but writes its pid file a moment after.
  local tenths=50
  until [[ -s $folder/nginx.pid ]]; do
    ((tenths-- > 0)) || fail "nginx wrote no pid file"
    sleep 0.1
  done
  trap - ERR
  echo "listening on https://$listen"
}

usage() {
  sed -n '2,/^$/s/^# \{0,1\}//p' "${BASH_SOURCE[0]}" >&2
  exit 2
}

(($# >= 2)) || usage
case $1 in
  start) start "${@:2}" ;;
  stop) stop "$2" ;;
  *) usage ;;
esac
