#!/usr/bin/env bash
# Installs what is missing, builds, and starts PDFQuorvel. When nothing listens as InDesign
# (signature "InDn"), the InDesign stand-in is started first and stopped when PDFQuorvel ends.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh

state="$PWD/build/indesign-standin"
journal="$state/journal.jsonl"
model="$state/model.json"
mkdir -p "$state"

standin_pid=""
stop_standin() {
    if [ -n "$standin_pid" ]; then
        kill -TERM "$standin_pid" 2>/dev/null || true
        wait "$standin_pid" 2>/dev/null || true
        echo "InDesign stand-in stopped. Journal: $journal  Model: $model"
    fi
}
trap stop_standin EXIT

build/bin/indesign-standin --journal "$journal" --model "$model" \
    >"$state/standin.out" 2>"$state/standin.err" &
standin_pid=$!
# It says where it listens once it does; it ends at once with status 3 when InDesign or another
# stand-in already listens.
for _ in $(seq 100); do
    grep -q "listening on" "$state/standin.out" && break
    if ! kill -0 "$standin_pid" 2>/dev/null; then
        status=0
        wait "$standin_pid" || status=$?
        standin_pid=""
        if [ "$status" -eq 3 ]; then
            echo "Something already listens as InDesign (\"InDn\"): PDFQuorvel talks to it."
            break
        fi
        echo "The InDesign stand-in did not start:" >&2
        cat "$state/standin.err" >&2
        exit 1
    fi
    sleep 0.1
done
if [ -n "$standin_pid" ]; then
    sed -n 's/^indesign-standin: /InDesign stand-in /p' "$state/standin.out"
    echo "Journal of every script call and event: $journal"
fi

status=0
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "No display found (DISPLAY is not set): starting PDFQuorvel on a virtual X server"
    echo "with xvfb-run. To see the window, run this from a desktop session or with ssh -X."
    xvfb-run -a -s "-screen 0 1280x1024x24" build/bin/pdfquorvel "$@" || status=$?
else
    build/bin/pdfquorvel "$@" || status=$?
fi
exit "$status"
