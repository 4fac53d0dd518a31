#!/usr/bin/env bash
# Builds and starts what there is to run: the camera simulator and, beside it, the viewer.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
bash scripts/install-deps.sh
cmake -S "$root" -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$(nproc)"

camsim="build/tools/camsim/camsim"
viewer="build/viewer/PravixViewer"
if [ ! -x "$camsim" ] || [ ! -x "$viewer" ]; then
  echo "Built the camera library. The camera simulator executable and the viewer are not built yet;"
  echo "nothing to start."
  exit 0
fi

"$camsim" &
sim_pid=$!
trap 'kill "$sim_pid" 2>/dev/null || true' EXIT
"$viewer" "$@"
