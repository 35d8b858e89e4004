#!/usr/bin/env bash
# Makes FOLDER/key.pem and a self-signed FOLDER/cert.pem for the given host names or addresses (by default,
# loopback), unless the pair that is there holds for another day.
set -euo pipefail

if (($# == 0)); then
  echo "usage: $0 FOLDER [HOST...]" >&2
  exit 2
fi
folder=$1
shift
(($# > 0)) || set -- localhost 127.0.0.1 ::1

umask 077
mkdir -p -- "$folder"
cd -- "$folder"
# Two runs at once must not leave the key of one with the certificate of the other.
exec {lock}<.
flock "$lock"

pair_holds() {
  openssl verify -CAfile cert.pem cert.pem &&
    openssl x509 -in cert.pem -noout -checkend 86400 &&
    [[ $(openssl x509 -in cert.pem -noout -pubkey) == "$(openssl pkey -in key.pem -pubout)" ]]
}
if pair_holds &>/dev/null; then exit 0; fi

names=
for host in "$@"; do
  if [[ $host == *:* || $host =~ ^[0-9.]+$ ]]; then names+=",IP:$host"; else names+=",DNS:$host"; fi
done

rm -f key.pem cert.pem
openssl genpkey -algorithm EC -pkeyopt ec_paramgen_curve:P-256 -out key.pem
openssl req -x509 -key key.pem -out cert.pem -days 3650 -subj /CN=pelka-ranking \
  -addext "subjectAltName=${names#,}" -addext basicConstraints=critical,CA:FALSE
