# Sourced by scripts/chat-demo and scripts/call-demo: the release build of the app and the demo
# server, a display of their own, and a demo server with a fresh data folder.
#   demo_build                 builds larkwell and demo-server in $build (build/run)
#   demo_display VISIBLE       an Xvfb display unless VISIBLE is 1 (then the current one)
#   demo_server PORT           starts the demo server; its app bundle becomes the app's resources
#   demo_work NAME             a temporary folder $work, removed at the end with every process
#                              started into the array pids
# The caller sets $root and runs in it.

demo_work() {
    work="$(mktemp -d "${TMPDIR:-/tmp}/larkwell-$1.XXXXXX")"
    pids=()
    trap demo_cleanup EXIT
    trap 'exit 130' INT
    trap 'exit 143' TERM
}

demo_cleanup() {
    for pid in "${pids[@]}"; do kill -TERM "$pid" 2>/dev/null || true; done
    for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
    rm -rf "$work"
}

demo_build() {
    scripts/install-deps
    build="${LARKWELL_RUN_BUILD_DIR:-$root/build/run}"
    export CCACHE_DIR="${CCACHE_DIR:-$HOME/.cache/larkwell-ccache}"
    export CCACHE_BASEDIR="$root"
    export CCACHE_NOHASHDIR=true
    if [ -f "$build/CMakeCache.txt" ]; then
        cmake -S . -B "$build" >/dev/null
    else
        cmake -S . -B "$build" -G Ninja -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
              -DCMAKE_BUILD_TYPE=Release -DLARKWELL_SANITIZE=OFF -DLARKWELL_TESTS=OFF -DLARKWELL_BENCH=OFF >/dev/null
    fi
    cmake --build "$build" -j "${LARKWELL_RUN_JOBS:-$(nproc)}" --target larkwell demo-server
}

demo_display() {
    [ "$1" = 1 ] && return 0
    # A display of its own: the first free number from 90.
    local display=90
    while [ -e "/tmp/.X11-unix/X$display" ] || [ -e "/tmp/.X$display-lock" ]; do display=$((display + 1)); done
    Xvfb ":$display" -screen 0 1600x1000x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
    pids+=($!)
    for _ in $(seq 1 50); do [ -e "/tmp/.X11-unix/X$display" ] && break; sleep 0.1; done
    export DISPLAY=":$display"
}

demo_server() {
    local name
    name="$(basename "$0")"
    echo "$name: starting the demo server on port $1 (fresh data in $work/data)"
    "$build/tools/demo-server/demo-server" --port "$1" --data "$work/data" --app-bundle "$work/bundle" >"$work/server.log" 2>&1 &
    pids+=($!)
    for _ in $(seq 1 600); do
        grep -q "demo-server: ready on" "$work/server.log" 2>/dev/null && break
        sleep 0.2
    done
    if ! grep -q "demo-server: ready on" "$work/server.log"; then
        echo "$name: the demo server did not get ready:" >&2
        sed 's/^/  /' "$work/server.log" >&2
        exit 1
    fi
    export LARKWELL_RESOURCES="$work/bundle"
}
