#!/usr/bin/env bash
# Runs one test with its own temporary XDG folders and HOME on the offscreen platform;
# "dbus" as the first argument runs it on a private session bus, "x11" on one with an X server of its own
# (Xvfb, no window manager).
set -euo pipefail
mode=$1
shift
scratch=$(mktemp -d "${TMPDIR:-/tmp}/brantolle-test.XXXXXX")
server=
trap '[ -z "$server" ] || kill "$server" 2>/dev/null || true; rm -rf "$scratch"' EXIT
for dir in config cache data state runtime home; do mkdir -p "$scratch/$dir"; done
chmod 700 "$scratch/runtime"
export XDG_CONFIG_HOME=$scratch/config XDG_CACHE_HOME=$scratch/cache XDG_DATA_HOME=$scratch/data
export XDG_STATE_HOME=$scratch/state XDG_RUNTIME_DIR=$scratch/runtime HOME=$scratch/home
export QT_QPA_PLATFORM=offscreen
unset DBUS_SESSION_BUS_ADDRESS
if [ "$mode" = x11 ]; then
    # The server writes its display number once it accepts connections.
    Xvfb -displayfd 3 -screen 0 1280x900x24 -nolisten tcp 3>"$scratch/display" >"$scratch/xvfb.log" 2>&1 &
    server=$!
    for _ in $(seq 100); do
        [ -s "$scratch/display" ] && break
        sleep 0.1
    done
    [ -s "$scratch/display" ] || { cat "$scratch/xvfb.log" >&2; exit 1; }
    export DISPLAY=:$(head -n 1 "$scratch/display") QT_QPA_PLATFORM=xcb
fi
status=0
if [ "$mode" = dbus ] || [ "$mode" = x11 ]; then
    dbus-run-session -- "$@" || status=$?
else
    "$@" || status=$?
fi
exit "$status"
