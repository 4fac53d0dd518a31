#!/usr/bin/env bash
# Builds and starts what there is to run: the camera simulator and, beside it, the viewer. The
# viewer's arguments are passed on; the simulator stops when the viewer ends.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
bash scripts/install-deps.sh
cmake -S "$root" -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build -j "$(nproc)"

camsim="build/tools/camsim/camsim"
viewer="build/viewer/PravixViewer"
if [ ! -x "$camsim" ] || [ ! -x "$viewer" ]; then
  echo "The camera simulator or the viewer was not built; nothing to start."
  exit 1
fi

# One simulated camera on 127.0.0.2:19200 that also answers discovery probes there (the simulator
# prints where it listens). The library's configuration for this run points discovery at that
# loopback address only, so "Scan" in the connection dock finds the camera and probes no real network.
sim_address=127.0.0.2
sim_port=19200
config="$root/build/run-config.dat"
cat > "$config" <<CONFIG
[DISCOVERY]
ADAPTERS = 127.0.0.1
TARGETS = $sim_address
CONFIG
export CONFIGFILE_PATH="$config"

"$camsim" --camera "address=$sim_address,port=$sim_port" --discovery &
sim_pid=$!
trap 'kill "$sim_pid" 2>/dev/null || true; wait "$sim_pid" 2>/dev/null || true' EXIT
sleep 0.5
if ! kill -0 "$sim_pid" 2>/dev/null; then
  echo "The camera simulator did not start (is $sim_address:$sim_port or UDP port 52112 in use?)."
  exit 1
fi

# Without a display the viewer runs on a virtual one, so the command still works on a headless machine.
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  echo "No display: the viewer runs on a virtual display (xvfb-run). Set DISPLAY to see it; Ctrl+C ends it."
  xvfb-run -a "$viewer" "$@"
else
  "$viewer" "$@"
fi
