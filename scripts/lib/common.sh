# Shared by scripts/run, scripts/test and bench/: packages, builds and the Wine prefix.
# Source it; it expects ROOT to be the repository root.

set -euo pipefail

BUILD="$ROOT/build"
WIN_BUILD="$BUILD/win"
NATIVE_BUILD="$BUILD/native"
JOBS="$(nproc 2>/dev/null || echo 2)"

log() { printf '==> %s\n' "$*" >&2; }

# Installs whatever of the build and run dependencies is missing (Debian; run as root).
ensure_packages() {
    local wanted=(cmake make g++ googletest libgtest-dev libgmock-dev g++-mingw-w64-x86-64-posix
                  g++-mingw-w64-x86-64-win32 wine wine64 xvfb xauth
                  fonts-nanum imagemagick x11-utils iproute2 util-linux procps)
    local missing=() pkg
    for pkg in "${wanted[@]}"; do
        dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed' || missing+=("$pkg")
    done
    if ((${#missing[@]})); then
        log "installing: ${missing[*]}"
        local sudo=()
        [ "$(id -u)" -eq 0 ] || sudo=(sudo)
        "${sudo[@]}" apt-get update -qq
        DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
    fi
}

# Configures the release tree $1 (build/win: the program, the gallery, the benchmarks) with the compiler of the win32
# thread model, whose runtime needs no winpthreads (cmake/mingw-w64-x86_64-win32.cmake); further arguments go to
# cmake. A tree that an older checkout configured with the posix model is removed first: CMake reads the toolchain
# file only once, and objects of the two models must not meet in one link.
configure_win() {
    local dir="$1"
    shift
    if [ -f "$dir/CMakeCache.txt" ] && ! grep -q '^CMAKE_TOOLCHAIN_FILE:.*/mingw-w64-x86_64-win32\.cmake$' \
        "$dir/CMakeCache.txt"; then
        rm -rf "$dir"
    fi
    cmake -S "$ROOT" -B "$dir" -DCMAKE_TOOLCHAIN_FILE="$ROOT/cmake/mingw-w64-x86_64-win32.cmake" \
        -DCMAKE_BUILD_TYPE=Release "$@" >/dev/null
}

build_win() {
    log "building the program and the Win32 tests (MinGW-w64)"
    configure_win "$WIN_BUILD" -DTARNELO_TESTS="${1:-ON}"
    cmake --build "$WIN_BUILD" -j "$JOBS"
}

build_native() {
    log "building the portable logic and its tests (g++, AddressSanitizer, UBSan)"
    cmake -S "$ROOT" -B "$NATIVE_BUILD" -DTARNELO_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug >/dev/null
    cmake --build "$NATIVE_BUILD" -j "$JOBS"
}

# Wine in Korean: Hangul glyphs come from the Nanum fonts, the ANSI code page is 949.
wine_env() {
    export WINEPREFIX="$1"
    export WINEDEBUG=-all
    # No debugger on a crash: a test that faults fails at once instead of waiting on winedbg.
    export WINEDLLOVERRIDES="mscoree,mshtml=;winedbg.exe=d"
    # The host needs no such locale: Wine reads the name alone. Bash warns that it cannot load it; hush that.
    export LANG=ko_KR.UTF-8 LC_ALL=ko_KR.UTF-8 2>/dev/null
    export WINEARCH=win64
}

# Creates a fresh Wine prefix at $1 (removing any old one) and leaves its wineserver stopped.
# Call it where the prefix will be used: inside the network namespace, when there is one.
make_prefix() {
    local prefix="$1"
    rm -rf "$prefix"
    mkdir -p "$(dirname "$prefix")"
    wine_env "$prefix"
    wineboot -i >/dev/null 2>&1
    # Window frames drawn by Wine itself, so a screenshot without a window manager shows the title bar.
    wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1
    wine reg add 'HKCU\Software\Wine\X11 Driver' /v Decorated /d Y /f >/dev/null 2>&1
    wineserver -w
}

# Makes $2 a copy of the prefix $1 that make_prefix made, for a run of its own; cheaper than making one.
# Call it where the prefix will be used, as make_prefix.
copy_prefix() {
    rm -rf "$2"
    mkdir -p "$(dirname "$2")"
    cp -a "$1" "$2"
    wine_env "$2"
}

# The screen's DPI for the programs of the current prefix (Wine reads LogPixels as Windows did before per-monitor
# scaling): 144 shows them at 150 %. Call it after make_prefix, before the program starts.
set_prefix_dpi() {
    wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$1" /f >/dev/null 2>&1
    wineserver -w
}

# The program starts netsh.exe and net.exe from the system folder only. For the tests, the stand-ins built under
# those names in $1 go into the prefix's system32, and Wine is told to run these files there in place of its own
# built-in tools. Call it after make_prefix, in the shell that then runs Wine.
install_tool_standins() {
    local tool
    for tool in netsh net; do
        cp "$1/$tool.exe" "$WINEPREFIX/drive_c/windows/system32/$tool.exe"
    done
    export WINEDLLOVERRIDES="$WINEDLLOVERRIDES;netsh.exe,net.exe=n"
}
