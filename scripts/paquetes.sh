# Installs, with apt-get, the Debian 12 packages of the list that are missing.
# Sourced by the other scripts; uses sudo when not run as root, and without
# sudo says in one line what is missing.
instalar_si_faltan() {
    faltan=""
    for paquete in "$@"; do
        if ! dpkg-query -W -f='${Status}' "$paquete" 2>/dev/null | grep -q "install ok installed"; then
            faltan="$faltan $paquete"
        fi
    done
    [ -z "$faltan" ] && return 0
    if [ "$(id -u)" -eq 0 ]; then
        sudo_si_hace_falta=""
    elif command -v sudo >/dev/null 2>&1; then
        sudo_si_hace_falta="sudo"
    else
        echo "$(basename "$0"): faltan paquetes de Debian y no hay sudo para instalarlos;" \
            "ejecútelo como root o instálelos antes con: apt-get install$faltan" >&2
        exit 1
    fi
    echo "Instalando:$faltan"
    $sudo_si_hace_falta env DEBIAN_FRONTEND=noninteractive apt-get update -q
    # shellcheck disable=SC2086
    $sudo_si_hace_falta env DEBIAN_FRONTEND=noninteractive \
        apt-get install -y -q --no-install-recommends $faltan
}

# qt6-svg-dev brings Qt SVG, which draws the pictures; rsvg-convert draws the
# desktop icon's PNG sizes; libfontconfig-dev lets start-up read the font
# configuration on a thread; libxcb1-dev lets the window take a window
# manager's close request itself.
PAQUETES_PROGRAMA="g++ cmake ninja-build pkg-config qt6-base-dev libsodium-dev fonts-liberation2
    fonts-dejavu-core qt6-svg-dev librsvg2-bin libfontconfig-dev libxcb1-dev"
# The install test validates the desktop files, builds the Debian package
# from debian/ (debhelper, build-essential) and runs its tests, whose window
# test closes the window on Xvfb through python3-xlib; python3 regenerates the
# shipped food table; the close test asks for the close through Qt's platform
# interface, as a window manager's request comes; pdftotext reads the report
# back; the X close test runs the program on Xvfb and drives it through the
# server (Xlib, XTest), some sessions with a session bus of their own and the
# accessibility bus it starts, reading the program's tree as a screen reader
# does (libatspi).
PAQUETES_PRUEBAS="$PAQUETES_PROGRAMA libgtest-dev libbenchmark-dev clang libclang-rt-14-dev
    desktop-file-utils appstream dpkg-dev debhelper build-essential python3 qt6-base-private-dev
    poppler-utils lintian xvfb xauth python3-xlib libx11-dev libxtst-dev dbus-daemon
    at-spi2-core libatspi2.0-dev"
