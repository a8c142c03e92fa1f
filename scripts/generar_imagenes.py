#!/usr/bin/env python3
"""Dibuja las imágenes de Comedal: los 20 iconos de lista, el icono de la
ventana y el logotipo de la primera pestaña, con sus versiones @2x para
pantallas de doble densidad, y el icono del escritorio en SVG y en los
tamaños PNG del tema hicolor.

Solo usa la biblioteca estándar: los PNG se escriben a mano con zlib y
struct. No hay azar ni dependencias de la máquina, así que cada ejecución
produce exactamente los mismos bytes.

Uso: python3 scripts/generar_imagenes.py [carpeta_assets]
"""
import math
import os
import struct
import sys
import zlib

# ---------------------------------------------------------------- PNG


def _trozo(tipo, datos):
    cuerpo = tipo + datos
    return (struct.pack(">I", len(datos)) + cuerpo
            + struct.pack(">I", zlib.crc32(cuerpo) & 0xFFFFFFFF))


def _png(ancho, alto, tipo_color, profundidad, filas, extra=b""):
    # Filtro 0 en todas las filas: sencillo y siempre igual.
    crudo = b"".join(b"\x00" + fila for fila in filas)
    cabecera = struct.pack(">IIBBBBB", ancho, alto, profundidad, tipo_color, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + _trozo(b"IHDR", cabecera) + extra
            + _trozo(b"IDAT", zlib.compress(crudo, 9)) + _trozo(b"IEND", b""))


def png_rgba(ancho, alto, pixeles):
    """pixeles: lista de filas de tuplas (r, g, b, a)."""
    filas = [bytes(c for p in fila for c in p) for fila in pixeles]
    return _png(ancho, alto, 6, 8, filas)


def png_rgb(ancho, alto, pixeles):
    filas = [bytes(c for p in fila for c in p[:3]) for fila in pixeles]
    return _png(ancho, alto, 2, 8, filas)


def png_indexado(ancho, alto, indices, paleta, transparentes):
    """Paleta de hasta 16 colores, 4 bits por píxel; tRNS para la máscara."""
    assert len(paleta) <= 16
    filas = []
    for fila in indices:
        valores = list(fila) + [0] * (len(fila) % 2)
        filas.append(bytes((valores[i] << 4) | valores[i + 1]
                           for i in range(0, len(valores), 2)))
    plte = _trozo(b"PLTE", bytes(c for color in paleta for c in color))
    trns = _trozo(b"tRNS", bytes(0 if i in transparentes else 255
                                 for i in range(len(paleta))))
    return _png(ancho, alto, 3, 4, filas, plte + trns)


def escribir(ruta, datos):
    os.makedirs(os.path.dirname(ruta), exist_ok=True)
    with open(ruta, "wb") as f:
        f.write(datos)


# ------------------------------------------------------ iconos 16 x 16
#
# Cada icono es un dibujo en texto de 16 x 16. '.' es transparente; el
# resto de letras son colores de la paleta común más los propios del
# icono. Alrededor de la silueta se añade sola una línea oscura, de modo
# que los dibujos solo pintan el relleno (y los detalles internos con 'k').

CONTORNO = (52, 34, 24)

PALETA_COMUN = {
    "k": CONTORNO,
    "w": (255, 255, 255),
}

# El contorno automático se pone en los huecos de 4 vecinos de la silueta;
# una 'x' fuerza un hueco transparente que nunca recibe contorno, y las
# letras de SIN_CONTORNO (líneas finas) no lo provocan.
SIN_CONTORNO = "kA"

TRIANGULO = [
    "................",
    "................",
    ".......hs.......",
    ".......hs.......",
    "......hmms......",
    "......hmms......",
    ".....hmmmms.....",
    ".....hmmmms.....",
    "....hmmmmmms....",
    "....hmmmmmms....",
    "...hmmmmmmmms...",
    "...hmmmmmmmms...",
    "..hmmmmmmmmmms..",
    "..ssssssssssss..",
    "................",
    "................",
]

ICONOS = [
    # 0: grasa baja, triángulo verde
    ("00_grasa_baja", TRIANGULO,
     {"h": (150, 235, 120), "m": (52, 178, 52), "s": (24, 112, 30)}),
    # 1: grasa moderada, triángulo amarillo
    ("01_grasa_moderada", TRIANGULO,
     {"h": (255, 250, 170), "m": (250, 214, 30), "s": (190, 140, 10)}),
    # 2: grasa alta, triángulo rojo
    ("02_grasa_alta", TRIANGULO,
     {"h": (255, 150, 130), "m": (222, 30, 30), "s": (140, 10, 14)}),
    # 3: aceites y grasas, botella de aceite de oliva con etiqueta
    ("03_aceites", [
        "................",
        "......cccc......",
        "......kkkk......",
        ".......ho.......",
        ".......ho.......",
        "......hooo......",
        ".....hooooo.....",
        "....hoooooos....",
        "....heeeeees....",
        "....heevgees....",
        "....heeeeees....",
        "....hoooooos....",
        "....hoooooos....",
        "....ssssssss....",
        "................",
        "................",
    ], {"c": (150, 96, 50), "h": (230, 240, 120), "o": (186, 196, 40),
        "s": (120, 128, 20), "e": (250, 244, 214), "v": (60, 110, 30),
        "g": (110, 170, 50)}),
    # 4: dulces, magdalena con nata y guinda
    ("04_dulces", [
        "................",
        "........t.......",
        ".......rr.......",
        "......rrrr......",
        ".....pwrrpp.....",
        "...ppwppppppp...",
        "..pwppppppppqp..",
        "..ppppppppqqqp..",
        "..kkkkkkkkkkkk..",
        "...bBbBbBbBbB...",
        "...bBbBbBbBbB...",
        "....bBbBbBbB....",
        "....bBbBbBbB....",
        "................",
        "................",
        "................",
    ], {"t": (90, 60, 30), "r": (220, 20, 40), "p": (255, 180, 210),
        "q": (230, 120, 170), "b": (200, 120, 60), "B": (160, 84, 36)}),
    # 5: bebidas alcohólicas, copa de vino tinto
    ("05_alcoholicas", [
        "................",
        "................",
        "...wllllllll....",
        "...wllllllll....",
        "...wrrrrrrrr....",
        "...wrrrrrrrr....",
        "...rrrrrrrrd....",
        "....rrrrrrd.....",
        ".....ddddd......",
        ".......l........",
        ".......l........",
        ".......l........",
        "......lll.......",
        "....lllllll.....",
        "................",
        "................",
    ], {"l": (214, 232, 244), "r": (170, 20, 50), "d": (110, 10, 34)}),
    # 6: bebidas no alcohólicas, lata de refresco
    ("06_no_alcoholicas", [
        "................",
        "................",
        "......gggg......",
        ".....GWWWWG.....",
        ".....kkkkkk.....",
        ".....hrrrrd.....",
        ".....hrrrww.....",
        ".....hrwwrd.....",
        ".....wwrrrd.....",
        ".....hrrrrd.....",
        ".....hrrrrd.....",
        ".....hrrrrd.....",
        ".....GgggGG.....",
        "................",
        "................",
        "................",
    ], {"g": (150, 150, 160), "G": (110, 110, 120), "W": (220, 222, 230),
        "h": (255, 100, 90), "r": (220, 20, 30), "d": (150, 10, 20)}),
    # 7: carnes y embutidos, pata de jamón
    ("07_carnes", [
        "................",
        "............dd..",
        "...........dd...",
        "..........kk....",
        ".........bb.....",
        "........bbb.....",
        ".......bbbb.....",
        ".....bbbbbb.....",
        "....bbbbbbb.....",
        "...bbbbbbbB.....",
        "..fffbbbbBB.....",
        "..frrfbbBB......",
        "..frrrfBB.......",
        "...ffff.........",
        "................",
        "................",
    ], {"d": (70, 40, 20), "b": (190, 110, 50), "B": (140, 74, 30),
        "f": (255, 240, 224), "r": (200, 40, 50)}),
    # 8: cereales básicos, pan
    ("08_cereales_basicos", [
        "................",
        "................",
        "................",
        "................",
        "......bbbb......",
        "....bbbbbbbb....",
        "...bbhbbhbbhb...",
        "..bbhbbhbbhbbb..",
        "..bhbbhbbhbbbb..",
        "..bbbbbbbbbbbb..",
        "..bbbbbbbbbbbb..",
        "..dbbbbbbbbbbd..",
        "...dddddddddd...",
        "................",
        "................",
        "................",
    ], {"b": (214, 150, 70), "h": (250, 220, 150), "d": (150, 92, 40)}),
    # 9: cereales no preparados, espiga de trigo
    ("09_cereales_no_preparados", [
        ".......A........",
        ".......yy.......",
        "....yy.yY.......",
        "...yyY.ss.......",
        "...yY..ss.yy....",
        ".......ss.yYY...",
        "....yy.ss..YY...",
        "...yyY.ss.......",
        "...yY..ss.yy....",
        ".......ss.yYY...",
        "....yy.ss..YY...",
        "...yyY.ss.......",
        "...yY..ss.yy....",
        ".......ss.yYY...",
        ".......ss..YY...",
        "................",
    ], {"y": (248, 212, 90), "Y": (214, 160, 40), "A": (170, 120, 40),
        "s": (150, 150, 50)}),
    # 10: condimentos, salero
    ("10_condimentos", [
        "................",
        "................",
        "......gggg......",
        ".....gdgdgg.....",
        ".....gggggg.....",
        ".....kkkkkk.....",
        ".....hllllw.....",
        ".....hlsslw.....",
        ".....hslllw.....",
        ".....hlsslw.....",
        ".....hlllsw.....",
        ".....hlsslw.....",
        ".....hllllw.....",
        ".....wwwwww.....",
        "................",
        "................",
    ], {"g": (170, 172, 180), "d": (60, 60, 70), "h": (255, 255, 255),
        "l": (210, 228, 240), "s": (100, 110, 130), "w": (160, 180, 200)}),
    # 11: comida rápida, hamburguesa
    ("11_comida_rapida", [
        "................",
        "................",
        "................",
        "......bbbb......",
        "....bbhbbbhb....",
        "...bhbbbbhbbb...",
        "..bbbbbbbbbbbb..",
        "..llllllllllll..",
        "..ycyyycyyycyy..",
        "..mmmmmmmmmmmm..",
        "..mmmmmmmmmmmm..",
        "..BBBBBBBBBBBB..",
        "...BBBBBBBBBB...",
        "................",
        "................",
        "................",
    ], {"b": (222, 150, 60), "h": (255, 240, 200), "l": (90, 190, 50),
        "y": (250, 210, 40), "c": (220, 40, 30), "m": (120, 60, 30),
        "B": (200, 128, 50)}),
    # 12: frutas, manzana roja con hoja
    ("12_frutas", [
        "................",
        "..........ll....",
        "........tlll....",
        "........t.......",
        "....rrrrxrrr....",
        "...rwrrrrrrrr...",
        "..rwrrrrrrrrrr..",
        "..rwrrrrrrrrrr..",
        "..rrrrrrrrrrrd..",
        "..rrrrrrrrrrrd..",
        "...rrrrrrrrrd...",
        "...rrrrrrrrdd...",
        "....rrrxrrdd....",
        "................",
        "................",
        "................",
    ], {"t": (110, 70, 30), "l": (70, 170, 40), "r": (220, 30, 30),
        "d": (150, 10, 20)}),
    # 13: frutos secos, almendra
    ("13_frutos_secos", [
        "................",
        ".......a........",
        "......aaa.......",
        "......haa.......",
        ".....haaaa......",
        ".....haaada.....",
        "....haadaaa.....",
        "....haaaaada....",
        "....haadaaaa....",
        "....haaaadaa....",
        "....haadaaad....",
        "....haaaaadd....",
        ".....aaaaddd....",
        "......dddd......",
        "................",
        "................",
    ], {"a": (196, 124, 66), "h": (236, 180, 120), "d": (136, 76, 36)}),
    # 14: pescados y productos del mar, pez
    ("14_pescados", [
        "................",
        "................",
        "................",
        "................",
        "......bbbbb.....",
        "....bbbbbbbbb...",
        "..bbbbbbbbbbbb.t",
        "..bwkbbbbbbbbbtt",
        "..bbbbbbbbbbbbtt",
        "..llllllllllll.t",
        "....lllllllll...",
        "......lllll.....",
        "................",
        "................",
        "................",
        "................",
    ], {"b": (70, 130, 200), "l": (180, 214, 240), "t": (40, 90, 160)}),
    # 15: lácteos y derivados, cuña de queso
    ("15_lacteos", [
        "................",
        "................",
        "................",
        "............qq..",
        "..........qqqq..",
        "........qqqqqq..",
        "......qqqqqqqq..",
        "....qqqqqqqqqq..",
        "..qqqqqqqqqqqq..",
        "..yyyyyyyyyyyy..",
        "..yyoyyyyyyoyy..",
        "..yoooyyyyyyyy..",
        "..yyoyyyyoyyyy..",
        "..yyyyyyyooyyy..",
        "..dddddddddddd..",
        "................",
    ], {"q": (255, 236, 140), "y": (250, 206, 50), "o": (214, 156, 20),
        "d": (200, 150, 20)}),
    # 16: salsas, bote de tomate
    ("16_salsas", [
        "................",
        ".......r........",
        ".......r........",
        "......www.......",
        "......www.......",
        ".....kkkkk......",
        ".....hrrrd......",
        "....hrrrrrd.....",
        "....hrwwwrd.....",
        "....hrwgwrd.....",
        "....hrwwwrd.....",
        "....hrrrrrd.....",
        "....hrrrrrd.....",
        ".....ddddd......",
        "................",
        "................",
    ], {"r": (220, 30, 30), "h": (255, 110, 100), "d": (150, 10, 20),
        "g": (60, 150, 40)}),
    # 17: vegetales, zanahoria
    ("17_vegetales", [
        "................",
        "...........g.g..",
        "..........ggg...",
        "........g.gg.g..",
        ".........ggggg..",
        "........oooo....",
        ".......ohoooo...",
        "......ohoodoo...",
        ".....ohooooo....",
        "....ohooodo.....",
        "....ooooooo.....",
        "...oodoooo......",
        "...ooooo........",
        "..oooo..........",
        "..oo............",
        "................",
    ], {"g": (60, 170, 40), "o": (245, 130, 20), "h": (255, 190, 90),
        "d": (190, 80, 10)}),
    # 18: preparados, lata de conserva abierta
    ("18_preparados", [
        "................",
        "................",
        "................",
        "....gggggggg....",
        "...gcccccccGg...",
        "...gGcccccGGg...",
        "....gggggggg....",
        "...hsssssssSS...",
        "...hewwwwwwwS...",
        "...heeppeeeeS...",
        "...hepppepeeS...",
        "...hewwwwwwwS...",
        "...hsssssssSS...",
        "....gggggggg....",
        "................",
        "................",
    ], {"g": (150, 152, 160), "G": (110, 112, 120), "c": (230, 140, 60),
        "h": (230, 232, 240), "s": (180, 184, 194), "S": (120, 124, 134),
        "e": (40, 110, 200), "p": (250, 190, 60)}),
    # 19: platos españoles, paellera con arroz, gambas y limón
    ("19_platos_espanoles", [
        "................",
        "................",
        "................",
        "................",
        ".....mmmmmm.....",
        "...mmyyyyyymm...",
        "..myyyrryyyyym..",
        "mmyyyrryyggyyymm",
        "mmyggyyyyyrryymm",
        "..myyyyllyyrrym.",
        "...mmyyllyyymm..",
        ".....mmmmmm.....",
        "................",
        "................",
        "................",
        "................",
    ], {"m": (70, 70, 80), "y": (250, 200, 50), "r": (240, 90, 60),
        "g": (60, 160, 40), "l": (255, 250, 120)}),
]


def _icono(dibujo, colores):
    paleta = dict(PALETA_COMUN)
    paleta.update(colores)
    assert len(dibujo) == 16 and all(len(f) == 16 for f in dibujo), dibujo
    relleno = [[c not in ".x" for c in fila] for fila in dibujo]
    silueta = [[c not in ".x" + SIN_CONTORNO for c in fila] for fila in dibujo]
    pixeles = []
    for y in range(16):
        fila = []
        for x in range(16):
            c = dibujo[y][x]
            if relleno[y][x]:
                fila.append(paleta[c] + (255,))
            elif c == "." and any(0 <= x + dx < 16 and 0 <= y + dy < 16
                                  and silueta[y + dy][x + dx]
                                  for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1))):
                fila.append(CONTORNO + (255,))
            else:
                fila.append((0, 0, 0, 0))
        pixeles.append(fila)
    return pixeles


def iconos_lista():
    return [(nombre, _icono(dibujo, colores)) for nombre, dibujo, colores in ICONOS]


# ------------------------------------------- dibujo vectorial suavizado


class Lienzo:
    """Imagen RGB con figuras suavizadas por supermuestreo (4 x 4).

    Las figuras se dan en unidades del dibujo; con escala 2 cada unidad
    ocupa 2 x 2 píxeles.
    """

    MUESTRAS = [(i + 0.5) / 4.0 for i in range(4)]

    def __init__(self, ancho, alto, fondo, escala=1):
        self.escala = escala
        self.ancho = ancho * escala
        self.alto = alto * escala
        self.px = [[list(fondo) for _ in range(self.ancho)] for _ in range(self.alto)]

    def figura(self, dentro, caja, color, opacidad=1.0):
        """dentro(x, y) -> bool; caja = (x0, y0, x1, y1) que la contiene."""
        e = self.escala
        x0 = max(0, int(math.floor(caja[0] * e)))
        y0 = max(0, int(math.floor(caja[1] * e)))
        x1 = min(self.ancho, int(math.ceil(caja[2] * e)) + 1)
        y1 = min(self.alto, int(math.ceil(caja[3] * e)) + 1)
        m = self.MUESTRAS
        for y in range(y0, y1):
            for x in range(x0, x1):
                n = 0
                for sy in m:
                    for sx in m:
                        if dentro((x + sx) / e, (y + sy) / e):
                            n += 1
                if n:
                    self.mezclar(x, y, color, opacidad * n / 16.0)

    def mezclar(self, x, y, color, a):
        p = self.px[y][x]
        for i in range(3):
            p[i] = p[i] * (1.0 - a) + color[i] * a

    # Figuras básicas.

    def circulo(self, cx, cy, r, color, opacidad=1.0):
        self.elipse(cx, cy, r, r, color, opacidad)

    def elipse(self, cx, cy, rx, ry, color, opacidad=1.0, giro=0.0):
        c, s = math.cos(giro), math.sin(giro)
        r = max(rx, ry)

        def dentro(x, y):
            dx, dy = x - cx, y - cy
            u = dx * c + dy * s
            v = -dx * s + dy * c
            return (u / rx) ** 2 + (v / ry) ** 2 <= 1.0
        self.figura(dentro, (cx - r, cy - r, cx + r, cy + r), color, opacidad)

    def hoja(self, cx, cy, largo, ancho, giro, color, opacidad=1.0):
        """Hoja puntiaguda por los dos extremos, a lo largo del ángulo giro."""
        c, s = math.cos(giro), math.sin(giro)

        def dentro(x, y):
            dx, dy = x - cx, y - cy
            u = (dx * c + dy * s) / largo
            v = -dx * s + dy * c
            return abs(u) <= 1.0 and abs(v) <= ancho * (1.0 - u * u)
        self.figura(dentro, (cx - largo, cy - largo, cx + largo, cy + largo),
                    color, opacidad)

    def poligono(self, puntos, color, opacidad=1.0):
        def dentro(x, y):
            res = False
            j = len(puntos) - 1
            for i in range(len(puntos)):
                xi, yi = puntos[i]
                xj, yj = puntos[j]
                if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
                    res = not res
                j = i
            return res
        xs = [p[0] for p in puntos]
        ys = [p[1] for p in puntos]
        self.figura(dentro, (min(xs), min(ys), max(xs), max(ys)), color, opacidad)

    def trazos(self, trazos, grueso, color, opacidad=1.0):
        """Unión de trazos (segmentos y arcos) de grosor dado, puntas redondas."""
        media = grueso / 2.0
        caja = _caja_trazos(trazos, media)

        def dentro(x, y):
            return _distancia_trazos(trazos, x, y) <= media
        self.figura(dentro, caja, color, opacidad)

    def degradado_radial(self, cx, cy, r, centro, borde):
        for y in range(self.alto):
            for x in range(self.ancho):
                t = min(1.0, math.hypot((x + 0.5) / self.escala - cx,
                                        (y + 0.5) / self.escala - cy) / r)
                t = t * t
                self.px[y][x] = [centro[i] * (1 - t) + borde[i] * t for i in range(3)]

    def pixeles(self):
        return [[tuple(int(round(min(255.0, max(0.0, c)))) for c in p) for p in fila]
                for fila in self.px]


# Un trazo es ("s", x0, y0, x1, y1) o ("a", cx, cy, r, grado_ini, grado_fin)
# con ángulos en grados, 0 a la derecha y 90 hacia abajo (eje y de pantalla).

def _dist_segmento(px, py, x0, y0, x1, y1):
    dx, dy = x1 - x0, y1 - y0
    l2 = dx * dx + dy * dy
    t = 0.0 if l2 == 0 else max(0.0, min(1.0, ((px - x0) * dx + (py - y0) * dy) / l2))
    return math.hypot(px - (x0 + t * dx), py - (y0 + t * dy))


def _extremos_arco(t):
    _, cx, cy, r, a0, a1 = t
    return [(cx + r * math.cos(math.radians(a)), cy + r * math.sin(math.radians(a)))
            for a in (a0, a1)]


def _distancia_trazos(trazos, x, y):
    mejor = 1e9
    for t in trazos:
        if t[0] == "s":
            d = _dist_segmento(x, y, *t[1:])
        else:
            _, cx, cy, r, a0, a1 = t
            ang = math.degrees(math.atan2(y - cy, x - cx)) % 360.0
            if (ang - a0) % 360.0 <= (a1 - a0) % 360.0 or (a1 - a0) >= 360.0:
                d = abs(math.hypot(x - cx, y - cy) - r)
            else:
                d = min(math.hypot(x - ex, y - ey) for ex, ey in _extremos_arco(t))
        mejor = min(mejor, d)
    return mejor


def _caja_trazos(trazos, media):
    xs, ys = [], []
    for t in trazos:
        if t[0] == "s":
            xs += [t[1], t[3]]
            ys += [t[2], t[4]]
        else:
            xs += [t[1] - t[3], t[1] + t[3]]
            ys += [t[2] - t[3], t[2] + t[3]]
    return (min(xs) - media, min(ys) - media, max(xs) + media, max(ys) + media)


# ------------------------------------------------------ letras propias
#
# Minúsculas redondas de trazo grueso; cada letra es una lista de trazos
# relativos a su esquina izquierda sobre la línea base, y su avance.

def _letra(c):
    if c == "C":
        return [("a", 13, -15, 13, 40, 320)], 28
    if c == "o":
        return [("a", 10, -10, 8, 0, 360)], 22
    if c == "m":
        return [("s", 3, -19, 3, 0),
                ("a", 8.5, -13, 5.5, 180, 360), ("s", 14, -13, 14, 0),
                ("a", 19.5, -13, 5.5, 180, 360), ("s", 25, -13, 25, 0)], 30
    if c == "e":
        return [("s", 2, -10, 18, -10), ("a", 10, -10, 8, 40, 360)], 22
    if c == "d":
        return [("a", 10, -10, 8, 0, 360), ("s", 18, -30, 18, 0)], 23
    if c == "a":
        return [("a", 10, -10, 8, 0, 360), ("s", 18, -19, 18, 0)], 23
    if c == "l":
        return [("s", 4, -30, 4, -5), ("a", 9, -5, 5, 90, 180)], 13
    raise ValueError(c)


def trazos_texto(texto, x, base, escala, separacion):
    trazos = []
    for c in texto:
        forma, avance = _letra(c)
        for t in forma:
            if t[0] == "s":
                trazos.append(("s", x + t[1] * escala, base + t[2] * escala,
                               x + t[3] * escala, base + t[4] * escala))
            else:
                trazos.append(("a", x + t[1] * escala, base + t[2] * escala,
                               t[3] * escala, t[4], t[5]))
        x += (avance + separacion) * escala
    return trazos, x


def ancho_texto(texto, escala, separacion):
    _, fin = trazos_texto(texto, 0.0, 0.0, escala, separacion)
    return fin - separacion * escala


# ------------------------------------------------------------ logotipo

FONDO_VENTANA = (238, 221, 170)


def logotipo(escala=1):
    lz = Lienzo(200, 200, FONDO_VENTANA, escala)
    lz.degradado_radial(100, 86, 150, (255, 246, 218), FONDO_VENTANA)

    # Sol cálido detrás del plato.
    lz.circulo(100, 82, 80, (250, 200, 110), 0.35)

    # Cubiertos a los lados.
    plata, sombra = (196, 196, 204), (120, 112, 104)
    for dx in (2, 0):
        col = sombra if dx else plata
        op = 0.45 if dx else 1.0
        # Tenedor a la izquierda.
        lz.trazos([("s", 22 + dx, 58 + dx, 22 + dx, 140 + dx)], 6, col, op)
        lz.trazos([("s", 16 + dx, 26 + dx, 16 + dx, 50 + dx),
                   ("s", 22 + dx, 26 + dx, 22 + dx, 50 + dx),
                   ("s", 28 + dx, 26 + dx, 28 + dx, 50 + dx),
                   ("a", 22 + dx, 48 + dx, 6, 0, 180),
                   ("s", 22 + dx, 54 + dx, 22 + dx, 62 + dx)], 3, col, op)
        # Cuchillo a la derecha.
        lz.trazos([("s", 178 + dx, 80 + dx, 178 + dx, 140 + dx)], 7, col, op)
        lz.poligono([(175 + dx, 78 + dx), (175 + dx, 26 + dx), (178 + dx, 24 + dx),
                     (184 + dx, 34 + dx), (184 + dx, 78 + dx)], col, op)
    lz.trazos([("s", 178, 84, 178, 136)], 3, (150, 150, 160))

    # Plato visto desde arriba, con sombra.
    lz.elipse(104, 88, 64, 62, (150, 110, 60), 0.30)
    lz.circulo(100, 84, 64, (236, 236, 240))
    lz.circulo(100, 84, 62, (255, 255, 255))
    lz.circulo(100, 84, 48, (230, 230, 236))
    lz.circulo(101, 85, 46, (250, 250, 252))

    # Hojas de lechuga al fondo del plato, con su nervio.
    verde, verde_osc, nervio = (110, 190, 60), (50, 120, 35), (190, 235, 140)
    for cx, cy, largo, ancho, grados in ((80, 68, 26, 12, -150), (122, 64, 24, 11, -30),
                                         (101, 60, 20, 9, -95)):
        g = math.radians(grados)
        lz.hoja(cx, cy, largo + 1.5, ancho + 1.5, g, verde_osc)
        lz.hoja(cx, cy, largo, ancho, g, verde)
        c, s = math.cos(g), math.sin(g)
        lz.trazos([("s", cx - c * largo * 0.8, cy - s * largo * 0.8,
                    cx + c * largo * 0.8, cy + s * largo * 0.8)], 1.5, nervio, 0.9)

    # Naranja.
    lz.circulo(124, 96, 20, (200, 100, 10))
    lz.circulo(123, 95, 18.5, (250, 150, 30))
    lz.circulo(117, 89, 6, (255, 200, 110), 0.8)
    for px, py in ((128, 100), (132, 92), (120, 104), (126, 108), (134, 102)):
        lz.circulo(px, py, 0.9, (210, 110, 20), 0.8)
    lz.circulo(126, 78, 2.2, (90, 140, 40))

    # Manzana roja con rabito y hoja.
    lz.circulo(80, 94, 22, (130, 10, 20))
    lz.circulo(73, 94, 19, (220, 30, 35))
    lz.circulo(87, 94, 19, (200, 24, 30))
    lz.circulo(80, 100, 18, (210, 28, 32))
    lz.elipse(70, 86, 5, 8, (255, 140, 130), 0.8, math.radians(20))
    lz.trazos([("a", 90, 76, 10, 180, 230)], 3, (100, 60, 25))
    lz.elipse(90, 70, 9, 4.5, (50, 130, 30), 1.0, math.radians(-25))
    lz.trazos([("s", 83, 73, 97, 67)], 1.2, (140, 200, 80), 0.8)

    # Zanahoria cruzando por delante.
    lz.poligono([(96, 118), (104, 110), (142, 128), (140, 132)], (190, 80, 10))
    lz.poligono([(97, 117), (104, 111), (140, 129)], (245, 135, 25))
    for t in (0.3, 0.5, 0.7):
        x = 100 + 40 * t
        y = 114 + 16 * t
        lz.trazos([("s", x - 2, y - 3, x + 1, y + 2)], 1.2, (190, 80, 10), 0.9)
    for ang in (-150, -120, -95):
        a = math.radians(ang)
        lz.trazos([("s", 100, 114, 100 + 14 * math.cos(a), 114 + 14 * math.sin(a))],
                  3, (60, 150, 40))

    # La palabra "Comedal": sombra, contorno y relleno.
    escala, sep = 0.98, 1.5
    ancho = ancho_texto("Comedal", escala, sep)
    trazos, _ = trazos_texto("Comedal", (200 - ancho) / 2.0 + 1, 186, escala, sep)
    desplazados = [("s", t[1] + 2, t[2] + 2, t[3] + 2, t[4] + 2) if t[0] == "s"
                   else ("a", t[1] + 2, t[2] + 2) + t[3:] for t in trazos]
    lz.trazos(desplazados, 10, (110, 60, 20), 0.45)
    lz.trazos(trazos, 10, (110, 40, 10))
    lz.trazos(trazos, 6, (226, 90, 20))
    # Brillo en la mitad superior de las letras.
    lz.figura(lambda x, y: y < 168 and _distancia_trazos(trazos, x, y) <= 1.6,
              _caja_trazos(trazos, 2), (255, 170, 80), 0.7)
    return lz.pixeles()


# ------------------------------------------------ icono de la ventana

PALETA_ICONO = [
    (0, 0, 0),          # 0 transparente
    (52, 24, 16),       # 1 contorno
    (120, 8, 16),       # 2 rojo oscuro
    (190, 20, 28),      # 3 rojo
    (232, 48, 40),      # 4 rojo claro
    (255, 140, 120),    # 5 brillo rosado
    (255, 255, 255),    # 6 blanco
    (100, 60, 24),      # 7 rabito
    (30, 100, 30),      # 8 verde oscuro
    (70, 160, 40),      # 9 verde
    (150, 210, 80),     # 10 verde claro
]


def icono_ventana():
    """Manzana roja con hoja, 32 x 32, dibujada solo con la paleta de arriba."""
    n = 32
    idx = [[0] * n for _ in range(n)]

    def en_manzana(x, y):
        # Dos lóbulos y la parte baja, con una muesca arriba en el centro.
        cuerpo = (math.hypot(x - 11.5, y - 17.5) <= 10.5
                  or math.hypot(x - 20.5, y - 17.5) <= 10.5
                  or math.hypot(x - 16, y - 21) <= 9.5)
        return cuerpo and math.hypot(x - 16, y - 6.2) > 3.2

    for y in range(n):
        for x in range(n):
            cx, cy = x + 0.5, y + 0.5
            if en_manzana(cx, cy):
                # Luz desde arriba a la izquierda, en cuatro tonos.
                d = math.hypot(cx - 10.5, cy - 13.5)
                if d < 2.6:
                    c = 6
                elif d < 4.4:
                    c = 5
                elif cx + cy > 43 or d > 15.5:
                    c = 2
                elif d > 9.5:
                    c = 3
                else:
                    c = 4
                idx[y][x] = c

    # Rabito.
    for x, y in ((16, 4), (16, 5), (16, 6), (17, 3), (17, 2), (18, 1), (16, 7), (15, 8)):
        idx[y][x] = 7
    # Hoja inclinada a la derecha del rabito.
    co, si = math.cos(math.radians(-30)), math.sin(math.radians(-30))
    for y in range(n):
        for x in range(n):
            dx, dy = x + 0.5 - 23.0, y + 0.5 - 5.0
            u = dx * co + dy * si
            v = -dx * si + dy * co
            if (u / 6.2) ** 2 + (v / 3.0) ** 2 <= 1.0:
                idx[y][x] = 10 if v < -0.6 else (8 if v > 1.2 else 9)
                if abs(v) < 0.5 and abs(u) < 4.5:
                    idx[y][x] = 8

    # Contorno alrededor de toda la silueta.
    borde = []
    for y in range(n):
        for x in range(n):
            if idx[y][x] == 0 and any(0 <= x + dx < n and 0 <= y + dy < n
                                      and idx[y + dy][x + dx] not in (0, 1)
                                      for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1))):
                borde.append((x, y))
    for x, y in borde:
        idx[y][x] = 1
    return idx


# -------------------------------- icono de la ventana, en vectorial
#
# El mismo dibujo que icono_ventana, hecho de figuras en unidades del icono
# de 32. De aquí salen el SVG y los PNG de los otros tamaños, así que los
# dos dicen lo mismo: cada capa pinta encima de la anterior.

MANZANA = ((11.5, 17.5, 10.5), (20.5, 17.5, 10.5), (16.0, 21.0, 9.5))
MUESCA = (16.0, 6.2, 3.2)
# Anillos de luz alrededor de LUZ, de fuera adentro: radio y color. El de
# fuera no pasa de la diagonal x + y = SOMBRA.
LUZ = (10.5, 13.5)
ANILLOS = ((15.5, 3), (9.5, 4), (4.4, 5), (2.6, 6))
SOMBRA = 43.0
RABITO = ((15.5, 8.8), (16.5, 7.0), (16.5, 4.5), (17.5, 2.8), (18.6, 1.2))
GRUESO_RABITO = 1.4
# Hoja: centro, semiejes y giro en grados; franjas a lo ancho (v) con su
# color, y el nervio.
HOJA = (23.0, 5.0, 6.2, 3.0, -30.0)
CLARO_HOJA = -0.6
OSCURO_HOJA = 1.2
NERVIO = (4.5, 0.5)
# Grosor del contorno oscuro alrededor de todo.
CONTORNO_ICONO = 1.0


def _color_icono(u, v):
    """Índice de la paleta en el punto (u, v) del icono de 32, 0 si vacío."""
    hx, hy, ha, hb, giro = HOJA
    c, s = math.cos(math.radians(giro)), math.sin(math.radians(giro))
    a = (u - hx) * c + (v - hy) * s
    b = -(u - hx) * s + (v - hy) * c
    if (a / ha) ** 2 + (b / hb) ** 2 <= 1.0:
        if abs(a) <= NERVIO[0] and abs(b) <= NERVIO[1]:
            return 8
        return 10 if b < CLARO_HOJA else (8 if b > OSCURO_HOJA else 9)
    rabito = min(_dist_segmento(u, v, *p, *q) for p, q in zip(RABITO, RABITO[1:]))
    if rabito <= GRUESO_RABITO / 2:
        return 7
    muesca = math.hypot(u - MUESCA[0], v - MUESCA[1])
    centros = [math.hypot(u - cx, v - cy) - r for cx, cy, r in MANZANA]
    if min(centros) <= 0 and muesca > MUESCA[2]:
        d = math.hypot(u - LUZ[0], v - LUZ[1])
        color = 2
        for radio, anillo in ANILLOS:
            if d <= radio and (anillo != ANILLOS[0][1] or u + v <= SOMBRA):
                color = anillo
        return color
    g = CONTORNO_ICONO
    if ((a / (ha + g)) ** 2 + (b / (hb + g)) ** 2 <= 1.0
            or rabito <= GRUESO_RABITO / 2 + g
            or (min(centros) <= g and muesca > MUESCA[2] - g)):
        return 1
    return 0


def icono_ventana_rgba(n):
    """El icono vectorial en n x n píxeles, suavizado con 4 x 4 muestras."""
    escala = n / 32.0
    m = Lienzo.MUESTRAS
    pixeles = []
    for y in range(n):
        fila = []
        for x in range(n):
            suma = [0, 0, 0]
            cuenta = 0
            for sy in m:
                for sx in m:
                    i = _color_icono((x + sx) / escala, (y + sy) / escala)
                    if i:
                        cuenta += 1
                        for k in range(3):
                            suma[k] += PALETA_ICONO[i][k]
            if cuenta:
                fila.append(tuple(int(round(c / cuenta)) for c in suma)
                            + (int(round(255 * cuenta / 16.0)),))
            else:
                fila.append((0, 0, 0, 0))
        pixeles.append(fila)
    return pixeles


def icono_ventana_svg():
    def color(i):
        return "#%02x%02x%02x" % PALETA_ICONO[i]

    def circulos(extra, relleno):
        return "".join('<circle cx="%g" cy="%g" r="%g" fill="%s"/>' % (cx, cy, r + extra, relleno)
                       for cx, cy, r in MANZANA)

    def mascara(nombre, extra):
        return ('<mask id="%s" maskUnits="userSpaceOnUse" x="0" y="0" width="32" height="32">'
                '%s<circle cx="%g" cy="%g" r="%g" fill="#000"/></mask>'
                % (nombre, circulos(extra, "#fff"), MUESCA[0], MUESCA[1], MUESCA[2] - extra))

    hx, hy, ha, hb, giro = HOJA
    g = CONTORNO_ICONO
    hoja = 'transform="translate(%g %g) rotate(%g)"' % (hx, hy, giro)
    puntos = " ".join("%g,%g" % p for p in RABITO)
    corte = SOMBRA - 32
    anillos = []
    for radio, anillo in ANILLOS:
        recorte = ' clip-path="url(#luz)"' if anillo == ANILLOS[0][1] else ""
        anillos.append('<circle cx="%g" cy="%g" r="%g" fill="%s"%s/>'
                       % (LUZ[0], LUZ[1], radio, color(anillo), recorte))
    lineas = [
        '<?xml version="1.0" encoding="UTF-8"?>',
        '<svg xmlns="http://www.w3.org/2000/svg" width="32" height="32" viewBox="0 0 32 32">',
        "<defs>",
        mascara("manzana", 0),
        mascara("contorno", g),
        '<clipPath id="luz"><path d="M0,0H32V%gL%g,32H0Z"/></clipPath>' % (corte, corte),
        '<clipPath id="hoja"><ellipse rx="%g" ry="%g"/></clipPath>' % (ha, hb),
        "</defs>",
        '<rect width="32" height="32" fill="%s" mask="url(#contorno)"/>' % color(1),
        '<polyline points="%s" fill="none" stroke="%s" stroke-width="%g" '
        'stroke-linecap="round" stroke-linejoin="round"/>'
        % (puntos, color(1), GRUESO_RABITO + 2 * g),
        '<ellipse %s rx="%g" ry="%g" fill="%s"/>' % (hoja, ha + g, hb + g, color(1)),
        '<g mask="url(#manzana)">',
        '<rect width="32" height="32" fill="%s"/>' % color(2),
        *anillos,
        "</g>",
        '<polyline points="%s" fill="none" stroke="%s" stroke-width="%g" '
        'stroke-linecap="round" stroke-linejoin="round"/>' % (puntos, color(7), GRUESO_RABITO),
        '<g %s clip-path="url(#hoja)">' % hoja,
        '<rect x="%g" y="%g" width="%g" height="%g" fill="%s"/>'
        % (-ha, -hb, 2 * ha, 2 * hb, color(9)),
        '<rect x="%g" y="%g" width="%g" height="%g" fill="%s"/>'
        % (-ha, -hb, 2 * ha, CLARO_HOJA + hb, color(10)),
        '<rect x="%g" y="%g" width="%g" height="%g" fill="%s"/>'
        % (-ha, OSCURO_HOJA, 2 * ha, hb - OSCURO_HOJA, color(8)),
        '<rect x="%g" y="%g" width="%g" height="%g" fill="%s"/>'
        % (-NERVIO[0], -NERVIO[1], 2 * NERVIO[0], 2 * NERVIO[1], color(8)),
        "</g>",
        "</svg>",
    ]
    return ("\n".join(lineas) + "\n").encode("ascii")


def doble(pixeles):
    """Cada píxel en 2 x 2: un dibujo de píxeles sigue nítido al doble."""
    return [[p for p in fila for _ in range(2)] for fila in pixeles for _ in range(2)]


# Tamaños del tema hicolor; el de 32 es el propio icono.png.
TAMANOS_ICONO = (16, 48, 64, 128, 256)

# ------------------------------------------------------------ principal


def main():
    raiz = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    destino = sys.argv[1] if len(sys.argv) > 1 else os.path.join(raiz, "assets")
    iconos = iconos_lista()
    assert len(iconos) == 20
    for nombre, pixeles in iconos:
        escribir(os.path.join(destino, "lista", nombre + ".png"), png_rgba(16, 16, pixeles))
        escribir(os.path.join(destino, "lista", nombre + "@2x.png"),
                 png_rgba(32, 32, doble(pixeles)))
    escribir(os.path.join(destino, "icono.png"),
             png_indexado(32, 32, icono_ventana(), PALETA_ICONO, {0}))
    for n in TAMANOS_ICONO:
        escribir(os.path.join(destino, "icono_%d.png" % n), png_rgba(n, n, icono_ventana_rgba(n)))
    escribir(os.path.join(destino, "icono.svg"), icono_ventana_svg())
    escribir(os.path.join(destino, "logo.png"), png_rgb(200, 200, logotipo()))
    escribir(os.path.join(destino, "logo@2x.png"), png_rgb(400, 400, logotipo(2)))


if __name__ == "__main__":
    main()
