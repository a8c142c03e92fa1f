#!/bin/sh
# The README's run command, exactly as written, from a fresh copy of the
# checkout and with a fresh HOME: it must build what the install needs, start
# the window in the prepared data folder, and a second run must rebuild
# nothing.
#   ejecutar.sh SOURCE
set -eu
fuente=$1
tmp=$(mktemp -d)
ejecucion_pid=""
terminar() {
    [ -z "$ejecucion_pid" ] || kill "$ejecucion_pid" 2>/dev/null || true
    rm -rf "$tmp"
}
trap terminar EXIT

fallo() {
    echo "FALLO: $*" >&2
    [ ! -f "$tmp/salida" ] || tail -n 40 "$tmp/salida" >&2
    exit 1
}

copia="$tmp/comedal"
mkdir "$copia" "$tmp/casa"
tar -C "$fuente" --exclude=./.git --exclude=./build --exclude='./obj-*' -cf - . \
    | tar -C "$copia" -xf -
programa="$copia/build/release/instalado/libexec/comedal/comedal"
datos="$tmp/casa/.local/share/comedal"

# Runs the command, waits for its window, closes it as a window manager does.
ejecutar_y_cerrar() {
    (cd "$copia" && env -u XDG_DATA_HOME HOME="$tmp/casa" xvfb-run -a ./scripts/ejecutar) \
        >"$tmp/salida" 2>&1 &
    ejecucion_pid=$!
    # The build comes first; the script then replaces itself with the program.
    pid=""
    while [ -z "$pid" ]; do
        kill -0 "$ejecucion_pid" 2>/dev/null || fallo "la orden terminó sin abrir la ventana"
        for proceso in /proc/[0-9]*; do
            if [ "$(readlink "$proceso/exe" 2>/dev/null)" = "$programa" ]; then
                pid=${proceso#/proc/}
            fi
        done
        sleep 0.2
    done
    # xvfb-run chose the display; the program's environment says which.
    entorno=$(tr '\0' '\n' <"/proc/$pid/environ")
    pantalla=$(printf '%s\n' "$entorno" | sed -n 's/^DISPLAY=//p')
    autoridad=$(printf '%s\n' "$entorno" | sed -n 's/^XAUTHORITY=//p')
    cerrar="$fuente/tests/x11/cerrar_ventana.py"
    DISPLAY=$pantalla XAUTHORITY=$autoridad /usr/bin/python3 "$cerrar" "$pid" \
        || fallo "no se pudo pedir el cierre"
    estado=0
    wait "$ejecucion_pid" || estado=$?
    ejecucion_pid=""
    [ "$estado" -eq 0 ] || fallo "la orden terminó con $estado"
}

modo() {
    stat -c %a "$1"
}

ejecutar_y_cerrar
[ "$(modo "$datos")" = 700 ] || fallo "la carpeta de datos es $(modo "$datos"), no 700"
for fichero in bda.dat recetas.dat nutrientes.dat; do
    cmp "$datos/$fichero" "$copia/assets/$fichero" || fallo "$fichero no es el incluido"
    [ "$(modo "$datos/$fichero")" = 600 ] || fallo "$fichero es $(modo "$datos/$fichero")"
done

# A second run builds nothing that did not change.
ejecutar_y_cerrar
grep -q "ninja: no work to do" "$tmp/salida" || fallo "la segunda vez se volvió a construir"
echo "La orden de ejecución del README funciona."
