#!/usr/bin/env bash
# Installs what is missing, builds, and starts PDFQuorvel.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "No display found (DISPLAY is not set): starting PDFQuorvel on a virtual X server"
    echo "with xvfb-run. To see the window, run this from a desktop session or with ssh -X."
    exec xvfb-run -a -s "-screen 0 1280x1024x24" build/bin/pdfquorvel "$@"
fi
exec build/bin/pdfquorvel "$@"
