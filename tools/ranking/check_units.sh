#!/usr/bin/env bash
# Checks the systemd units beside it with systemd-analyze verify, as installed with the ranking server at
# PROGRAM in place of /usr/local/bin/pelka-ranking, which a machine that has not installed it lacks. Any word
# of systemd's about them fails the check, since it only warns of a setting that it ignores. Then checks with
# nginx -t the configuration that front.sh config writes for them.
#
#   tools/ranking/check_units.sh PROGRAM
set -euo pipefail

tools=$(cd -- "$(dirname -- "${BASH_SOURCE[0]}")" >/dev/null && pwd)
(($# == 1)) || { sed -n '2,/^$/s/^# \{0,1\}//p' "${BASH_SOURCE[0]}" >&2; exit 2; }
program=$(realpath -- "$1")
[[ -x $program && $program != *[[:space:]]* ]] || { echo "check_units.sh: $program is no program" >&2; exit 1; }

folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
for unit in "$tools"/*.service "$tools"/*.timer; do
  text=$(<"$unit")
  printf '%s\n' "${text//\/usr\/local\/bin\/pelka-ranking /"$program "}" >"$folder/${unit##*/}"
done
# A template is checked as an instance of it.
cp "$folder/pelka-ranking@.service" "$folder/pelka-ranking@1.service"
cd "$folder"
if ! said=$(systemd-analyze verify --man=no ./pelka-ranking@1.service ./pelka-front.service \
  ./pelka-ranking-backup.service ./pelka-ranking-backup.timer 2>&1) || [[ -n $said ]]; then
  echo "check_units.sh: systemd-analyze verify: ${said:-failed}" >&2
  exit 1
fi

mkdir -p site front/temp
"$tools/make_certificate.sh" "$folder" >/dev/null
"$tools/front.sh" config "$folder/front" --sockets /run/pelka-ranking --user www-data \
  --rankings 4 --listen 127.0.0.1:443 --site site --cert cert.pem --key key.pem >nginx.conf
nginx -t -q -p "$folder/front" -e "$folder/front/error.log" -c "$folder/nginx.conf"
