#!/usr/bin/env bash
# Starts nginx in front of several ranking processes on one database, starts the processes again, or stops
# them all; or writes nginx's configuration for processes that systemd runs. Everything that start writes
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
#     --user NAME            run as root, the user of nginx's workers, in its own group; nobody by default
#   front.sh restart-rankings FOLDER
#     ends the ranking processes of the front in FOLDER that still run, and starts them all again as start did
#   front.sh config FOLDER --site DIR --cert FILE --key FILE --sockets DIR --user NAME [OPTION...]
#     prints nginx's configuration for processes whose sockets are DIR/ranking-N.sock, with nginx's own files in
#     FOLDER and its workers run as the user NAME, in its own group; start's options but --program and --db
#   front.sh stop FOLDER
#
# start prints nginx's address once every process is ready, and fails, having stopped what it started, if any
# is not. Running as root, nginx's workers run as nobody, as Debian's own nginx does. A path may hold any
# character but a line break and "$". start and config refuse a site that holds a link leading out of it.
set -euo pipefail

tools=$(cd -- "$(dirname -- "${BASH_SOURCE[0]}")" >/dev/null && pwd)
root=$(cd -- "$tools/../.." && pwd)
readonly tools root
# shellcheck source=tools/await.sh
source "$tools/../await.sh"

fail() {
  echo "front.sh: $*" >&2
  exit 1
}

# Whether process $1 runs. One that has ended but that no parent has waited for yet does not: a process
# of an earlier start has lost its parent, and the one that takes it on may never wait.
running() {
  local state
  state=$(ps -o stat= -p "$1") && [[ $state != Z* ]]
}

# Waits up to $2 tenths of a second for process $1 to end, then kills it.
end_process() {
  local pid=$1 tenths=$2
  kill "$pid" 2>/dev/null || return 0
  while ((tenths-- > 0)); do
    running "$pid" || return 0
    sleep 0.1
  done
  kill -KILL "$pid" 2>/dev/null || true
}

# Stops nginx and the ranking processes of the front in $1, or with $2 set to rankings, those alone.
stop() {
  local folder=$1 what=${2:-} file
  if [[ $what != rankings && -s $folder/nginx.pid ]]; then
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

# Stops what the start or restart under way has started, on any way out but success.
cleanup_folder=''
cleanup_what=''
clean_up() {
  [[ -z $cleanup_folder ]] || stop "$cleanup_folder" "$cleanup_what"
}
trap clean_up EXIT
trap 'exit 1' INT TERM HUP

# Fails unless nginx can take the path $1 between double quotes, where "$" would begin a variable.
check_word() {
  [[ $1 != *[$'\n'$]* ]] || fail "nginx cannot be given a path that holds a line break or \"\$\": $1"
}

# $1 as it is written between double quotes in nginx's configuration.
nginx_escape() {
  local word=${1//"\\"/"\\\\"}
  printf '%s' "${word//'"'/'\"'}"
}

# Starts the ranking processes of the front in $1 one after another, with the settings that start recorded
# there, each once the one before listens. One that does not start fails the whole.
start_rankings() {
  local folder=$1 settings
  mapfile -d '' -t settings <"$folder/rankings"
  local program=${settings[0]} database=${settings[1]} rankings=${settings[2]} group=${settings[3]} i socket
  for ((i = 1; i <= rankings; ++i)); do
    socket=$folder/ranking-$i.sock
    rm -f "$socket"
    # Emptied before the process starts, so that the wait below never reads an earlier process's words.
    : >"$folder/ranking-$i.log"
    "$program" --plain --listen "unix:$socket" --db "$database" </dev/null >>"$folder/ranking-$i.log" 2>&1 &
    echo $! >"$folder/ranking-$i.pid"
    await_line "$folder/ranking-$i.log" '^listening on ' 10 "ranking process $i to say that it listens" $! ||
      exit 1
    # The process lets its own group in.
    [[ -z $group ]] || chgrp "$group" "$socket"
  done
}

# Sets the settings of start and config from their options.
read_options() {
  listen=127.0.0.1:47614 rankings=2 program=$root/build/release/pelka-ranking workers=auto
  ranking_rate=10 site_rate=100 connections=32 site='' database='' certificate='' key='' sockets='' user=''
  # shellcheck disable=SC2016 # nginx's own variables, in single quotes
  player='$remote_addr' player_map=''
  while (($#)); do
    if [[ $1 == --player-per-port ]]; then
      # An IPv6 address, in a /64 of its own for each port, since the rankings count a /64 as one player.
      # shellcheck disable=SC2016
      player='$port_player'
      # shellcheck disable=SC2016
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
      --sockets) sockets=$2 ;;
      --user) user=$2 ;;
      *) fail "unknown option $1" ;;
    esac
    shift 2
  done
  [[ -n $site && -n $certificate && -n $key ]] || fail "--site, --cert and --key are all needed"
  local number
  for number in "$rankings" "$ranking_rate" "$site_rate" "$connections"; do
    [[ $number =~ ^[1-9][0-9]{0,5}$ ]] || fail "$number is not a count"
  done
  ((connections <= 8191)) || fail "--connections takes 8191 at most"
  [[ $workers == auto || $workers =~ ^[1-9][0-9]{0,2}$ ]] || fail "--workers takes a count or auto"
  [[ $listen =~ ^[][0-9A-Za-z.:*-]+$ ]] || fail "--listen takes HOST:PORT"
  [[ -d $site ]] || fail "the site $site is not a folder"
  # The server's own --site refuses a file that lies outside the site once its links are followed, and nginx
  # follows no link at all: a site with a link out of it is a site copied wrongly, which is said at once.
  local link target
  while IFS= read -r -d '' link; do
    target=$(realpath -m -- "$link")
    [[ $target == "$site"/* ]] || fail "the site holds a link that leads out of it, which the front would not serve: $link"
  done < <(find "$site" -type l -print0)
  local path
  for path in "$site" "$certificate" "$key" "$sockets"; do check_word "$path"; done
}

# Prints nginx's configuration for the settings, with its own files in $1, and the sockets of the ranking
# processes in $sockets.
# shellcheck disable=SC2154 # the settings come from read_options
configuration() {
  local folder=$1 upstreams='' submissions='' i socket role group=''
  for ((i = 1; i <= rankings; ++i)); do
    socket=\"unix:$(nginx_escape "$sockets/ranking-$i.sock")\"
    # The first takes every submission, and reads only when the others are down; alone, it takes them all.
    role=''
    ((i > 1 || rankings == 1)) || role=' backup'
    # None is ever set aside for its failures, since a process that is back is reached at once, and a refused
    # connection to a Unix socket costs nothing.
    upstreams+="    server $socket max_fails=0$role;"$'\n'
    # The first takes the submissions while it can be reached.
    submissions+="    server $socket max_fails=0$( ((i == 1)) || echo ' backup');"$'\n'
  done
  [[ -z $user ]] || group=$(id -gn -- "$user") || fail "there is no user $user"

  local open_files template
  open_files=$(ulimit -Hn)
  if [[ $open_files == unlimited ]] || ((open_files > 65536)); then open_files=65536; fi
  template=$(<"$tools/nginx.conf")
  local -A values=(
    [FOLDER]=$(nginx_escape "$folder") [LISTEN]=$listen [SITE]=$(nginx_escape "$site")
    [CERT]=$(nginx_escape "$certificate") [KEY]=$(nginx_escape "$key") [USER]=${user:+"user $user $group;"}
    [WORKERS]=$workers [OPEN_FILES]=$open_files [RANKINGS]=${upstreams%$'\n'}
    [SUBMISSIONS]=${submissions%$'\n'} [CONNECTIONS]=$connections [STREAMS]=$((8 * connections))
    [PLAYER]=$player [PLAYER_MAP]=$player_map
    [RANKING_RATE]=$ranking_rate [RANKING_BURST]=$((2 * ranking_rate))
    [SITE_RATE]=$site_rate [SITE_BURST]=$((10 * site_rate))
  )
  local name
  for name in "${!values[@]}"; do
    template=${template//@$name@/"${values[$name]}"}
  done
  printf '%s\n' "$template"
}

start() {
  local folder=$1
  shift
  read_options "$@"
  [[ -n $database ]] || fail "--db is needed"
  [[ -z $sockets ]] || fail "start keeps the sockets in FOLDER"
  check_word "$database"

  mkdir -p "$folder"
  folder=$(realpath -- "$folder")
  check_word "$folder"
  sockets=$folder
  [[ ! -s $folder/nginx.pid ]] || fail "$folder already has a front running; stop it first"
  # Unix sockets take a path of 107 bytes at most.
  ((${#folder} <= 80)) || fail "the folder's path is too long for the sockets in it: $folder"
  rm -rf "$folder/temp"
  mkdir -p "$folder/temp"
  : >"$folder/error.log"

  local group=''
  if ((EUID == 0)); then
    [[ -n $user ]] || user=nobody
    group=$(id -gn -- "$user")
    # Only root and nginx's workers may reach the sockets, since a ranking process believes the address that
    # whoever connects says.
    chgrp "$group" "$folder"
    chmod 0750 "$folder"
    setpriv --reuid="$user" --regid="$group" --clear-groups test -x "$folder" ||
      fail "nginx's workers, as $user, cannot reach $folder: let others through the folders above it"
  fi
  printf '%s\0' "$program" "$database" "$rankings" "$group" >"$folder/rankings"

  cleanup_folder=$folder
  # One after another: the first makes the database, and each checks it before it listens, which a process
  # that checks it at the same time would hold locked.
  start_rankings "$folder"
  configuration "$folder" >"$folder/nginx.conf"
  # -e: nginx would otherwise open Debian's own log before it reads the configuration.
  nginx -q -p "$folder" -e "$folder/error.log" -c "$folder/nginx.conf" || fail "nginx did not start"
  # nginx has taken its port before it returns, but writes its pid file a moment after.
  local tenths=50
  until [[ -s $folder/nginx.pid ]]; do
    ((tenths-- > 0)) || fail "gave up waiting for nginx to write its pid file after 5 s"
    sleep 0.1
  done
  cleanup_folder=''
  echo "listening on https://$listen"
}

restart_rankings() {
  local folder
  folder=$(realpath -- "$1")
  [[ -s $folder/rankings ]] || fail "$folder has no front"
  stop "$folder" rankings
  cleanup_folder=$folder cleanup_what=rankings
  start_rankings "$folder"
  cleanup_folder=''
}

config() {
  local folder=$1
  shift
  read_options "$@"
  [[ -n $sockets && -n $user ]] || fail "config needs --sockets and --user"
  check_word "$folder"
  configuration "$folder"
}

usage() {
  sed -n '2,/^$/s/^# \{0,1\}//p' "${BASH_SOURCE[0]}" >&2
  exit 2
}

(($# >= 2)) || usage
case $1 in
  start) start "${@:2}" ;;
  restart-rankings) restart_rankings "$2" ;;
  config) config "${@:2}" ;;
  stop) stop "$2" ;;
  *) usage ;;
esac
