# Shared by scripts/run and scripts/test.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD="$ROOT/build"

# What building and running need; the tests add packages-test.txt.
RUN_PACKAGES="$ROOT/scripts/packages.txt"
TEST_PACKAGES="$ROOT/scripts/packages-test.txt"

# install_packages LIST...: installs what the lists name and is missing.
install_packages() {
    local missing=()
    local pkg
    while read -r pkg; do
        [[ -z "$pkg" || "$pkg" == \#* ]] && continue
        dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed" || missing+=("$pkg")
    done < <(cat "$@")
    [[ ${#missing[@]} -eq 0 ]] && return 0
    echo "Installing: ${missing[*]}"
    local sudo=""
    [[ "$(id -u)" -ne 0 ]] && sudo="sudo"
    export DEBIAN_FRONTEND=noninteractive
    $sudo apt-get update -qq
    $sudo apt-get install -y --no-install-recommends "${missing[@]}"
}

# build_project [ON|OFF]: the program, and with ON (the default) the tests
# and benchmarks, which need the test packages.
build_project() {
    local tests="${1:-ON}"
    cmake -S "$ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DHALVORIN_BUILD_TESTS="$tests" -DHALVORIN_BUILD_BENCH="$tests" >/dev/null
    cmake --build "$BUILD" --parallel "${HALVORIN_JOBS:-$(nproc)}"
}

# The unit-test binaries, one per source folder.
UNIT_TESTS=(platform_tests model_tests history_tests folders_tests components_tests tabs_tests app_tests)

# build_sanitized FOLDER SANITIZERS TARGET...: a build of only those targets
# with run-time checks (see HALVORIN_SANITIZE in CMakeLists.txt).
build_sanitized() {
    local folder="$1" sanitizers="$2"
    shift 2
    cmake -S "$ROOT" -B "$folder" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DHALVORIN_SANITIZE="$sanitizers" -DHALVORIN_BUILD_BENCH=OFF >/dev/null
    cmake --build "$folder" --parallel "${HALVORIN_JOBS:-$(nproc)}" --target "$@"
}
