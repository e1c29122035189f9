#!/usr/bin/env bash
# Installs what is missing, builds, starts the sample tournament service on loopback replaying the 2026
# group stage from a moment with a match under way, and runs Brantolle against it. Without a display it
# runs under Xvfb on a private session bus, writes a snapshot of the panel and prints its path.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
# Its own build folder, so that the tests' builds (build/test*) are never reconfigured or rebuilt by it.
build=build/run
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j "$(nproc)" --target brantolle brantolle-sample-service

port=8765
replay_start=2026-06-17T20:25:00Z
dev=$build/dev
mkdir -p "$dev"

service_log=$dev/sample-service.log
"$build"/bin/brantolle-sample-service --port "$port" --replay-start "$replay_start" --speed 1 >"$service_log" 2>&1 &
service_pid=$!
trap 'kill "$service_pid" 2>/dev/null || true; wait "$service_pid" 2>/dev/null || true' EXIT
for _ in $(seq 100); do
    grep -q '^Listening on ' "$service_log" && break
    kill -0 "$service_pid" 2>/dev/null || { cat "$service_log" >&2; echo "The sample service did not start (is port $port in use?)" >&2; exit 1; }
    sleep 0.1
done
grep -q '^Listening on ' "$service_log" || { echo "The sample service did not answer in time" >&2; exit 1; }

# A development bundle: the built one, pointed at the sample service.
cat >"$dev/make-info.cmake" <<'CMAKE'
file(READ "${source}" info)
string(JSON info SET "${info}" "WC_API_BASE_URL" "\"${url}\"")
file(WRITE "${target}" "${info}\n")
CMAKE
cmake -Dsource="$build"/share/brantolle/Info.json -Dtarget="$dev/Info.json" -Durl="http://127.0.0.1:$port" \
    -P "$dev/make-info.cmake"
export BRANTOLLE_INFO_FILE=$PWD/$dev/Info.json

if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
    echo "Brantolle is in the tray; its menu has Quit Brantolle."
    "$build"/bin/brantolle
else
    snapshot=$PWD/$dev/brantolle-snapshot.png
    rm -f "$snapshot"
    # The picture shows the page of the match under way at the replay's start.
    VORNHELM_SNAPSHOT=$snapshot VORNHELM_DETAIL=match:22 \
        xvfb-run -a -s "-screen 0 1440x900x24" dbus-run-session -- "$build"/bin/brantolle
    [ -f "$snapshot" ] || { echo "No snapshot was written" >&2; exit 1; }
    echo "Snapshot of the panel: $snapshot"
fi
