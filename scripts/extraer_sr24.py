#!/usr/bin/env python3
"""Rehace datos/usda_sr24.tsv con los alimentos de USDA SR24 que usa assets/datos/alimentos.tsv.

Uso: python3 scripts/extraer_sr24.py RUTA/usda_sr24.jar

El archivo es el de Debian (paquete cronometer, usr/share/cronometer/usda_sr24.jar):
un zip con un XML por alimento, usda_sr24/NDB.xml, con sus nutrientes por 100 g.
Para tenerlo sin instalar nada:
  apt-get download cronometer && dpkg-deb -x cronometer_*.deb /tmp/cronometer
Solo hace falta al añadir o cambiar un número NDB; el generador y las pruebas
leen el extracto.
"""

import csv
import os
import re
import sys
import xml.etree.ElementTree as ET
import zipfile

RAIZ = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
DATOS = os.path.join(RAIZ, "assets", "datos")
NUTRIENTES = ["Energy", "Protein", "Fat", "Carbs", "Fiber", "Alcohol"]
CABECERA = ["NDB", "descripción", "kcal", "proteínas", "grasas", "hidratos totales",
            "fibra", "alcohol"]


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    with open(os.path.join(DATOS, "alimentos.tsv"), encoding="utf-8", newline="") as f:
        filas = list(csv.DictReader(f, delimiter="\t", quoting=csv.QUOTE_NONE))
    # Las filas de USDA y las adaptaciones que nombran una fila de SR24.
    usados = sorted({fila["referencia"] for fila in filas if fila["fuente"] == "USDA"}
                    | {cita for fila in filas if fila["fuente"] == "adaptación"
                       for cita in re.findall(r"^USDA SR24 (\d+)", fila["referencia"])})
    with zipfile.ZipFile(sys.argv[1]) as jar, open(
            os.path.join(DATOS, "usda_sr24.tsv"), "w", encoding="utf-8", newline="") as salida:
        salida.write("\t".join(CABECERA) + "\n")
        for ndb in usados:
            alimento = ET.fromstring(jar.read(f"usda_sr24/{ndb}.xml"))
            valores = {n.get("name"): n.get("amount") for n in alimento.iter("nutrient")}
            campos = [ndb, alimento.get("name")] + [valores.get(n, "") for n in NUTRIENTES]
            salida.write("\t".join(campos) + "\n")
    print(f"{len(usados)} alimentos de SR24 en assets/datos/usda_sr24.tsv")


if __name__ == "__main__":
    main()
