#!/bin/sh
# Checks what a desktop gets from the build, installed or packaged, and runs
# the package's own tests (debian/tests) on that tree:
#   instalacion.sh instalar BUILD SOURCE   cmake --install into a scratch prefix
#   instalacion.sh deb BUILD SOURCE        the source package built from a copy of
#                                          SOURCE, its fields, lintian, its tree
set -eu
modo=$1
construccion=$2
fuente=$3
id=es.comedal.Comedal
tmp=$(mktemp -d)
programa_pid=""
terminar() {
    [ -z "$programa_pid" ] || kill "$programa_pid" 2>/dev/null || true
    rm -rf "$tmp"
}
trap terminar EXIT

fallo() {
    echo "FALLO: $*" >&2
    exit 1
}

# Width and height from the PNG header, "W H".
lado_png() {
    od -An -tu1 -j16 -N8 "$1" | awk '{ print $3 * 256 + $4, $7 * 256 + $8 }'
}

comprobar_ficheros() {
    prefijo=$1
    [ -x "$prefijo/bin/comedal" ] || fallo "falta el lanzador bin/comedal"
    [ -x "$prefijo/libexec/comedal/comedal" ] || fallo "falta el programa en libexec/comedal"
    cmp "$prefijo/share/comedal/bda.dat" "$fuente/assets/bda.dat" \
        || fallo "bda.dat instalada distinta de assets/bda.dat"
    cmp "$prefijo/share/comedal/recetas.dat" "$fuente/assets/recetas.dat" \
        || fallo "recetas.dat instalada distinta de assets/recetas.dat"
    cmp "$prefijo/share/comedal/nutrientes.dat" "$fuente/assets/nutrientes.dat" \
        || fallo "nutrientes.dat instalada distinta de assets/nutrientes.dat"
    iconos="$prefijo/share/icons/hicolor"
    for lado in 16 32 48 64 128 256; do
        png="$iconos/${lado}x$lado/apps/$id.png"
        [ -f "$png" ] || fallo "falta el icono de $lado"
        [ "$(lado_png "$png")" = "$lado $lado" ] || fallo "$png no mide $lado x $lado"
    done
    cmp "$iconos/scalable/apps/$id.svg" "$fuente/assets/icono.svg" \
        || fallo "el icono SVG instalado no es assets/icono.svg"

    escritorio="$prefijo/share/applications/$id.desktop"
    desktop-file-validate "$escritorio" || fallo "desktop-file-validate"
    grep -qx "Icon=$id" "$escritorio" || fallo "Icon no es $id"
    grep -qx "Exec=comedal" "$escritorio" || fallo "Exec no es el lanzador"
    grep -qx "Name=Comedal" "$escritorio" || fallo "falta Name"
    metainfo="$prefijo/share/metainfo/$id.metainfo.xml"
    appstreamcli validate --no-net "$metainfo" || fallo "appstreamcli validate"
    grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" \
        || fallo "el metainfo no lleva a $id.desktop"
}

# The launcher's data folder follows XDG_DATA_HOME and never replaces what is
# there (debian/tests/carpeta checks the first start).
comprobar_carpeta() {
    lanzador=$1/bin/comedal
    casa="$tmp/casa"
    carpeta=$(HOME=$casa XDG_DATA_HOME="$tmp/xdg" "$lanzador" --carpeta)
    [ "$carpeta" = "$tmp/xdg/comedal" ] || fallo "XDG_DATA_HOME no se respeta: $carpeta"
    carpeta=$(HOME=$casa XDG_DATA_HOME=relativa "$lanzador" --carpeta)
    [ "$carpeta" = "$casa/.local/share/comedal" ] || fallo "XDG_DATA_HOME relativa: $carpeta"

    propia="$tmp/xdg/comedal/bda.dat"
    printf 'Mi pan/cereales b\341sicos/250/8/1/50/100/\r\n' >"$propia"
    cp "$propia" "$tmp/propia"
    HOME=$casa XDG_DATA_HOME="$tmp/xdg" "$lanzador" --carpeta >/dev/null
    cmp "$propia" "$tmp/propia" || fallo "el lanzador cambió la bda.dat del usuario"
    : >"$propia"
    HOME=$casa XDG_DATA_HOME="$tmp/xdg" "$lanzador" --carpeta >/dev/null
    [ ! -s "$propia" ] || fallo "el lanzador llenó una bda.dat vacía del usuario"
    # A folder of an earlier version, with its bda.dat and no recipes, gets
    # the shipped ones; recipes of the user's own are kept.
    recetas="$tmp/xdg/comedal/recetas.dat"
    rm -f "$recetas"
    HOME=$casa XDG_DATA_HOME="$tmp/xdg" "$lanzador" --carpeta >/dev/null
    cmp "$recetas" "$fuente/assets/recetas.dat" || fallo "una carpeta sin recetas.dat no la recibe"
    printf 'Mi plato\r\npreparados\r\n100\r\n0\r\n\r\n' >"$recetas"
    cp "$recetas" "$tmp/recetas_propias"
    HOME=$casa XDG_DATA_HOME="$tmp/xdg" "$lanzador" --carpeta >/dev/null
    cmp "$recetas" "$tmp/recetas_propias" || fallo "el lanzador cambió las recetas del usuario"
    # Likewise the nutrients: a folder without them gets the shipped ones,
    # private to the account; a file of the user's own, even empty, is kept.
    nutrientes="$tmp/xdg/comedal/nutrientes.dat"
    rm -f "$nutrientes"
    HOME=$casa XDG_DATA_HOME="$tmp/xdg" "$lanzador" --carpeta >/dev/null
    cmp "$nutrientes" "$fuente/assets/nutrientes.dat" \
        || fallo "una carpeta sin nutrientes.dat no la recibe"
    [ "$(stat -c %a "$nutrientes")" = 600 ] || fallo "nutrientes.dat copiada no es 0600"
    : >"$nutrientes"
    HOME=$casa XDG_DATA_HOME="$tmp/xdg" "$lanzador" --carpeta >/dev/null
    [ ! -s "$nutrientes" ] || fallo "el lanzador llenó una nutrientes.dat vacía del usuario"
    rm "$propia"
    ln -s "$tmp/no_existe" "$propia"
    HOME=$casa XDG_DATA_HOME="$tmp/xdg" "$lanzador" --carpeta >/dev/null
    [ -L "$propia" ] && [ ! -e "$tmp/no_existe" ] || fallo "el lanzador siguió un enlace roto"
}

# The real program, started by the launcher, runs in the data folder.
comprobar_arranque() {
    ejecutable=$(readlink -f "$1/libexec/comedal/comedal")
    datos="$tmp/arranque"
    HOME="$tmp/casa" XDG_DATA_HOME="$datos" QT_QPA_PLATFORM=offscreen "$1/bin/comedal" &
    programa_pid=$!
    # The launcher replaces itself with the program.
    intentos=0
    while [ "$(readlink "/proc/$programa_pid/exe" 2>/dev/null)" != "$ejecutable" ]; do
        kill -0 "$programa_pid" 2>/dev/null || fallo "el programa terminó al arrancar"
        intentos=$((intentos + 1))
        [ "$intentos" -lt 600 ] || fallo "el lanzador no arrancó el programa"
        sleep 0.1
    done
    [ "$(readlink "/proc/$programa_pid/cwd")" = "$datos/comedal" ] \
        || fallo "el programa no trabaja en $datos/comedal"
    cmp "$datos/comedal/bda.dat" "$fuente/assets/bda.dat" || fallo "arranque sin bda.dat"
    kill "$programa_pid"
    wait "$programa_pid" || true
    programa_pid=""
}

# The package's tests, as autopkgtest runs them on the installed package.
pruebas_paquete() {
    for prueba in $(sed -n 's/^Tests: //p' "$fuente/debian/tests/control"); do
        PATH="$1/bin:$PATH" sh "$fuente/debian/tests/$prueba" || fallo "debian/tests/$prueba"
    done
}

case $modo in
instalar)
    cmake --install "$construccion" --prefix "$tmp/prefijo" >/dev/null
    raiz="$tmp/prefijo"
    ;;
deb)
    # As a distribution builds it: dpkg-buildpackage on the source without its
    # build folders, writing beside it; nocheck, as the suite is running already.
    mkdir -p "$tmp/paquete/comedal"
    tar -C "$fuente" --exclude=./.git --exclude=./build --exclude='./obj-*' -cf - . \
        | tar -C "$tmp/paquete/comedal" -xf -
    (cd "$tmp/paquete/comedal" && DEB_BUILD_OPTIONS=nocheck dpkg-buildpackage -us -uc -b) \
        >"$tmp/paquete.log" 2>&1 || { tail -n 40 "$tmp/paquete.log"; fallo "dpkg-buildpackage"; }
    deb=$(ls "$tmp"/paquete/comedal_*.deb)
    depende=$(dpkg-deb -f "$deb" Depends)
    echo "Depends: $depende"
    for paquete in libc6 libqt6core6 libqt6gui6 libqt6widgets6 fonts-liberation2 \
        fonts-dejavu-core qt6-qpa-plugins libqt6svg6 libsodium23 libqt6printsupport6; do
        echo ", $depende," | grep -q ", $paquete[ ,]" || fallo "Depends sin $paquete"
    done
    # Debian's own checker accepts it: no error and no warning.
    lintian --fail-on error,warning "$tmp"/paquete/comedal_*.changes || fallo "lintian"
    # It holds what cmake --install installs, and only Debian's files besides.
    DESTDIR="$tmp/cmake" cmake --install "$construccion" --prefix /usr >/dev/null
    { (cd "$tmp/cmake" && find . ! -type d)
      printf '%s\n' ./usr/share/doc/comedal/copyright ./usr/share/doc/comedal/changelog.Debian.gz \
          ./usr/share/lintian/overrides/comedal; } | sort >"$tmp/esperados"
    dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { print $6 }' | sort >"$tmp/empaquetados"
    diff "$tmp/esperados" "$tmp/empaquetados" || fallo "el paquete no es lo que instala cmake"
    dpkg-deb -x "$deb" "$tmp/raiz"
    raiz="$tmp/raiz/usr"
    ;;
*)
    fallo "modo desconocido: $modo"
    ;;
esac

comprobar_ficheros "$raiz"
comprobar_carpeta "$raiz"
comprobar_arranque "$raiz"
pruebas_paquete "$raiz"
echo "Instalación correcta ($modo)."
