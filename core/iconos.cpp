#include "core/iconos.h"

#include <QApplication>
#include <QIconEngine>
#include <QImage>
#include <QPainter>
#include <QPixmapCache>
#include <QResource>
#include <QStyle>
#include <QStyleOption>
#include <QSvgRenderer>

#include <memory>

namespace comedal {

namespace {

// As Qt's SVG icon engine draws: the whole picture over a transparent image.
QImage dibujar(QSvgRenderer& lector, QSize tamano)
{
    QImage imagen(tamano, QImage::Format_ARGB32_Premultiplied);
    imagen.fill(Qt::transparent);
    QPainter pintor(&imagen);
    lector.render(&pintor);
    pintor.end();
    return imagen;
}

// Qt's SVG icon engine is a plugin that reads every file when the icon is
// made; this one reads it when a picture is first wanted, which the first
// screen mostly never does, and draws it the same way.
class MotorSvg : public QIconEngine {
public:
    explicit MotorSvg(QString ruta) : ruta_(std::move(ruta)) {}

    QPixmap pixmap(const QSize& tamano, QIcon::Mode modo, QIcon::State) override
    {
        const QString clave = QStringLiteral("comedal:%1:%2x%3:%4")
                                  .arg(ruta_)
                                  .arg(tamano.width())
                                  .arg(tamano.height())
                                  .arg(static_cast<int>(modo));
        QPixmap dibujo;
        if (QPixmapCache::find(clave, &dibujo))
            return dibujo;
        const QSize real = actualSize(tamano, modo, QIcon::Off);
        if (real.isEmpty())
            return {};
        dibujo = QPixmap::fromImage(dibujar(lector(), real));
        if (modo != QIcon::Normal && qobject_cast<QApplication*>(QCoreApplication::instance())) {
            QStyleOption opcion;
            opcion.palette = QApplication::palette();
            const QPixmap hecho = QApplication::style()->generatedIconPixmap(modo, dibujo, &opcion);
            if (!hecho.isNull())
                dibujo = hecho;
        }
        QPixmapCache::insert(clave, dibujo);
        return dibujo;
    }

    void paint(QPainter* pintor, const QRect& marco, QIcon::Mode modo,
               QIcon::State estado) override
    {
        QSize tamano = marco.size();
        if (pintor->device())
            tamano *= pintor->device()->devicePixelRatio();
        pintor->drawPixmap(marco, pixmap(tamano, modo, estado));
    }

    // The picture's own proportions inside the size asked for.
    QSize actualSize(const QSize& tamano, QIcon::Mode, QIcon::State) override
    {
        if (!lector().isValid())
            return {};
        QSize real = lector().defaultSize();
        if (!real.isNull())
            real.scale(tamano, Qt::KeepAspectRatio);
        return real;
    }

    QIconEngine* clone() const override { return new MotorSvg(*this); }
    QString key() const override { return QStringLiteral("comedal_svg"); }

private:
    QSvgRenderer& lector()
    {
        if (!lector_)
            lector_ = std::make_shared<QSvgRenderer>(ruta_);
        return *lector_;
    }

    QString ruta_;
    // Read once, on first use, and shared by the copies of the icon.
    std::shared_ptr<QSvgRenderer> lector_;
};

} // namespace

QIcon icono_svg(const QString& ruta)
{
    return QIcon(new MotorSvg(ruta));
}

QImage dibujo_guardado(const QString& ruta, QSize tamano)
{
    const QResource recurso(ruta);
    const qint64 bytes = qint64{tamano.width()} * tamano.height() * 4;
    if (!recurso.isValid() || recurso.compressionAlgorithm() != QResource::NoCompression
        || recurso.size() != bytes)
        return {};
    // The resource's bytes live as long as the program; pixels are read as
    // 32-bit words, so unaligned ones are copied first.
    const QImage guardado(recurso.data(), tamano.width(), tamano.height(),
                          QImage::Format_ARGB32_Premultiplied);
    const bool alineado = reinterpret_cast<quintptr>(recurso.data()) % alignof(quint32) == 0;
    return alineado ? guardado : guardado.copy();
}

QImage dibujar_svg(const QString& ruta, QSize tamano, qreal densidad)
{
    QSvgRenderer lector(ruta);
    QImage imagen = dibujar(lector, tamano * densidad);
    imagen.setDevicePixelRatio(densidad);
    return imagen;
}

} // namespace comedal
