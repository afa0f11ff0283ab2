#!/usr/bin/env bash
# Builds the game with MIRELO_DEBUG_TOOLS=OFF and checks that the debug tools are gone: no
# debug switch is known and nothing of src/debug is linked.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${NO_DEBUG_BUILD:-build-nodebug}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DMIRELO_DEBUG_TOOLS=OFF >/dev/null
cmake --build "$build" --target mirelo -- -j "${JOBS:-$(nproc)}" >/dev/null
game="$build/apps/mirelo/mirelo"

fail=0
expect_unknown() {
    local out code=0
    out=$("$game" "$@" 2>&1 >/dev/null) || code=$?
    local first=${out%%$'\n'*}
    if [[ $code -ne 2 || $first != "mirelo: unknown argument '$1'" ]]; then
        echo "check-no-debug-tools: '$*' gave exit $code: $first" >&2
        fail=1
    fi
}
expect_unknown --debug
expect_unknown --debug-menu
expect_unknown --debug-press Coins
expect_unknown --bot
if nm -C "$game" | grep -q "Talvorin::DebugMenu::\|Kestro::DebugPanel"; then
    echo "check-no-debug-tools: the debug tools are linked into $game" >&2
    fail=1
fi
if [[ $fail -eq 0 ]]; then
    echo "check-no-debug-tools: a build without the debug tools knows no debug switch and links none of them"
fi
exit $fail
