#!/usr/bin/env python3
"""The food-table generator: what it takes from each cited table row, what it
refuses, and the nutrients it writes to nutrientes.dat. Small tables in a
temporary folder show each rule; a few rows of the shipped table are checked
against the numbers printed in CIQUAL 2020."""

import os
import subprocess
import sys
import tempfile
import unittest

RAIZ = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
GENERADOR = os.path.join(RAIZ, "scripts", "generar_bda.py")
sys.path.insert(0, os.path.join(RAIZ, "scripts"))
import generar_bda  # noqa: E402

CABECERA_ALIMENTOS = "\t".join(generar_bda.COLUMNAS)
CABECERA_RECETAS = "receta\tpeso final\tingrediente\tgramos"
CABECERA_USDA = "NDB\tdescripción\tkcal\tproteínas\tgrasas\thidratos totales\tfibra\talcohol"
CABECERA_CIQUAL = "\t".join(generar_bda.CABECERA_CIQUAL)
NUTRIENTES = [columna for columna, _ in generar_bda.NUTRIENTES]


def fila_ciqual(codigo, nombre, **celdas):
    """A CIQUAL row with every cell '-' except those given, by column number
    in generar_bda.CABECERA_CIQUAL order through short names."""
    cortos = {
        "kcal": 2, "proteinas": 3, "hidratos": 4, "grasas": 5, "azucares": 6,
        "fibra": 7, "polialcoholes": 8, "alcohol": 9, "acidos": 10, "saturadas": 11,
        "sal": 12, "sodio": 13, "calcio": 14, "hierro": 15, "potasio": 16,
        "magnesio": 17, "vitamina_c": 18, "vitamina_d": 19, "b12": 20, "folatos": 21,
    }
    campos = [codigo, nombre] + ["-"] * (len(generar_bda.CABECERA_CIQUAL) - 2)
    for corto, texto in celdas.items():
        campos[cortos[corto]] = texto
    return "\t".join(campos)


# Olive oil and a lentil-like food: traces, '< x' and '-' in the places the
# rules are about; the lentil has no EU energy, so it is computed.
ACEITE = fila_ciqual("17270", "Olive oil, extra virgin", kcal="900", proteinas="< 0,5",
                     hidratos="0", grasas="99,9", azucares="0", fibra="0", alcohol="0",
                     saturadas="15,2", sodio="traces", calcio="traces", hierro="0,3",
                     potasio="< 5", magnesio="0", vitamina_c="0", vitamina_d="0", b12="0",
                     folatos="0")
LENTEJA = fila_ciqual("20504", "Lentil, dried", proteinas="25,4", hidratos="50,6",
                      grasas="1,34", azucares="1,25", fibra="7,63", alcohol="0",
                      saturadas="0,13", sodio="74", calcio="45,4", hierro="6,51",
                      potasio="674", magnesio="62", vitamina_c="4,5", vitamina_d="0",
                      b12="0", folatos="257")
USDA_MANTEQUILLA = "01001\tButter, salted\t717.0\t0.85\t81.11\t0.06\t0.0\t0.0"


def alimento(nombre, fuente, referencia, porcion=100, valores=("",) * 5,
             categoria="vegetales"):
    return "\t".join([nombre, categoria, *valores, str(porcion), fuente, referencia])


class Tablas:
    """A data folder for the generator, and its outputs once run."""

    def __init__(self, alimentos, recetas=(), ciqual=(ACEITE, LENTEJA),
                 usda=(USDA_MANTEQUILLA,)):
        self.carpeta = tempfile.TemporaryDirectory()
        d = self.carpeta.name
        for nombre, cabecera, filas in (
                ("alimentos.tsv", CABECERA_ALIMENTOS, alimentos),
                ("recetas.tsv", CABECERA_RECETAS, recetas),
                ("ciqual_2020.tsv", CABECERA_CIQUAL, ciqual),
                ("usda_sr24.tsv", CABECERA_USDA, usda)):
            with open(os.path.join(d, nombre), "w", encoding="utf-8", newline="") as f:
                f.write("\n".join([cabecera, *filas]) + "\n")
        self.salidas = [os.path.join(d, n) for n in ("bda.dat", "recetas.dat",
                                                      "nutrientes.dat")]

    def generar(self):
        return subprocess.run([sys.executable, GENERADOR, "--datos", self.carpeta.name,
                               "--minimo-por-categoria", "0", *self.salidas],
                              capture_output=True, text=True)

    def nutrientes(self):
        with open(self.salidas[2], "rb") as f:
            bytes_ = f.read()
        lineas = bytes_.decode("cp1252").split("\r\n")
        cabecera = lineas[0].split("/")[:-1]
        return cabecera, {campos[0]: dict(zip(cabecera[1:], campos[1:-1]))
                          for campos in (l.split("/") for l in lineas[1:] if l)}

    def bda(self):
        with open(self.salidas[0], "rb") as f:
            lineas = f.read().decode("cp1252").split("\r\n")
        return {c[0]: [int(x) for x in c[2:7]] for c in (l.split("/") for l in lineas if l)}


class Generador(unittest.TestCase):
    def generado(self, tablas):
        self.addCleanup(tablas.carpeta.cleanup)
        resultado = tablas.generar()
        self.assertEqual(resultado.returncode, 0, resultado.stderr)
        return tablas

    def rechazado(self, tablas, *textos):
        self.addCleanup(tablas.carpeta.cleanup)
        resultado = tablas.generar()
        self.assertEqual(resultado.returncode, 1, resultado.stdout)
        for texto in textos:
            self.assertIn(texto, resultado.stderr)
        self.assertFalse(os.path.exists(tablas.salidas[2]), "escribió con errores")

    def test_nutrientes_dat_cabecera_bytes_y_orden(self):
        t = self.generado(Tablas([
            alimento("Lentejas secas", "CIQUAL", "20504"),
            alimento("Aceite de oliva virgen extra", "CIQUAL", "17270", 10,
                     categoria="aceites")]))
        with open(t.salidas[2], "rb") as f:
            bytes_ = f.read()
        self.assertTrue(bytes_.startswith(
            b"nombre/fibra_g/azucares_g/grasas_saturadas_g/sal_g/calcio_mg/hierro_mg/"
            b"potasio_mg/magnesio_mg/vitamina_c_mg/vitamina_d_ug/vitamina_b12_ug/"
            b"folatos_ug/\r\n"))
        self.assertEqual(bytes_.count(b"\r\n"), 3)
        self.assertNotIn(b"\n", bytes_.replace(b"\r\n", b""))
        self.assertIn(b"\r\nLentejas secas/7.63/1.25/0.13/0.185/45.4/6.51/674/62/4.5/0/0/257/"
                      b"\r\nAceite de oliva virgen extra/", bytes_)

    def test_trazas_y_menor_que_son_cero_y_guion_desconocido(self):
        sin_b12 = fila_ciqual("11013", "Mustard", kcal="152", proteinas="6,92",
                              hidratos="4,33", grasas="11,2", fibra="< 1", saturadas="0,76",
                              sodio="1860", vitamina_c="traces")
        t = self.generado(Tablas([alimento("Mostaza", "CIQUAL", "11013", 15)],
                                 ciqual=(sin_b12,)))
        _, n = t.nutrientes()
        mostaza = n["Mostaza"]
        self.assertEqual(mostaza["fibra_g"], "0")        # "< 1"
        self.assertEqual(mostaza["vitamina_c_mg"], "0")  # "traces"
        self.assertEqual(mostaza["vitamina_b12_ug"], "")  # "-": unknown, never 0
        self.assertEqual(mostaza["azucares_g"], "")
        self.assertEqual(mostaza["sal_g"], "4.65")       # sodium 1860 mg × 2.5
        self.assertEqual(t.bda()["Mostaza"], [23, 1, 2, 1, 15])

    def test_energia_sin_valor_europeo_se_calcula_con_sus_factores(self):
        t = self.generado(Tablas([alimento("Lentejas secas", "CIQUAL", "20504")]))
        # 4 × 25.4 + 4 × 50.6 + 9 × 1.34 + 2 × 7.63 = 331.32
        self.assertEqual(t.bda()["Lentejas secas"], [331, 25, 1, 51, 100])

    def test_codigo_que_no_esta_en_la_tabla(self):
        self.rechazado(Tablas([alimento("Lentejas secas", "CIQUAL", "20505")]),
                       "Lentejas secas: CIQUAL 2020 20505 no está en el extracto")
        self.rechazado(Tablas([alimento("Mantequilla", "USDA", "01002")]),
                       "Mantequilla: USDA SR24 01002 no está en el extracto")
        self.rechazado(Tablas([alimento(
            "Mantequilla", "adaptación", "USDA SR24 01145: sin sal; sin cambios")]),
            "Mantequilla: USDA SR24 01145 no está en el extracto")

    def test_valor_escrito_que_no_es_el_de_su_fila(self):
        self.rechazado(Tablas([alimento("Lentejas secas", "CIQUAL", "20504",
                                        valores=("", "25.4", "1.4", "", ""))]),
                       "Lentejas secas: grasas 1.4 frente a 1.3 de CIQUAL 2020 20504")
        self.rechazado(Tablas([alimento("Mantequilla", "USDA", "01001",
                                        valores=("700", "", "", "", ""))]),
                       "Mantequilla: kcal 700 frente a 717 de USDA SR24 01001")
        # The same values written as the table gives them, at any rounding, pass.
        self.generado(Tablas([alimento("Lentejas secas", "CIQUAL", "20504",
                                       valores=("331", "25.4", "1.34", "50.6", "7.63"))]))

    def test_fila_sin_fuente_citada(self):
        self.rechazado(Tablas([alimento("Mantequilla", "sin fuente", "valor de etiqueta",
                                        valores=("717", "1", "81", "0", ""))]),
                       "Mantequilla: fuente 'sin fuente'")
        self.rechazado(Tablas([alimento("Mantequilla", "adaptación",
                                        "mantequilla francesa, sin cambios")]),
                       "Mantequilla: la adaptación debe nombrar")

    def test_la_tabla_debe_cumplir_sus_propias_cuentas(self):
        rara = fila_ciqual("17270", "Olive oil, extra virgin", kcal="900", proteinas="0",
                           hidratos="1,2", grasas="99,9", azucares="3,5", saturadas="15,2")
        self.rechazado(Tablas([alimento("Aceite", "CIQUAL", "17270")], ciqual=(rara,)),
                       "Aceite: CIQUAL 2020 17270 da más azúcares que hidratos")
        rara = fila_ciqual("17270", "Olive oil, extra virgin", kcal="9", proteinas="0",
                           hidratos="0", grasas="< 0,5", saturadas="0,8")
        self.rechazado(Tablas([alimento("Aceite", "CIQUAL", "17270")], ciqual=(rara,)),
                       "Aceite: CIQUAL 2020 17270 da más grasa saturada que grasa")
        # '< 0,5' of fat allows 0.5 g of saturated fat.
        buena = fila_ciqual("17270", "Olive oil, extra virgin", kcal="4", proteinas="0",
                            hidratos="0", grasas="< 0,5", saturadas="0,4")
        self.generado(Tablas([alimento("Aceite", "CIQUAL", "17270")], ciqual=(buena,)))

    def test_energia_que_no_cuadra_con_atwater(self):
        rara = fila_ciqual("20504", "Lentil, dried", kcal="250", proteinas="25,4",
                           hidratos="50,6", grasas="1,34", fibra="7,63")
        self.rechazado(Tablas([alimento("Lentejas", "CIQUAL", "20504")], ciqual=(rara,)),
                       "Lentejas: 250 kcal por 100 g frente a 331")

    def test_calculo_con_grado_y_formula(self):
        formula = "kcal = 7 × 0,789 × grado + 4 × (proteínas + hidratos) + 9 × grasas"
        bueno = alimento("Jerez fino", "cálculo", "vino generoso seco, 15 % vol: " + formula,
                         60, ("87", "0.1", "0", "1", ""))
        t = self.generado(Tablas([bueno]))
        self.assertEqual(t.bda()["Jerez fino"], [52, 0, 0, 1, 60])
        self.assertEqual(set(t.nutrientes()[1]["Jerez fino"].values()), {""})
        malo = alimento("Jerez fino", "cálculo", "vino generoso seco, 15 % vol: " + formula,
                        60, ("95", "0.1", "0", "1", ""))
        self.rechazado(Tablas([malo]), "Jerez fino: 95 kcal frente a 87 de la fórmula")

    def test_adaptacion_con_factor_y_con_valor_cambiado(self):
        t = self.generado(Tablas([
            alimento("Lentejas dobles", "adaptación",
                     "CIQUAL 2020 20504 × 2: el doble de todo para la prueba"),
            alimento("Lentejas fritas", "adaptación",
                     "CIQUAL 2020 20504: fritas, con 20 g de grasa y su energía",
                     valores=("490", "", "20", "", ""))]))
        _, n = t.nutrientes()
        self.assertEqual(n["Lentejas dobles"]["fibra_g"], "15.3")
        self.assertEqual(n["Lentejas dobles"]["potasio_mg"], "1348")
        self.assertEqual(t.bda()["Lentejas dobles"], [663, 51, 3, 101, 100])
        # Changing the fat leaves the saturated fat unknown, the rest as cited.
        self.assertEqual(n["Lentejas fritas"]["grasas_saturadas_g"], "")
        self.assertEqual(n["Lentejas fritas"]["hierro_mg"], "6.51")
        self.assertEqual(t.bda()["Lentejas fritas"], [490, 25, 20, 51, 100])

    def test_plato_por_la_regla_de_las_recetas(self):
        t = self.generado(Tablas(
            [alimento("Lentejas secas", "CIQUAL", "20504"),
             alimento("Aceite de oliva", "CIQUAL", "17270", 10, categoria="aceites"),
             alimento("Mantequilla", "USDA", "01001", 10, categoria="aceites"),
             alimento("Lentejas con aceite", "receta", "", 300),
             alimento("Lentejas con mantequilla", "receta", "", 300)],
            recetas=["Lentejas con aceite\t400\tLentejas secas\t200",
                     "Lentejas con aceite\t\tAceite de oliva\t20",
                     "Lentejas con mantequilla\t\tLentejas secas\t200",
                     "Lentejas con mantequilla\t\tMantequilla\t20"]))
        _, n = t.nutrientes()
        plato = n["Lentejas con aceite"]
        # Per 100 g of the 400 g dish: 200 g of lentils and 20 g of oil.
        self.assertEqual(plato["fibra_g"], "3.81")                   # 7.63 × 2 / 4
        self.assertEqual(plato["grasas_saturadas_g"], "0.825")       # (0.26 + 3.04) / 4
        self.assertEqual(plato["hierro_mg"], "3.27")                 # (13.02 + 0.06) / 4
        self.assertEqual(plato["potasio_mg"], "337")                 # '< 5' counts as 0
        # SR24's butter brings no extra nutrients: the dish has none either.
        self.assertEqual(set(n["Lentejas con mantequilla"].values()), {""})
        self.assertEqual(set(n["Mantequilla"].values()), {""})

    def test_lector_de_celdas(self):
        casos = [("45,4", 45.4, "45.4", 45.4), ("0,50", 0.5, "0.5", 0.5), ("7", 7.0, "7", 7.0),
                 ("traces", 0.0, "0", 0.0), ("< 0,5", 0.0, "0", 0.5), ("<5", 0.0, "0", 5.0),
                 ("-", None, "", None), ("", None, "", None)]
        for celda, numero, texto, cota in casos:
            with self.subTest(celda=celda):
                valor = generar_bda.leer_celda(celda)
                self.assertEqual((valor.numero, valor.texto, valor.cota),
                                 (numero, texto, cota))


class TablaIncluida(unittest.TestCase):
    """Rows of the shipped table against the numbers CIQUAL 2020 prints for
    the food they cite, per 100 g, after the documented conversions."""

    @classmethod
    def setUpClass(cls):
        cls.carpeta = tempfile.TemporaryDirectory()
        salidas = [os.path.join(cls.carpeta.name, n)
                   for n in ("bda.dat", "recetas.dat", "nutrientes.dat")]
        resultado = subprocess.run([sys.executable, GENERADOR, *salidas],
                                   capture_output=True, text=True)
        assert resultado.returncode == 0, resultado.stderr
        tablas = Tablas.__new__(Tablas)
        tablas.salidas = salidas
        cls.cabecera, cls.nutrientes = tablas.nutrientes()
        cls.bda = tablas.bda()

    def test_filas_conocidas(self):
        # name, bda.dat line (kcal, protein, fat, carbohydrate, portion), and
        # fibre, sugars, saturated fat, salt, calcium, iron, potassium,
        # magnesium, vitamin C, vitamin D, vitamin B12, folate.
        casos = [
            # 13034 Orange, pulp, raw: 45,5 kcal, P 0,75, fat < 0,5, C 8,03.
            ("Naranja (naranjas)", [68, 1, 0, 12, 150],
             "2.7 7.6 0 0 66 0.57 180 15 47.5 0 0 25.9"),
            # 9811 Dried pasta, cooked, unsalted: 126 kcal, P 3,99, F 0,55, C 25.
            ("Pasta cocida (macarrones, espaguetis)", [252, 8, 1, 50, 200],
             "1.9 0.6 0.11 0 17 0.43 34 17 0 0 0.014 23.5"),
            # 20504 Lentil, dried: no EU energy; P 25,4, F 1,34, C 50,6, fibre 7,63.
            ("Lentejas secas (lentejas crudas)", [199, 15, 1, 30, 60],
             "7.63 1.25 0.13 0.185 45.4 6.51 674 62 4.5 0 0 257"),
            # 19050 Milk, skimmed, UHT: 33,4 kcal, P 3,51, F 0,06, C 4,64;
            # sodium 39 mg, vitamin D 'traces'.
            ("Leche desnatada", [84, 9, 0, 12, 250],
             "0 4.64 0.03 0.0975 105 0.028 166 12.3 0.89 0 0.39 5.11"),
            # 26065 European pilchard or sardine, raw: 163 kcal, P 19,5, F 9,48.
            ("Sardina cruda (sardinas)", [244, 29, 14, 0, 150],
             "0 0 2.4 0.253 57.5 1.67 584 36 2.5 14 8.6 3.18"),
            # 10013 Mussel, boiled: 108 kcal, P 17,2, F 2,09, C 5,12; sugars '-'.
            ("Mejillones al vapor", [108, 17, 2, 5, 100],
             "0 - 0.37 0.805 59.4 3.99 166 66.6 5.87 0 17.6 48"),
        ]
        for nombre, linea, nutrientes in casos:
            with self.subTest(nombre=nombre):
                self.assertEqual(self.bda[nombre], linea)
                esperados = ["" if v == "-" else v for v in nutrientes.split()]
                self.assertEqual([self.nutrientes[nombre][c] for c in NUTRIENTES], esperados)

    def test_fila_de_sr24_sin_nutrientes_de_mas(self):
        # 04001 Fat, beef tallow: the SR24 extract has six values only.
        self.assertEqual(self.bda["Sebo de vacuno"], [90, 0, 10, 0, 10])
        self.assertEqual(set(self.nutrientes["Sebo de vacuno"].values()), {""})

    def test_una_linea_por_alimento_en_el_orden_de_bda(self):
        self.assertEqual(self.cabecera, ["nombre"] + NUTRIENTES)
        self.assertEqual(list(self.nutrientes), list(self.bda))


if __name__ == "__main__":
    unittest.main()
