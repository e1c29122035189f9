#!/usr/bin/env bash
# Runs one test with its own temporary XDG folders and HOME. The first argument is the mode:
#   plain  the offscreen platform
#   dbus   the offscreen platform on a private session bus
#   x11    an X server of its own (Xvfb) without a window manager, on a private session bus
#   wm     the same with the openbox window manager running
# The X server has one 1280x900 screen; BRANTOLLE_TEST_MONITORS gives it monitors instead, one
# WIDTHxHEIGHT+X+Y each, and a screen that holds them all.
set -euo pipefail
mode=$1
shift
scratch=$(mktemp -d "${TMPDIR:-/tmp}/brantolle-test.XXXXXX")
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
    rm -rf "$scratch"
}
trap cleanup EXIT
for dir in config cache data state runtime home; do mkdir -p "$scratch/$dir"; done
chmod 700 "$scratch/runtime"
export XDG_CONFIG_HOME=$scratch/config XDG_CACHE_HOME=$scratch/cache XDG_DATA_HOME=$scratch/data
export XDG_STATE_HOME=$scratch/state XDG_RUNTIME_DIR=$scratch/runtime HOME=$scratch/home
export QT_QPA_PLATFORM=offscreen
unset DBUS_SESSION_BUS_ADDRESS

# Waits up to ten seconds for a condition.
await() {
    for _ in $(seq 100); do
        if "$@"; then return 0; fi
        sleep 0.1
    done
    echo "run-isolated: gave up waiting for: $*" >&2
    return 1
}

start_display() {
    local monitor size offset width height x y right=1280 bottom=900
    for monitor in ${BRANTOLLE_TEST_MONITORS:-}; do
        size=${monitor%%+*} offset=${monitor#*+}
        width=${size%x*} height=${size#*x} x=${offset%+*} y=${offset#*+}
        [ $((x + width)) -gt "$right" ] && right=$((x + width))
        [ $((y + height)) -gt "$bottom" ] && bottom=$((y + height))
    done
    # The server writes its display number once it accepts connections; -noreset keeps monitors set
    # by short-lived clients.
    Xvfb -displayfd 3 -noreset -screen 0 "${right}x${bottom}x24" -nolisten tcp 3>"$scratch/display" \
        >"$scratch/xvfb.log" 2>&1 &
    pids+=($!)
    await test -s "$scratch/display" || { cat "$scratch/xvfb.log" >&2; exit 1; }
    export DISPLAY=:$(head -n 1 "$scratch/display")
    export QT_QPA_PLATFORM=xcb
    unset WAYLAND_DISPLAY XDG_SESSION_TYPE
    local index=0 output
    for monitor in ${BRANTOLLE_TEST_MONITORS:-}; do
        # Millimetres for 96 dots an inch; the first monitor takes over the server's own output.
        size=${monitor%%+*} width=${size%x*} height=${size#*x} output=none
        [ "$index" -eq 0 ] && output=screen
        xrandr --setmonitor "test-$index" \
            "$width/$((width * 254 / 960))x$height/$((height * 254 / 960))+${monitor#*+}" "$output" >/dev/null
        index=$((index + 1))
    done
}

window_manager_ready() {
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'
}

case "$mode" in
x11 | wm)
    start_display
    if [ "$mode" = wm ]; then
        openbox >"$scratch/openbox.log" 2>&1 &
        pids+=($!)
        await window_manager_ready
    fi
    ;;
esac

status=0
if [ "$mode" = plain ]; then
    "$@" || status=$?
else
    dbus-run-session -- "$@" || status=$?
fi
exit "$status"
