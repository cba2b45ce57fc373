#include "platform/export/file_output.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

namespace kiv::exportkit {

QString write_failure_text(const QString& path, const QString& detail)
{
    const QFileInfo info(path);
    if (!info.absoluteDir().exists())
        return QStringLiteral("Soubor „%1“ nelze zapsat, složka „%2“ neexistuje.")
            .arg(path, info.absolutePath());
    QString text = QStringLiteral("Soubor „%1“ nelze zapsat. Zkontrolujte, že do složky lze "
                                  "zapisovat a že soubor nemá otevřený jiný program.")
                       .arg(path);
    if (!detail.isEmpty())
        text += QStringLiteral(" (%1)").arg(detail);
    return text;
}

QString save_atomically(const QString& path, const QByteArray& bytes)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return write_failure_text(path, file.errorString());
    if (file.write(bytes) != bytes.size()) {
        const QString detail = file.errorString();
        file.cancelWriting();
        return write_failure_text(path, detail);
    }
    if (!file.commit())
        return write_failure_text(path, file.errorString());
    return {};
}

} // namespace kiv::exportkit
