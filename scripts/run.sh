#!/usr/bin/env bash
# Builds and starts what there is to run: the camera simulator and, beside it, the viewer. The
# viewer's arguments are passed on; the simulator stops when the viewer ends.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
bash scripts/install-deps.sh
# A build folder of its own, with Ninja and without the tests and benchmarks: only the library, the
# framework, the viewer, the plugins and the simulator are built, and a start with nothing changed
# spends well under a second checking them. The test command keeps build/ to itself, so either
# command can run first without upsetting the other's folder. Configured once; Ninja re-runs
# CMake by itself when a CMakeLists.txt changes.
build="$root/build-run"
if [ ! -f "$build/build.ninja" ]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVX_BUILD_TESTS=OFF -DVX_BUILD_BENCH=OFF >/dev/null
fi
cmake --build "$build" -j "$(nproc)"

camsim="$build/tools/camsim/camsim"
viewer="$build/viewer/PravixViewer"
if [ ! -x "$camsim" ] || [ ! -x "$viewer" ]; then
  echo "The camera simulator or the viewer was not built; nothing to start."
  exit 1
fi

# Simulated cameras that also answer discovery probes where they listen (the simulator prints
# where): a CCD camera on 127.0.0.2:19200 (with the DSP firmware that offers the trigger re-arm), a
# cooled spectral camera on 127.0.0.3:19201 and the two below. The spectral camera shows a xenon
# lamp through a grating of 0.1399 nm per pixel from 800 nm: the lamp the spectral dock's default
# laser wavelength (780 nm) calibrates against, so "Set Reference..." -> "Calibrate" succeeds with
# the defaults. The library's
# configuration for this run points discovery at those loopback addresses only, so "Scan"
# in the connection dock finds the cameras and probes no real network.
sim_address=127.0.0.2
sim_port=19200
spectral_address=127.0.0.3
spectral_port=19201
# The CCD camera's sensor has masked rows at the bottom and top, which the binning set-up shades in
# its summary picture and marks in the bin sets it builds.
ccd_bottom_mask=4
ccd_top_mask=8
# A CMV8000 camera (its 800 x 600 default window in the middle of the sensor) and a CIS camera.
cmv_address=127.0.0.4
cmv_port=19202
cis_address=127.0.0.5
cis_port=19203
# Images as a real CCD's fill the 16-bit range: a scene of up to 49000 counts over a dark level of
# 1000, with 4 counts of read noise (seeded per camera), so the display's default colour range shows
# them and the statistics see real noise; the CMV camera's stay within its 12 bits.
sim_level="level=1000:49000:4"
cmv_level="level=100:3800:2"
# The sensors' readout rates (the fastest frame rate; longer exposures and intervals slow it): the
# CCD and the spectral camera read out in 10 ms, the 1024 x 1024 CIS sensor in 20 ms and the
# 3360 x 2496 CMV sensor in 100 ms.
ccd_fps=100
spectral_fps=100
cis_fps=50
cmv_fps=10
config="$build/run-config.dat"
cat > "$config" <<CONFIG
[DISCOVERY]
ADAPTERS = 127.0.0.1
TARGETS = $sim_address, $spectral_address, $cmv_address, $cis_address
CONFIG
export CONFIGFILE_PATH="$config"

"$camsim" --camera "address=$sim_address,port=$sim_port,fps=$ccd_fps,dsp=060F,cooling=1,bottom_mask=$ccd_bottom_mask,top_mask=$ccd_top_mask,$sim_level:1" \
  --camera "model=Orivo8000,rows=70,cols=1024,spectral=xenon,fps=$spectral_fps,address=$spectral_address,port=$spectral_port" \
  --camera "model=CMV8000,rows=2496,cols=3360,fps=$cmv_fps,address=$cmv_address,port=$cmv_port,$cmv_level:2" \
  --camera "model=Rook7340,rows=1024,cols=1024,fps=$cis_fps,address=$cis_address,port=$cis_port,$sim_level:3" \
  --discovery &
sim_pid=$!
trap 'kill "$sim_pid" 2>/dev/null || true; wait "$sim_pid" 2>/dev/null || true' EXIT
sleep 0.5
if ! kill -0 "$sim_pid" 2>/dev/null; then
  echo "The camera simulator did not start (is $sim_address:$sim_port, $spectral_address:$spectral_port or UDP port 52112 in use?)."
  exit 1
fi

# The run's cameras answer on Ethernet, so a fresh start's connection dock begins on "Ethernet" and
# the first "Scan" finds them. The entry goes only into a settings file that lacks the dock's group
# (the viewer writes that group at every close, so an operator's own choice stays), and only into a
# regular file or a new one; the viewer's own default for other starts stays "USB".
settings_dir="${XDG_CONFIG_HOME:-${HOME:-}/.config}/Varnholt"
settings="$settings_dir/Korvo Viewer.ini"
if [ -n "${XDG_CONFIG_HOME:-}${HOME:-}" ] && { [ ! -e "$settings" ] || [ -f "$settings" ]; } &&
  ! grep -qxF '[Camera%20Connection]' "$settings" 2>/dev/null; then
  mkdir -p "$settings_dir"
  printf '\n[Camera%%20Connection]\nConnectionType=Ethernet\n' >> "$settings"
fi

# Without a display the viewer runs on a virtual one, so the command still works on a headless machine.
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  echo "No display: the viewer runs on a virtual display (xvfb-run). Set DISPLAY to see it; Ctrl+C ends it."
  xvfb-run -a "$viewer" "$@"
else
  "$viewer" "$@"
fi
