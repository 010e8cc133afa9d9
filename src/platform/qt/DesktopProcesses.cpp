#include "platform/qt/DesktopProcesses.h"

#include <QProcess>
#include <QString>
#include <QStringList>

namespace vorka::qtplatform {

bool DesktopProcesses::openDocument(const std::string& path) {
    // startDetached double-forks, so the viewer is never left behind as a zombie of ours.
    return QProcess::startDetached(QString::fromStdString(opener_), QStringList{QString::fromStdString(path)});
}

}  // namespace vorka::qtplatform
