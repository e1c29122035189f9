#!/usr/bin/env bash
# Builds the project and starts the sample tournament service on loopback with the bundled 2026 data.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$(nproc)"
exec build/bin/brantolle-sample-service "$@"
