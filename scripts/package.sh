#!/usr/bin/env bash
# Installs what is missing, builds Vemo for release and makes its Debian package in BUILD_DIR
# (build-package/ unless named).
# usage: package.sh [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-package}

bash scripts/install-deps.sh dpkg-dev
# Debian's hardening: fortified functions, stack protection, and a linker that resolves every
# symbol at start and makes the relocations read-only. CMake never reads CPPFLAGS, so the
# preprocessor's part goes with the compiler's.
eval "$(DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --export=sh)"
launcher=()
if command -v ccache >/dev/null; then
    launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
    -DVEMO_BUILD_TESTS=OFF -DVEMO_BUILD_BENCH=OFF "${launcher[@]}" \
    -DCMAKE_CXX_FLAGS="$CPPFLAGS $CXXFLAGS" -DCMAKE_EXE_LINKER_FLAGS="$LDFLAGS" >/dev/null
cmake --build "$build" -j"$(nproc)"
(cd "$build" && cpack -G DEB)
