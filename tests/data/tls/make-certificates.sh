#!/bin/sh
# Makes the certificates of the local TLS server that the update-check tests talk to:
#   ca.pem                      a test certificate authority (its key is not kept)
#   server.pem / server.key     issued by it for 127.0.0.1 and localhost
#   mismatch.pem / mismatch.key issued by it for another host name only
#   untrusted.pem / untrusted.key  self-signed for 127.0.0.1, known to nobody
# They are committed so that the build needs no OpenSSL tools; run this again (it needs the
# openssl command) only to replace them. Every certificate is valid for 100 years.
set -eu
cd "$(dirname "$0")"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
days=36500

key() { openssl genpkey -algorithm EC -pkeyopt ec_paramgen_curve:P-256 -out "$1" 2>/dev/null; }

key "$scratch/ca.key"
openssl req -x509 -new -key "$scratch/ca.key" -days $days -subj "/CN=PDFQuorvel Test CA" \
    -addext "basicConstraints=critical,CA:TRUE" -addext "keyUsage=critical,keyCertSign,cRLSign" \
    -out ca.pem

issue() { # name subject-alt-names
    key "$1.key"
    openssl req -new -key "$1.key" -subj "/CN=$1" -out "$scratch/$1.csr"
    printf 'basicConstraints=CA:FALSE\nkeyUsage=critical,digitalSignature\nextendedKeyUsage=serverAuth\nsubjectAltName=%s\n' \
        "$2" >"$scratch/$1.ext"
    openssl x509 -req -in "$scratch/$1.csr" -CA ca.pem -CAkey "$scratch/ca.key" -CAcreateserial \
        -CAserial "$scratch/ca.srl" -days $days -extfile "$scratch/$1.ext" -out "$1.pem" 2>/dev/null
}
issue server "IP:127.0.0.1,DNS:localhost"
issue mismatch "DNS:other.pdfquorvel.example"

key untrusted.key
openssl req -x509 -new -key untrusted.key -days $days -subj "/CN=127.0.0.1" \
    -addext "subjectAltName=IP:127.0.0.1,DNS:localhost" -addext "extendedKeyUsage=serverAuth" \
    -out untrusted.pem
