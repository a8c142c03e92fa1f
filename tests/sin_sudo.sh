#!/bin/sh
# A user who is not root and has no sudo gets one line saying which packages
# are missing and how to go on, not "sudo: not found".
#   sin_sudo.sh SOURCE
set -eu
fuente=$1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

fallo() {
    echo "FALLO: $*" >&2
    exit 1
}

# A PATH with what the script needs, an id that says "not root", and no sudo.
mkdir "$tmp/bin"
for orden in dpkg-query grep basename; do
    ln -s "$(command -v "$orden")" "$tmp/bin/$orden"
done
printf '#!/bin/sh\necho 1000\n' >"$tmp/bin/id"
chmod +x "$tmp/bin/id"
cat >"$tmp/instalar" <<FIN
. "$fuente/scripts/paquetes.sh"
instalar_si_faltan dpkg comedal-paquete-que-no-existe
echo "siguió sin los paquetes"
FIN

estado=0
PATH="$tmp/bin" /bin/sh "$tmp/instalar" >"$tmp/salida" 2>&1 || estado=$?
cat "$tmp/salida"
[ "$estado" -ne 0 ] || fallo "siguió sin poder instalar"
[ "$(wc -l <"$tmp/salida")" -eq 1 ] || fallo "más de una línea"
grep -q "root" "$tmp/salida" || fallo "no dice que se ejecute como root"
grep -q "apt-get install comedal-paquete-que-no-existe$" "$tmp/salida" \
    || fallo "no dice qué paquete falta, o nombra uno que ya está"
! grep -q "not found" "$tmp/salida" || fallo "una orden no se encontró"
echo "Sin sudo: correcto."
