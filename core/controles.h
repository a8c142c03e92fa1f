// Building blocks for laying out the window's controls at fixed positions.
#pragma once

#include "core/modelo.h"

#include <QColor>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace comedal {

class MemoAyuda;

extern const QColor color_fondo;
extern const QColor color_memo;
extern const QColor azul_marino;

void colocar(QWidget* control, const char* nombre, int x, int y, int ancho, int alto);
QLabel* crear_etiqueta(QWidget* padre, const char* nombre, int x, int y, const QString& texto,
                       bool negrita = false);
// Etched line, horizontal or vertical.
QFrame* crear_linea(QWidget* padre, const char* nombre, int x, int y, int largo, bool horizontal);
// Flat single-line edit.
QLineEdit* crear_edit(QWidget* padre, const char* nombre, int x, int y, int ancho, int alto);
QPushButton* crear_boton(QWidget* padre, const char* nombre, int x, int y, int ancho, int alto,
                         const QString& texto);
MemoAyuda* crear_memo(QWidget* padre, const char* nombre, int x, int y, int ancho, int alto,
                      const QStringList& lineas);
void colorear(QWidget* control, const QColor& fondo, const QColor& texto);
void color_texto(QLabel* etiqueta, const QColor& texto);
// Energy, fat, protein and carbohydrates, each as "<nombre><separador>
// <valor>/<recomendado><unidad>", black below its recommendation and red from
// it on.
void poner_nutrientes(const std::array<QLabel*, 4>& etiquetas, const QString& separador,
                      const std::array<std::int32_t, 4>& valores, const Modelo& modelo);

} // namespace comedal
