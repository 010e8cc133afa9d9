#include "platform/qt/DesktopProcesses.h"

#include <QProcess>
#include <QString>
#include <QStringList>

namespace vorka::qtplatform {

bool DesktopProcesses::openDocument(const std::string& path) {
    QProcess process;
    process.setProgram(QString::fromStdString(opener_));
    process.setArguments(QStringList{QString::fromStdString(path)});
    process.setProcessEnvironment(ChildEnvironment(user_));
    // startDetached double-forks, so the viewer is never left behind as a zombie of ours.
    return process.startDetached();
}

}  // namespace vorka::qtplatform
