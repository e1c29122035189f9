#!/usr/bin/env bash
# Runs one test with its own temporary XDG folders and HOME on the offscreen platform;
# "dbus" as the first argument runs it on a private session bus.
set -euo pipefail
mode=$1
shift
scratch=$(mktemp -d "${TMPDIR:-/tmp}/brantolle-test.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
for dir in config cache data state runtime home; do mkdir -p "$scratch/$dir"; done
chmod 700 "$scratch/runtime"
export XDG_CONFIG_HOME=$scratch/config XDG_CACHE_HOME=$scratch/cache XDG_DATA_HOME=$scratch/data
export XDG_STATE_HOME=$scratch/state XDG_RUNTIME_DIR=$scratch/runtime HOME=$scratch/home
export QT_QPA_PLATFORM=offscreen
unset DBUS_SESSION_BUS_ADDRESS
status=0
if [ "$mode" = dbus ]; then
    dbus-run-session -- "$@" || status=$?
else
    "$@" || status=$?
fi
exit "$status"
