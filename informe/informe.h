// The report on paper or as PDF: A4 pages with the user's name and today's
// date on each, the charts drawn by the routines of the window's boxes.
#pragma once

#include "informe/informe_datos.h"

#include <QByteArray>

class QPagedPaintDevice;

namespace comedal {

// Paints on a device whose page layout is set (the preview's printer, a PDF
// writer); the painter works in points.
void pintar_informe(QPagedPaintDevice& dispositivo, const Modelo& modelo,
                    const std::vector<FilaDieta>& filas, const EntradaInforme& entrada);

// The report as the bytes of a PDF file, A4.
QByteArray informe_pdf(const Modelo& modelo, const std::vector<FilaDieta>& filas,
                       const EntradaInforme& entrada);

} // namespace comedal
