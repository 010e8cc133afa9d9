/*
 * Recreates the application's style by name, then scales its pixel metrics at each query.
 */
#include "platform/qt/ScaledStyle.h"

#include <QApplication>
#include <QStyleFactory>

namespace vorka::qtplatform {

ScaledStyle::ScaledStyle(int scale)
    : QProxyStyle(QStyleFactory::create(QApplication::style()->name())), scale_(scale) {}

int ScaledStyle::pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const {
    // A base metric of 13 at scale 2 gives 26.
    return QProxyStyle::pixelMetric(metric, option, widget) * scale_;
}

}  // namespace vorka::qtplatform
