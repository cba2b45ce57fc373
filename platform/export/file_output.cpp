/*
 * Puts finished bytes under a target name in one step and words the failures. save_atomically
 * replaces the target through QSaveFile. save_through_temporary runs a writer on a scratch file
 * beside the target, then hands the bytes it reads back to save_atomically.
 */
#include "platform/export/file_output.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryFile>
#include <clocale>

namespace kiv::exportkit {

QString write_failure_text(const QString& path, const QString& detail)
{
    const QFileInfo info(path);
    // A missing folder is reported by itself, without `detail`, since it already explains the
    // failure.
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
        // Read before cancelWriting(), so that the text belongs to the failed write.
        const QString detail = file.errorString();
        file.cancelWriting();
        return write_failure_text(path, detail);
    }
    // Until commit() succeeds, an existing file at `path` keeps its content.
    if (!file.commit())
        return write_failure_text(path, file.errorString());
    return {};
}

CNumericLocale::CNumericLocale()
{
    const char* current = std::setlocale(LC_NUMERIC, nullptr);
    // Copied into a string because the next setlocale call may overwrite the storage behind the
    // pointer.
    saved_ = current ? current : "C";
    // The locale belongs to the whole process, so other threads that format numbers meanwhile are
    // affected too.
    std::setlocale(LC_NUMERIC, "C");
}

CNumericLocale::~CNumericLocale()
{
    std::setlocale(LC_NUMERIC, saved_.c_str());
}

QString save_through_temporary(
    const QString& path, const std::function<QString(const QString& temp_path)>& write)
{
    const QFileInfo target(path);
    if (!target.absoluteDir().exists())
        return write_failure_text(path, {});
    QString temp_path;
    {
        // A plain ASCII name: the library may not take others.
        QTemporaryFile temp(target.absoluteDir().filePath(QStringLiteral("kiv_out_XXXXXX.tmp")));
        // The file has to outlive this block, which closes it so that `write` can open it by name.
        // TempRemover takes over the deletion.
        temp.setAutoRemove(false);
        if (!temp.open())
            return write_failure_text(path, temp.errorString());
        temp_path = temp.fileName();
    }
    // Its destructor deletes the scratch file on every return below, and also when an exception
    // leaves `write`.
    struct TempRemover
    {
        QString path;
        ~TempRemover() { QFile::remove(path); }
    } remover { temp_path };

    QString failure;
    {
        CNumericLocale c_numbers;
        failure = write(temp_path);
    }
    if (!failure.isEmpty())
        return write_failure_text(path, failure);
    QFile written(temp_path);
    if (!written.open(QIODevice::ReadOnly))
        return write_failure_text(path, written.errorString());
    const QByteArray bytes = written.readAll();
    written.close();
    return save_atomically(path, bytes);
}

} // namespace kiv::exportkit
