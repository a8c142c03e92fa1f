#include "core/dialogos.h"

#include <QApplication>
#include <QAbstractButton>
#include <QMessageBox>

namespace comedal {

namespace {

struct EstadoPrueba {
    bool activo = false;
    QList<bool> respuestas;
    QList<dialogos_prueba::Caja> cajas;
    std::function<void()> mientras_abierta;
};

EstadoPrueba& prueba()
{
    static EstadoPrueba estado;
    return estado;
}

bool registrar(dialogos_prueba::Caja::Tipo tipo, const QString& titulo, const QString& texto)
{
    EstadoPrueba& estado = prueba();
    estado.cajas.append({tipo, titulo, texto});
    if (estado.mientras_abierta)
        estado.mientras_abierta();
    if (tipo != dialogos_prueba::Caja::Tipo::pregunta || estado.respuestas.isEmpty())
        return false;
    return estado.respuestas.takeFirst();
}

} // namespace

void mostrar_mensaje(const QString& texto)
{
    if (prueba().activo) {
        registrar(dialogos_prueba::Caja::Tipo::mensaje, titulo_aplicacion, texto);
        return;
    }
    QMessageBox::information(QApplication::activeWindow(), titulo_aplicacion, texto);
}

void mostrar_error(const QString& texto)
{
    if (prueba().activo) {
        registrar(dialogos_prueba::Caja::Tipo::error, titulo_aplicacion, texto);
        return;
    }
    QMessageBox::critical(QApplication::activeWindow(), titulo_aplicacion, texto);
}

bool preguntar(const QString& titulo, const QString& texto)
{
    if (prueba().activo)
        return registrar(dialogos_prueba::Caja::Tipo::pregunta, titulo, texto);
    QMessageBox caja(QMessageBox::NoIcon, titulo, texto, QMessageBox::Yes | QMessageBox::No,
                     QApplication::activeWindow());
    caja.button(QMessageBox::Yes)->setText(QStringLiteral("Sí"));
    caja.button(QMessageBox::No)->setText(QStringLiteral("No"));
    return caja.exec() == QMessageBox::Yes;
}

namespace dialogos_prueba {

void activar()
{
    prueba().activo = true;
}

void responder(bool si)
{
    prueba().respuestas.append(si);
}

QList<Caja> cajas()
{
    return prueba().cajas;
}

void limpiar()
{
    prueba().cajas.clear();
    prueba().respuestas.clear();
    prueba().mientras_abierta = nullptr;
}

void mientras_abierta(std::function<void()> accion)
{
    prueba().mientras_abierta = std::move(accion);
}

} // namespace dialogos_prueba

} // namespace comedal
