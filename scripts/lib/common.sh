# Shared by the scripts: package installation and the build.
# shellcheck shell=bash

TOP=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
JOBS=$(nproc 2>/dev/null || echo 2)

# Packages every build and its tests need (a message bus, a virtual display and a tray for
# the doctor's tests; the desktop entry and metainfo validators; the Wayland client library, its
# protocol files and Qt's native interface header for the compositor's shortcuts inhibitor).
BUILD_PACKAGES=(cmake ninja-build g++ mold pkg-config libgtest-dev libgmock-dev libbenchmark-dev clang-format libudev-dev qt6-base-dev libgl-dev fonts-dejavu-core dbus-daemon xvfb trayer desktop-file-utils appstream libxcb1-dev libwayland-dev wayland-protocols qt6-base-private-dev)
# Packages scripts/desktop-e2e needs: a virtual display, a window manager, a tray, X tools,
# and the accessibility bus with its Python client.
DESKTOP_E2E_PACKAGES=(xvfb openbox trayer xdotool x11-utils imagemagick at-spi2-core python3-pyatspi)
# Packages scripts/desktop-e2e --wayland needs: a compositor with a tray bar, screenshots, Qt's
# Wayland plugin, what the input clients are built from (wayland-scanner, xkbcommon and its
# keymaps), the session bus and the tools that read the compositor's tree and the pictures.
WAYLAND_E2E_PACKAGES=(qt6-wayland sway grim libwayland-dev wayland-protocols libxkbcommon-dev xkb-data dbus-daemon jq imagemagick procps)
# Packages scripts/package needs to build, check and try out the .deb.
PACKAGE_PACKAGES=(dpkg-dev fakeroot file lintian desktop-file-utils appstream gzip)
# Packages scripts/kernel-test needs: a virtual machine, busybox and an initramfs.
KERNEL_TEST_PACKAGES=(qemu-system-x86 busybox-static cpio udev)
# Packages the fuzz targets need.
FUZZ_PACKAGES=(clang libclang-rt-14-dev)

# How long apt waits for another package manager to finish.
APT_LOCK_WAIT_SECONDS=${APT_LOCK_WAIT_SECONDS:-900}

as_root() {
    if [ "$(id -u)" -eq 0 ]; then
        "$@"
    elif command -v sudo >/dev/null 2>&1; then
        sudo "$@"
    else
        echo "error: need root or sudo to run: $*" >&2
        return 1
    fi
}

# ensure_packages NAME...: installs the named Debian packages that are not installed yet.
ensure_packages() {
    local missing=()
    local name
    for name in "$@"; do
        if ! dpkg-query -W -f='${Status}' "$name" 2>/dev/null | grep -q "install ok installed"; then
            missing+=("$name")
        fi
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing: ${missing[*]}"
    # Another install may hold the package manager's lock: wait for it instead of failing.
    local wait_lock=(-o "DPkg::Lock::Timeout=$APT_LOCK_WAIT_SECONDS")
    as_root env DEBIAN_FRONTEND=noninteractive apt-get "${wait_lock[@]}" update -q
    as_root env DEBIAN_FRONTEND=noninteractive apt-get "${wait_lock[@]}" install -y -q --no-install-recommends "${missing[@]}"
}

# configure_build DIR [CMAKE OPTIONS...]: configures DIR once (again when options change).
configure_build() {
    local dir=$1
    shift
    cmake -S "$TOP" -B "$dir" -G Ninja "$@" >/dev/null
}
