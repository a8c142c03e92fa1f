// Every message box of the program goes through here, so tests can answer
// and record them without a real modal box.
#pragma once

#include <QList>
#include <QString>

#include <functional>

namespace comedal {

inline const QString titulo_aplicacion = QStringLiteral("Comedal");

// Information box with an OK button, captioned with the application title.
void mostrar_mensaje(const QString& texto);
// Error box for run-time failures (numbers, files), same caption.
void mostrar_error(const QString& texto);
// Yes/No box with its own caption; true for Yes. With `no_por_defecto`, Enter
// answers No: for a question whose Yes overwrites something.
bool preguntar(const QString& titulo, const QString& texto, bool no_por_defecto = false);

namespace dialogos_prueba {

struct Caja {
    enum class Tipo { mensaje, error, pregunta };
    Tipo tipo;
    QString titulo;
    QString texto;
    bool no_por_defecto = false;
};

// From now on no real box opens: boxes are recorded, questions answered
// from the queue (No when it is empty).
void activar();
// Real boxes again, as the program shows them.
void desactivar();
void responder(bool si);
QList<Caja> cajas();
void limpiar();
// Runs while a box is "open", as the event loop would run timer ticks.
void mientras_abierta(std::function<void()> accion);

} // namespace dialogos_prueba

} // namespace comedal
