#!/usr/bin/env python3
"""Rehace assets/datos/ciqual_2020.tsv con los alimentos de CIQUAL 2020 que usa
assets/datos/alimentos.tsv.

Uso: python3 scripts/extraer_ciqual.py RUTA/Table_Ciqual_2020_ENG_2020_07_07.csv

El fichero es la tabla de ANSES-CIQUAL 2020 en inglés (Licence Ouverte 2.0), en
CSV UTF-8 con una cabecera cuyas celdas llevan saltos de línea. El extracto
copia tal cual las celdas de las columnas que usa el generador, con su coma
decimal, su '-' (sin valor), 'traces' y '< x': el generador los interpreta. Solo
hace falta al añadir o cambiar un código; el generador y las pruebas leen el
extracto.
"""

import csv
import os
import re
import sys

RAIZ = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
DATOS = os.path.join(RAIZ, "assets", "datos")
COLUMNAS = [
    "Energy, Regulation EU No 1169/2011 (kcal/100g)",
    "Protein (g/100g)",
    "Carbohydrate (g/100g)",
    "Fat (g/100g)",
    "Sugars (g/100g)",
    "Fibres (g/100g)",
    "Polyols (g/100g)",
    "Alcohol (g/100g)",
    "Organic acids (g/100g)",
    "FA saturated (g/100g)",
    "Salt (g/100g)",
    "Sodium (mg/100g)",
    "Calcium (mg/100g)",
    "Iron (mg/100g)",
    "Potassium (mg/100g)",
    "Magnesium (mg/100g)",
    "Vitamin C (mg/100g)",
    "Vitamin D (µg/100g)",
    "Vitamin B12 (µg/100g)",
    "Vitamin B9 or Folate (µg/100g)",
]
CITA = re.compile(r"CIQUAL 2020 (\d+)")


def codigos_usados():
    with open(os.path.join(DATOS, "alimentos.tsv"), encoding="utf-8", newline="") as f:
        filas = csv.DictReader(f, delimiter="\t", quoting=csv.QUOTE_NONE)
        usados = set()
        for fila in filas:
            if fila["fuente"] == "CIQUAL":
                usados.add(fila["referencia"])
            elif fila["fuente"] == "adaptación":
                usados.update(CITA.findall(fila["referencia"])[:1])
    return usados


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    usados = codigos_usados()
    with open(sys.argv[1], encoding="utf-8", newline="") as f:
        tabla = csv.reader(f)
        cabecera = next(tabla)
        indices = [cabecera.index(c) for c in ["alim_code", "alim_nom_eng"] + COLUMNAS]
        filas = {}
        for fila in tabla:
            # A code listed twice (9621) keeps its first row, the one with values.
            if fila[indices[0]] in usados and fila[indices[0]] not in filas:
                filas[fila[indices[0]]] = [fila[i].replace("\n", " ") for i in indices]
    faltan = sorted(usados - filas.keys(), key=int)
    if faltan:
        sys.exit("códigos que no están en la tabla: " + ", ".join(faltan))
    with open(os.path.join(DATOS, "ciqual_2020.tsv"), "w", encoding="utf-8",
              newline="") as salida:
        salida.write("\t".join(["alim_code", "alim_nom_eng"] + COLUMNAS) + "\n")
        for codigo in sorted(filas, key=int):
            salida.write("\t".join(filas[codigo]) + "\n")
    print(f"{len(filas)} alimentos de CIQUAL 2020 en assets/datos/ciqual_2020.tsv")


if __name__ == "__main__":
    main()
