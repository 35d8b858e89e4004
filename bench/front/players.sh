# shellcheck shell=bash
# To be sourced by the front's benchmarks.

# submit_list ORIGIN PREFIX FILE: submits a full list of 100 players through ORIGIN, with the ids PREFIX000 to
# PREFIX099, and writes the list that ORIGIN gives then to FILE, for the list to be timed against the same bytes
# served as a file.
submit_list() {
  local origin=$1 prefix=$2 file=$3 i id
  for ((i = 0; i < 100; ++i)); do
    printf -v id '%s%03d' "$prefix" "$i"
    curl -sS --fail -k -o /dev/null --data "k0=${id}&k1=%E3%81%BA%E3%82%8B%E3%81%8B${i}&k2=$((1000 + i * 37))" \
      "$origin/vbln_data/util.php?1"
  done
  curl -sS --fail -k -o "$file" "$origin/vbln_data/ranking?1"
}
