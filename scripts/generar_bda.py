#!/usr/bin/env python3
"""Escribe assets/bda.dat, la base de alimentos de Comedal, y assets/nutrientes.dat
desde assets/datos/.

Uso: python3 scripts/generar_bda.py [--datos CARPETA] [--minimo-por-categoria N]
         [bda.dat_salida [recetas.dat_salida [nutrientes.dat_salida]]]

assets/datos/alimentos.tsv  una fila por alimento, en el orden del fichero; valores
                     por 100 g de parte comestible (hidratos disponibles, sin
                     fibra) y porción en gramos. La fuente dice de dónde salen:
                     USDA o CIQUAL (la referencia es el número de la fila de la
                     tabla, y los valores salen del extracto), adaptación (la
                     referencia nombra la fila de la tabla, 'CIQUAL 2020 código'
                     o 'USDA SR24 NDB', con un factor '× f' si lo hay, y dice qué
                     cambia y por qué; un valor escrito sustituye al de la
                     fila), cálculo (la referencia da el grado y la fórmula) o
                     receta.
assets/datos/recetas.tsv    ingredientes (gramos en crudo) de cada receta y, en su
                     primera fila, el peso final del plato (vacío: la suma).
assets/datos/usda_sr24.tsv  extracto de USDA SR24 con las filas que se usan, por
                     número NDB (scripts/extraer_sr24.py lo rehace).
assets/datos/ciqual_2020.tsv  extracto de CIQUAL 2020 con las filas que se usan,
                     por código (scripts/extraer_ciqual.py lo rehace).

Cada línea de bda.dat es 'nombre/categoría/kcal/proteínas/grasas/hidratos/
porción/' por porción, en enteros, Windows-1252 y CR LF. Los platos salen de
las líneas de sus ingredientes por la regla con la que el programa guarda una
receta, y assets/recetas.dat lleva sus recetas, así que guardar una sin cambios
da la misma línea. nutrientes.dat lleva, en el mismo orden, los doce nutrientes
más por 100 g de cada alimento; un campo vacío es un valor que no se conoce.
"""

import csv
import math
import os
import re
import sys

RAIZ = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
DATOS = os.path.join(RAIZ, "assets", "datos")
COLUMNAS = ["nombre", "categoría", "kcal", "proteínas", "grasas", "hidratos",
            "fibra", "porción", "fuente", "referencia"]
FUENTES = {"USDA", "CIQUAL", "adaptación", "cálculo", "receta"}
MINIMO_POR_CATEGORIA = 30

# Los doce nutrientes de nutrientes.dat, con la columna de CIQUAL de la que
# salen tal cual (la sal, del sodio cuando la tabla lo da).
NUTRIENTES = [
    ("fibra_g", "Fibres (g/100g)"),
    ("azucares_g", "Sugars (g/100g)"),
    ("grasas_saturadas_g", "FA saturated (g/100g)"),
    ("sal_g", "Salt (g/100g)"),
    ("calcio_mg", "Calcium (mg/100g)"),
    ("hierro_mg", "Iron (mg/100g)"),
    ("potasio_mg", "Potassium (mg/100g)"),
    ("magnesio_mg", "Magnesium (mg/100g)"),
    ("vitamina_c_mg", "Vitamin C (mg/100g)"),
    ("vitamina_d_ug", "Vitamin D (µg/100g)"),
    ("vitamina_b12_ug", "Vitamin B12 (µg/100g)"),
    ("folatos_ug", "Vitamin B9 or Folate (µg/100g)"),
]
CIQUAL_KCAL = "Energy, Regulation EU No 1169/2011 (kcal/100g)"
CIQUAL_MACROS = ["Protein (g/100g)", "Fat (g/100g)", "Carbohydrate (g/100g)"]
CABECERA_CIQUAL = ["alim_code", "alim_nom_eng", CIQUAL_KCAL, "Protein (g/100g)",
                   "Carbohydrate (g/100g)", "Fat (g/100g)", "Sugars (g/100g)",
                   "Fibres (g/100g)", "Polyols (g/100g)", "Alcohol (g/100g)",
                   "Organic acids (g/100g)", "FA saturated (g/100g)", "Salt (g/100g)",
                   "Sodium (mg/100g)", "Calcium (mg/100g)", "Iron (mg/100g)",
                   "Potassium (mg/100g)", "Magnesium (mg/100g)", "Vitamin C (mg/100g)",
                   "Vitamin D (µg/100g)", "Vitamin B12 (µg/100g)",
                   "Vitamin B9 or Folate (µg/100g)"]
CITA = re.compile(r"(CIQUAL 2020|USDA SR24) (\d+)(?: × (\d+(?:,\d+)?))?: \S")
GRADO = re.compile(r"(\d+(?:,\d+)?) % vol: kcal = 7 × 0,789 × grado "
                   r"\+ 4 × \(proteínas \+ hidratos\) \+ 9 × grasas$")
# Densidad del alcohol (g/ml), para pasar de grado a gramos por 100 ml.
DENSIDAD_ALCOHOL = 0.789
# Margen de redondeo de los azúcares frente a los hidratos y de la sal frente
# al sodio: las tablas dan tres cifras y analizan cada valor por separado.
MARGEN_AZUCARES = 1.0
MARGEN_SAL = 0.05


def plegar(nombre):
    """Mayúsculas y vocales acentuadas como las compara el programa."""
    tabla = str.maketrans("áÁéÉíÍóÓúÚñ", "AAEEIIOOUUÑ")
    return "".join(c.upper() if "a" <= c <= "z" else c
                   for c in nombre.translate(tabla))


class Valor:
    """Un valor por 100 g: su número (None si no se conoce), el texto con el
    que va a nutrientes.dat y la cota que la tabla garantiza ('< x' es 0 pero
    puede llegar a x)."""

    def __init__(self, numero, texto=None, cota=None):
        self.numero = numero
        self.texto = texto if texto is not None else formatear(numero)
        self.cota = cota if cota is not None else numero

    def escalado(self, factor):
        if self.numero is None or factor == 1:
            return self
        return Valor(self.numero * factor, None, self.cota * factor)


DESCONOCIDO = Valor(None, "")


def formatear(numero):
    """Tres cifras significativas, con punto decimal y sin ceros de más."""
    if numero is None:
        return ""
    if numero == 0:
        return "0"
    decimales = min(4, max(0, 2 - math.floor(math.log10(abs(numero)))))
    texto = f"{numero:.{decimales}f}"
    if "." in texto:
        texto = texto.rstrip("0").rstrip(".")
    return "0" if texto in ("-0", "") else texto


def leer_celda(texto):
    """Una celda de CIQUAL: '-' (o vacía) no se conoce; 'traces' y '< x' son 0,
    con x de cota; un número lleva coma decimal y se escribe con punto, con
    sus decimales y sin ceros a la derecha."""
    texto = texto.strip()
    if texto in ("", "-"):
        return DESCONOCIDO
    if texto == "traces":
        return Valor(0.0, "0", 0.0)
    if texto.startswith("<"):
        cota = float(texto[1:].strip().replace(",", "."))
        return Valor(0.0, "0", cota)
    numero = float(texto.replace(",", "."))
    escrito = texto.replace(",", ".")
    if "." in escrito:
        escrito = escrito.rstrip("0").rstrip(".")
    return Valor(numero, escrito)


def leer_tsv(datos, nombre, cabecera):
    with open(os.path.join(datos, nombre), encoding="utf-8", newline="") as f:
        filas = list(csv.reader(f, delimiter="\t", quoting=csv.QUOTE_NONE))
    if not filas or filas[0] != cabecera:
        raise ValueError(f"{nombre}: la cabecera debe ser {cabecera}")
    return filas[1:]


def leer_usda(datos):
    usda = {}
    for ndb, _desc, kcal, p, g, hc, fibra, alcohol in leer_tsv(
            datos, "usda_sr24.tsv", ["NDB", "descripción", "kcal", "proteínas", "grasas",
                                     "hidratos totales", "fibra", "alcohol"]):
        numeros = [float(v or 0) for v in (kcal, p, g, hc, fibra, alcohol)]
        usda[ndb] = numeros
    return usda


def leer_ciqual(datos):
    ciqual = {}
    for fila in leer_tsv(datos, "ciqual_2020.tsv", CABECERA_CIQUAL):
        ciqual[fila[0]] = dict(zip(CABECERA_CIQUAL, fila))
    return ciqual


def valores_usda(numeros):
    """kcal, proteínas, grasas, hidratos disponibles (totales menos fibra),
    fibra y alcohol; el extracto de SR24 no trae los otros nutrientes."""
    kcal, p, g, hc, fibra, alcohol = numeros
    return ([kcal, p, g, max(hc - fibra, 0), fibra, alcohol, 0.0],
            [DESCONOCIDO] * len(NUTRIENTES))


def valores_ciqual(fila, errores, nombre):
    """Los seis valores y los doce nutrientes de una fila de CIQUAL. La energía
    es la del reglamento europeo; si la tabla no la da, se calcula con sus
    factores (4 proteínas e hidratos, 9 grasa, 2 fibra, 7 alcohol, 3 ácidos
    orgánicos, 2,4 polialcoholes, que van dentro de los hidratos), y lo que no
    se conoce de fibra, alcohol, ácidos o polialcoholes no cuenta."""
    celda = {c: leer_celda(fila[c]) for c in CABECERA_CIQUAL[2:]}
    codigo = fila["alim_code"]
    p, g, hc = (celda[c].numero for c in CIQUAL_MACROS)
    if None in (p, g, hc):
        raise ValueError(f"{nombre}: CIQUAL 2020 {codigo} no da proteínas, grasas e hidratos")
    cero = {c: celda[c].numero or 0.0 for c in
            ("Fibres (g/100g)", "Alcohol (g/100g)", "Organic acids (g/100g)",
             "Polyols (g/100g)")}
    kcal = celda[CIQUAL_KCAL].numero
    if kcal is None:
        kcal = (4 * p + 4 * hc + 9 * g + 2 * cero["Fibres (g/100g)"]
                + 7 * cero["Alcohol (g/100g)"] + 3 * cero["Organic acids (g/100g)"]
                - 1.6 * cero["Polyols (g/100g)"])
    nutrientes = [celda[columna] for _, columna in NUTRIENTES]
    # La sal de las etiquetas europeas es el sodio por 2,5; la columna de sal
    # de CIQUAL se aparta de ello en algunas filas, así que solo se usa donde
    # la tabla no da el sodio.
    sodio = celda["Sodium (mg/100g)"]
    if sodio.numero is not None:
        nutrientes[3] = Valor(sodio.numero * 2.5 / 1000, None, sodio.cota * 2.5 / 1000)
    comprobar_nutrientes(nombre, f"CIQUAL 2020 {codigo}", celda, nutrientes, errores)
    # Los hidratos de CIQUAL, como los de la etiqueta, incluyen los
    # polialcoholes, que dan 2,4 kcal/g y no 4.
    otros = 3 * cero["Organic acids (g/100g)"] - 1.6 * cero["Polyols (g/100g)"]
    return ([kcal, p, g, hc, cero["Fibres (g/100g)"], cero["Alcohol (g/100g)"], otros],
            nutrientes)


def comprobar_nutrientes(nombre, cita, celda, nutrientes, errores):
    """Lo que una fila de la tabla debe cumplir: la grasa saturada no pasa de
    la grasa, los azúcares no pasan de los hidratos (más el redondeo) y la
    sal que se escribe es el sodio por 2,5. Con '< x' se compara con x."""
    grasa = celda["Fat (g/100g)"]
    saturada = celda["FA saturated (g/100g)"]
    if saturada.numero is not None and saturada.numero > grasa.cota + 0.05:
        errores.append(f"{nombre}: {cita} da más grasa saturada que grasa")
    azucares = celda["Sugars (g/100g)"]
    hidratos = celda["Carbohydrate (g/100g)"]
    if (azucares.numero is not None and hidratos.numero is not None
            and azucares.numero > hidratos.cota * 1.05 + MARGEN_AZUCARES):
        errores.append(f"{nombre}: {cita} da más azúcares que hidratos")
    sal = nutrientes[3]
    sodio = celda["Sodium (mg/100g)"]
    if sal.numero is not None and sodio.numero is not None:
        if abs(sal.numero - sodio.numero * 2.5 / 1000) > MARGEN_SAL * sal.numero:
            errores.append(f"{nombre}: {cita}: {sal.texto} g de sal no es "
                           f"{sodio.texto} mg de sodio por 2,5")


def comprobar_escritos(nombre, fila, tabla, cita, errores):
    """Una fila que escribe los valores de la fila que cita debe dar los mismos
    después de las conversiones, al redondeo con que se escriben."""
    for i, columna in enumerate(COLUMNAS[2:7]):
        escrito = fila[2 + i]
        if escrito == "":
            continue
        decimales = len(escrito.partition(".")[2])
        if round(tabla[i], decimales) != float(escrito):
            errores.append(f"{nombre}: {columna} {escrito} frente a "
                           f"{round(tabla[i], decimales):g} de {cita}")


def construir(errores, datos=DATOS):
    alimentos = leer_tsv(datos, "alimentos.tsv", COLUMNAS)
    usda = leer_usda(datos)
    ciqual = leer_ciqual(datos)
    recetas = {}
    for receta, peso_final, ingrediente, gramos in leer_tsv(
            datos, "recetas.tsv", ["receta", "peso final", "ingrediente", "gramos"]):
        datos_receta = recetas.setdefault(receta, [peso_final, []])
        datos_receta[1].append((ingrediente, int(gramos)))

    por_nombre = {fila[0]: fila for fila in alimentos}
    por_100 = {}

    def de_tabla(nombre, tabla, codigo):
        """Valores y nutrientes de la fila de la tabla, o un error si no está."""
        if tabla == "USDA SR24":
            if codigo not in usda:
                raise ValueError(f"{nombre}: USDA SR24 {codigo} no está en el extracto")
            return valores_usda(usda[codigo])
        if codigo not in ciqual:
            raise ValueError(f"{nombre}: CIQUAL 2020 {codigo} no está en el extracto")
        return valores_ciqual(ciqual[codigo], errores, nombre)

    def valores(nombre, camino=()):
        if nombre in por_100:
            return por_100[nombre]
        fila = por_nombre.get(nombre)
        if fila is None or nombre in camino:
            raise ValueError(f"{camino[-1] if camino else nombre}: "
                             f"ingrediente desconocido o circular {nombre}")
        fuente, referencia = fila[8], fila[9]
        vacios = all(v == "" for v in fila[2:7])
        if fuente in ("USDA", "CIQUAL"):
            tabla = "USDA SR24" if fuente == "USDA" else "CIQUAL 2020"
            numeros, nutrientes = de_tabla(nombre, tabla, referencia)
            comprobar_escritos(nombre, fila, numeros, f"{tabla} {referencia}", errores)
        elif fuente == "adaptación":
            cita = CITA.match(referencia)
            if not cita:
                raise ValueError(f"{nombre}: la adaptación debe nombrar 'CIQUAL 2020 código' "
                                 "o 'USDA SR24 NDB' y decir qué cambia y por qué")
            numeros, nutrientes = de_tabla(nombre, cita[1], cita[2])
            factor = float(cita[3].replace(",", ".")) if cita[3] else 1.0
            numeros = [x * factor for x in numeros]
            nutrientes = [n.escalado(factor) for n in nutrientes]
            for i in range(5):
                if fila[2 + i] != "":
                    numeros[i] = float(fila[2 + i])
            # Un valor cambiado deja sin conocer lo que depende de él.
            if fila[4] != "":
                nutrientes[2] = DESCONOCIDO
            if fila[5] != "":
                nutrientes[1] = DESCONOCIDO
            if fila[6] != "":
                nutrientes[0] = Valor(float(fila[6]), fila[6])
        elif fuente == "receta":
            if nombre not in recetas or not vacios:
                raise ValueError(f"{nombre}: receta sin ingredientes o con valores")
            peso_final, ingredientes = recetas[nombre]
            suma = [0.0] * 7
            sumas = [0.0] * len(NUTRIENTES)
            for ingrediente, gramos in ingredientes:
                v, n = valores(ingrediente, camino + (nombre,))
                for i in range(7):
                    suma[i] += v[i] * gramos / 100
                # Con el valor tal como queda escrito en nutrientes.dat: el
                # programa calcula el plato con ese, y guardar la receta sin
                # cambios debe dar la misma línea.
                for i, valor in enumerate(n):
                    if sumas[i] is not None:
                        sumas[i] = (None if valor.numero is None
                                    else sumas[i] + float(valor.texto) * gramos / 100)
            peso = float(peso_final) if peso_final else sum(g for _, g in ingredientes)
            numeros = [s * 100 / peso for s in suma]
            nutrientes = [DESCONOCIDO if s is None else Valor(s * 100 / peso) for s in sumas]
        elif fuente == "cálculo":
            grado = GRADO.search(referencia)
            if not grado or any(v == "" for v in fila[2:6]):
                raise ValueError(f"{nombre}: el cálculo debe dar el grado ('N % vol') y "
                                 "la fórmula, con kcal, proteínas, grasas e hidratos")
            kcal, p, g, hc = (float(v) for v in fila[2:6])
            alcohol = float(grado[1].replace(",", ".")) * DENSIDAD_ALCOHOL
            formula = 7 * alcohol + 4 * (p + hc) + 9 * g
            if abs(kcal - formula) > 1:
                errores.append(f"{nombre}: {kcal:.0f} kcal frente a {formula:.0f} de la fórmula")
            numeros = [kcal, p, g, hc, float(fila[6] or 0), alcohol, 0.0]
            nutrientes = [DESCONOCIDO] * len(NUTRIENTES)
        else:
            raise ValueError(f"{nombre}: fuente {fuente!r}: debe ser una de {sorted(FUENTES)}")
        por_100[nombre] = (numeros, nutrientes)
        return por_100[nombre]

    por_linea = {}

    def linea(fila):
        """La línea de bda.dat de la fila; la de un plato sale de las líneas de
        sus ingredientes, como la calcula el programa al guardar la receta."""
        nombre = fila[0]
        if nombre in por_linea:
            return por_linea[nombre]
        v, _ = valores(nombre)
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
    nutrientes = []
    for fila in alimentos:
        try:
            lineas.append(linea(fila))
            nutrientes.append((fila[0], valores(fila[0])[1]))
        except ValueError as e:
            errores.append(str(e))
    for receta in recetas:
        if por_nombre.get(receta, [""] * 9)[8] != "receta":
            errores.append(f"{receta}: receta sin fila de fuente receta en alimentos.tsv")
    return lineas, recetas, nutrientes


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
    """La energía cuadra con los macronutrientes (la fibra a 2 kcal/g, el
    alcohol a 7 y los ácidos orgánicos y polialcoholes de CIQUAL a 3 y 2,4, como
    en las etiquetas europeas; la de USDA es la de SR24, con sus propios
    factores) y los enteros por porción conservan los valores: la energía al
    10 % y cada macronutriente a 3 g por 100 g, o a medio gramo por porción
    donde la porción es tan pequeña que el redondeo no da más."""
    nombre, fuente = fila[0], fila[8]
    kcal, p, g, hc, fibra, alcohol, otros = v
    calculada = 4 * p + 4 * hc + 9 * g + 2 * fibra + 7 * alcohol + otros
    if fuente != "USDA" and abs(kcal - calculada) > max(15, 0.15 * kcal):
        errores.append(f"{nombre}: {kcal:.0f} kcal por 100 g frente a {calculada:.0f}")
    vuelta = [n * 100 / porcion for n in numeros]
    margen = max(3, 50 / porcion)
    if (abs(vuelta[0] - kcal) > max(5, 0.1 * kcal)
            or any(abs(vuelta[i] - v[i]) > margen for i in (1, 2, 3))):
        errores.append(f"{nombre}: la porción de {porcion} g pierde valores al redondear")


def comprobar(lineas, errores, minimo=MINIMO_POR_CATEGORIA):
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
        if n < minimo:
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


def texto_nutrientes(nutrientes):
    """nutrientes.dat: la cabecera con los nombres de las columnas y una línea
    por alimento, cada campo seguido de '/', en Windows-1252 y CR LF."""
    lineas = [["nombre"] + [columna for columna, _ in NUTRIENTES]]
    for nombre, valores in nutrientes:
        lineas.append([nombre] + [v.texto for v in valores])
    return "".join("".join(c + "/" for c in l) + "\r\n" for l in lineas).encode("cp1252")


def main(argumentos):
    datos = DATOS
    minimo = MINIMO_POR_CATEGORIA
    while argumentos[:1] in (["--datos"], ["--minimo-por-categoria"]):
        if argumentos[0] == "--datos":
            datos = argumentos[1]
        else:
            minimo = int(argumentos[1])
        argumentos = argumentos[2:]
    salidas = argumentos + [os.path.join(RAIZ, "assets", n)
                            for n in ("bda.dat", "recetas.dat", "nutrientes.dat")
                            ][len(argumentos):]
    salida, salida_recetas, salida_nutrientes = salidas[:3]
    errores = []
    try:
        lineas, recetas, nutrientes = construir(errores, datos)
    except (OSError, ValueError) as e:
        errores.append(str(e))
    if not errores:
        comprobar(lineas, errores, minimo)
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
    with open(salida_nutrientes, "wb") as f:
        f.write(texto_nutrientes(nutrientes))
    print(f"{len(lineas)} alimentos escritos en {salida}, "
          f"{len(recetas)} recetas en {salida_recetas}, "
          f"sus nutrientes en {salida_nutrientes}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
