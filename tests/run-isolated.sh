#!/bin/sh
# Runs one test executable with a private runtime folder and home, removed afterwards.
set -u
scratch=$(mktemp -d) || exit 1
chmod 700 "$scratch"
mkdir -m 700 "$scratch/runtime" "$scratch/home"
XDG_RUNTIME_DIR="$scratch/runtime" HOME="$scratch/home" "$@"
status=$?
rm -rf "$scratch"
exit $status
