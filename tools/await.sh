# shellcheck shell=bash
# To be sourced: a bounded wait for a program to say in its output that it is ready.

# await_line FILE PATTERN SECONDS WHAT [PID]: waits up to SECONDS for a line of FILE that matches the extended
# regular expression PATTERN, and no longer than process PID runs. If none comes, it says that it gave up
# waiting for WHAT, with what FILE holds, and fails.
await_line() {
  local file=$1 pattern=$2 tenths=$(($3 * 10)) what=$4 pid=${5:-} why="after $3 s"
  while ((tenths-- > 0)); do
    grep -Eq -- "$pattern" "$file" 2>/dev/null && return 0
    if [[ -n $pid ]] && ! kill -0 "$pid" 2>/dev/null; then
      why="when process $pid ended"
      break
    fi
    sleep 0.1
  done
  # A line written just before the process ended counts.
  grep -Eq -- "$pattern" "$file" 2>/dev/null && return 0
  echo "${0##*/}: gave up waiting for $what $why: $(cat -- "$file" 2>/dev/null)" >&2
  return 1
}
