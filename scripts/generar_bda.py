#!/usr/bin/env python3
"""Escribe assets/bda.dat, la base de alimentos de Comedal, desde assets/datos/.

Uso: python3 scripts/generar_bda.py [bda.dat_salida [recetas.dat_salida]]

assets/datos/alimentos.tsv  una fila por alimento, en el orden del fichero; valores
                     por 100 g de parte comestible (hidratos disponibles, sin
                     fibra; la fibra solo hace falta donde cuenta en la
                     energía) y porción en gramos. Las filas USDA y receta
                     dejan los valores vacíos: salen del extracto o la receta.
assets/datos/recetas.tsv    ingredientes (gramos en crudo) de cada receta y, en su
                     primera fila, el peso final del plato (vacío: la suma).
assets/datos/usda_sr24.tsv  extracto de USDA SR24 con las filas que se usan, por
                     número NDB (scripts/extraer_sr24.py lo rehace).

Cada línea de bda.dat es 'nombre/categoría/kcal/proteínas/grasas/hidratos/
porción/' por porción, en enteros, Windows-1252 y CR LF. Los platos salen de
las líneas de sus ingredientes por la regla con la que el programa guarda una
receta, y assets/recetas.dat lleva sus recetas, así que guardar una sin cambios
da la misma línea.
"""

import csv
import os
import sys

RAIZ = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
DATOS = os.path.join(RAIZ, "assets", "datos")
COLUMNAS = ["nombre", "categoría", "kcal", "proteínas", "grasas", "hidratos",
            "fibra", "porción", "fuente", "referencia"]
# Fuentes cuyos valores se escriben en la fila; su referencia dice dónde
# buscarlos (alimento de BEDCA, entrada de Moreiras, etiqueta y año) o, con
# "sin fuente", de dónde salen sin poder comprobarse.
FUENTES_CON_VALORES = {"BEDCA", "Moreiras", "etiqueta", "sin fuente"}
MINIMO_POR_CATEGORIA = 30


def plegar(nombre):
    """Mayúsculas y vocales acentuadas como las compara el programa."""
    tabla = str.maketrans("áÁéÉíÍóÓúÚñ", "AAEEIIOOUUÑ")
    return "".join(c.upper() if "a" <= c <= "z" else c
                   for c in nombre.translate(tabla))


def leer_tsv(nombre, cabecera):
    with open(os.path.join(DATOS, nombre), encoding="utf-8", newline="") as f:
        filas = list(csv.reader(f, delimiter="\t", quoting=csv.QUOTE_NONE))
    if filas[0] != cabecera:
        sys.exit(f"{nombre}: la cabecera debe ser {cabecera}")
    return filas[1:]


def leer_usda():
    usda = {}
    for ndb, _desc, kcal, p, g, hc, fibra, alcohol in leer_tsv(
            "usda_sr24.tsv", ["NDB", "descripción", "kcal", "proteínas", "grasas",
                              "hidratos totales", "fibra", "alcohol"]):
        numeros = [float(v or 0) for v in (kcal, p, g, hc, fibra, alcohol)]
        usda[ndb] = numeros
    return usda


def valores_usda(numeros):
    """kcal, proteínas, grasas, hidratos disponibles (totales menos fibra),
    fibra y alcohol."""
    kcal, p, g, hc, fibra, alcohol = numeros
    return [kcal, p, g, max(hc - fibra, 0), fibra, alcohol]


def construir(errores):
    alimentos = leer_tsv("alimentos.tsv", COLUMNAS)
    usda = leer_usda()
    recetas = {}
    for receta, peso_final, ingrediente, gramos in leer_tsv(
            "recetas.tsv", ["receta", "peso final", "ingrediente", "gramos"]):
        datos = recetas.setdefault(receta, [peso_final, []])
        datos[1].append((ingrediente, int(gramos)))

    por_nombre = {fila[0]: fila for fila in alimentos}
    por_100 = {}

    def valores(nombre, camino=()):
        if nombre in por_100:
            return por_100[nombre]
        fila = por_nombre.get(nombre)
        if fila is None or nombre in camino:
            raise ValueError(f"{camino[-1] if camino else nombre}: "
                             f"ingrediente desconocido o circular {nombre}")
        fuente, referencia = fila[8], fila[9]
        vacios = all(v == "" for v in fila[2:7])
        if fuente == "USDA":
            if referencia not in usda or not vacios:
                raise ValueError(f"{nombre}: NDB {referencia} sin extracto o con valores")
            resultado = valores_usda(usda[referencia])
        elif fuente == "receta":
            if nombre not in recetas or not vacios:
                raise ValueError(f"{nombre}: receta sin ingredientes o con valores")
            peso_final, ingredientes = recetas[nombre]
            suma = [0.0] * 6
            for ingrediente, gramos in ingredientes:
                v = valores(ingrediente, camino + (nombre,))
                for i in range(6):
                    suma[i] += v[i] * gramos / 100
            peso = float(peso_final) if peso_final else sum(g for _, g in ingredientes)
            resultado = [s * 100 / peso for s in suma]
        elif fuente in FUENTES_CON_VALORES and referencia and not any(
                v == "" for v in fila[2:6]):
            resultado = [float(v) for v in fila[2:6]] + [float(fila[6] or 0), 0.0]
        else:
            raise ValueError(f"{nombre}: fuente {fuente!r} sin referencia o sin valores")
        por_100[nombre] = resultado
        return resultado

    por_linea = {}

    def linea(fila):
        """La línea de bda.dat de la fila; la de un plato sale de las líneas de
        sus ingredientes, como la calcula el programa al guardar la receta."""
        nombre = fila[0]
        if nombre in por_linea:
            return por_linea[nombre]
        v = valores(nombre)
        porcion = int(fila[7])
        if fila[8] == "receta":
            peso_final, ingredientes = recetas[nombre]
            numeros = numeros_receta(
                [(linea(por_nombre[i]), gramos) for i, gramos in ingredientes],
                int(peso_final or 0), porcion)
        else:
            numeros = [round(x * porcion / 100) for x in v[:4]]
        comprobar_valores(fila, v, numeros, porcion, errores)
        por_linea[nombre] = (nombre, fila[1], *numeros, porcion)
        return por_linea[nombre]

    lineas = []
    for fila in alimentos:
        try:
            lineas.append(linea(fila))
        except ValueError as e:
            errores.append(str(e))
    for receta in recetas:
        if por_nombre.get(receta, [""] * 9)[8] != "receta":
            errores.append(f"{receta}: receta sin fila de fuente receta en alimentos.tsv")
    return lineas, recetas


def numeros_receta(ingredientes, peso_final, porcion):
    """kcal, proteínas, grasas e hidratos por porción de un plato hecho con
    (línea de bda.dat, gramos) de cada ingrediente. La misma regla que el
    programa (food/recetas.cpp), operación a operación en coma flotante doble:
    cada ingrediente aporta valor / su porción × gramos (nada con porción 0),
    sumados en su orden; el total × porción / peso del plato (el peso final o,
    con 0, la suma de los gramos), al entero más cercano, empates al par."""
    totales = [0.0] * 4
    for linea, gramos in ingredientes:
        if linea[6] != 0:
            for i in range(4):
                totales[i] += linea[2 + i] / linea[6] * gramos
    peso = peso_final if peso_final > 0 else sum(g for _, g in ingredientes)
    return [round(t * porcion / peso) for t in totales]


def comprobar_valores(fila, v, numeros, porcion, errores):
    """La energía escrita a mano cuadra con los macronutrientes (la fibra a
    2 kcal/g, como en las etiquetas europeas; la de USDA es la de SR24, con sus
    propios factores) y los enteros por porción conservan los valores."""
    nombre, categoria, fuente = fila[0], fila[1], fila[8]
    kcal, p, g, hc, fibra, alcohol = v
    calculada = 4 * p + 4 * hc + 9 * g + 2 * fibra + 7 * alcohol
    if (fuente != "USDA" and categoria != "bebidas alcoholicas"
            and abs(kcal - calculada) > max(15, 0.15 * kcal)):
        errores.append(f"{nombre}: {kcal:.0f} kcal por 100 g frente a {calculada:.0f}")
    vuelta = [n * 100 / porcion for n in numeros]
    if (abs(vuelta[0] - kcal) > max(5, 0.1 * kcal)
            or any(abs(vuelta[i] - v[i]) > 3 for i in (1, 2, 3))):
        errores.append(f"{nombre}: la porción de {porcion} g pierde valores al redondear")


def comprobar(lineas, errores):
    vistos = {}
    cuenta = {}
    for nombre, categoria, kcal, p, g, hc, porcion in lineas:
        cuenta[categoria] = cuenta.get(categoria, 0) + 1
        clave = plegar(nombre)
        if clave in vistos:
            errores.append(f"{nombre}: repite el nombre de {vistos[clave]}")
        vistos[clave] = nombre
        try:
            largo = len(nombre.encode("cp1252"))
            largo_categoria = len(categoria.encode("cp1252"))
        except UnicodeEncodeError:
            errores.append(f"{nombre}: carácter fuera de Windows-1252")
            continue
        if "/" in nombre + categoria or not 2 <= largo <= 60 or largo_categoria > 40:
            errores.append(f"{nombre}: nombre o categoría no válidos")
        if min(kcal, p, g, hc) < 0 or porcion <= 0:
            errores.append(f"{nombre}: valores no válidos")
    for categoria, n in cuenta.items():
        if n < MINIMO_POR_CATEGORIA:
            errores.append(f"{categoria}: solo {n} alimentos")


def texto_recetas(recetas, lineas):
    """recetas.dat: por receta, su nombre, categoría, porción y peso final (0:
    la suma de los ingredientes), una línea 'gramos/ingrediente' por
    ingrediente y una línea vacía; Windows-1252 y CR LF."""
    por_nombre = {linea[0]: linea for linea in lineas}
    texto = ""
    for receta, (peso_final, ingredientes) in recetas.items():
        linea = por_nombre[receta]
        filas = [receta, linea[1], str(linea[6]), str(int(peso_final or 0))]
        filas += [f"{gramos}/{ingrediente}" for ingrediente, gramos in ingredientes]
        texto += "".join(f + "\r\n" for f in filas) + "\r\n"
    return texto.encode("cp1252")


def main():
    salida = (sys.argv[1] if len(sys.argv) > 1
              else os.path.join(RAIZ, "assets", "bda.dat"))
    salida_recetas = (sys.argv[2] if len(sys.argv) > 2
                      else os.path.join(RAIZ, "assets", "recetas.dat"))
    errores = []
    lineas, recetas = construir(errores)
    comprobar(lineas, errores)
    if errores:
        for e in errores:
            print("error: " + e, file=sys.stderr)
        return 1
    with open(salida, "wb") as f:
        for linea in lineas:
            campos = [str(c) for c in linea]
            f.write(("".join(c + "/" for c in campos) + "\r\n").encode("cp1252"))
    with open(salida_recetas, "wb") as f:
        f.write(texto_recetas(recetas, lineas))
    print(f"{len(lineas)} alimentos escritos en {salida}, "
          f"{len(recetas)} recetas en {salida_recetas}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
