# Shared set-up of ./run and ./test: installs the Debian packages that are
# missing, then configures and builds the project in ./build.
# Sourced, not run: the caller has `set -euo pipefail`.

readonly PROJECT_DIR="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
readonly BUILD_DIR="${PROJECT_DIR}/build"

readonly REQUIRED_PACKAGES=(
    cmake ninja-build g++
    qt6-base-dev qt6-svg-dev
    libgtest-dev libgmock-dev libbenchmark-dev
    fonts-liberation fonts-dejavu-core locales-all
    poppler-utils
    desktop-file-utils appstream dpkg-dev lintian
    xvfb xdotool libx11-dev openbox
    dbus-daemon at-spi2-core python3-gi gir1.2-atspi-2.0
    qt6-translations-l10n shared-mime-info
    libreoffice-calc-nogui
    libcli11-dev man-db mawk time
    libfast-float-dev libfmt-dev nlohmann-json3-dev libxlsxwriter-dev pkgconf
    emscripten node-acorn esbuild chromium firefox-esr
)

fail() {
    echo "error: $*" >&2
    exit 1
}

missing_packages() {
    local package
    for package in "${REQUIRED_PACKAGES[@]}"; do
        if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
            echo "$package"
        fi
    done
}

# apt-get install, directly as root, through sudo otherwise.
apt_install() {
    echo "Installing missing packages: $*"
    local sudo=()
    if [ "$(id -u)" -ne 0 ]; then
        command -v sudo >/dev/null || fail "packages are missing ($*) and sudo is not available"
        sudo=(sudo)
    fi
    "${sudo[@]}" apt-get update -qq || fail "apt-get update failed"
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "$@" \
        || fail "apt-get install failed for: $*"
}

install_missing_packages() {
    local missing
    mapfile -t missing < <(missing_packages)
    [ "${#missing[@]}" -eq 0 ] && return 0
    apt_install "${missing[@]}"
}

# Node and npm may come from outside Debian (NodeSource's nodejs has npm
# inside); only what is missing is taken from Debian.
install_node() {
    local missing=()
    command -v node >/dev/null || missing+=(nodejs)
    command -v npm >/dev/null || missing+=(npm)
    [ "${#missing[@]}" -eq 0 ] && return 0
    apt_install "${missing[@]}"
}

# The page's test tools, exactly as the lockfile pins them; the tests drive
# Debian's browsers, so puppeteer downloads none.
install_web_test_tools() {
    local web="${PROJECT_DIR}/web"
    if [ -f "${web}/node_modules/.package-lock.json" ] &&
        [ "${web}/node_modules/.package-lock.json" -nt "${web}/package-lock.json" ]; then
        return 0
    fi
    (cd "$web" && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error) \
        || fail "npm ci failed in web/"
}

build_project() {
    if [ ! -f "${BUILD_DIR}/build.ninja" ]; then
        cmake -S "$PROJECT_DIR" -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
            || fail "CMake configuration failed"
    fi
    cmake --build "$BUILD_DIR" || fail "the build failed"
}

install_missing_packages
install_node
install_web_test_tools
build_project
