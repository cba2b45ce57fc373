/*
 * Prepares the process for the desktop in steps around the creation of the application object. The
 * runtime folder comes first, since Qt reads the environment variable; identity and translations
 * need the application object.
 */
#include "prog/desktop_setup.h"

#include <QApplication>
#include <QFile>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>
#define KIV_XDG_RUNTIME 1
#endif

namespace kiv::prog {

QString ensure_runtime_folder(const QString& base)
{
#ifdef KIV_XDG_RUNTIME
    // A value already set by the session wins; a variable that is set but empty counts as not set.
    if (!qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR"))
        return {};
    // For user id 1000 and base "/tmp" this gives "/tmp/kiv-runtime-1000".
    const QString folder
        = QDir(base).filePath(QStringLiteral("kiv-runtime-%1").arg(qulonglong(geteuid())));
    const QByteArray native = QFile::encodeName(folder);
    // An existing name is no failure, as an earlier start may have made the folder; the checks
    // below decide whether it is used.
    if (mkdir(native.constData(), 0700) != 0 && errno != EEXIST)
        return {};
    // lstat: a symbolic link planted under that name is not followed.
    struct stat st
    {
    };
    if (lstat(native.constData(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != geteuid())
        return {};
    // A folder found with mode 0755 is narrowed to 0700; if that fails, the variable stays unset.
    if ((st.st_mode & 0777) != 0700 && chmod(native.constData(), 0700) != 0)
        return {};
    qputenv("XDG_RUNTIME_DIR", native);
    return folder;
#else
    Q_UNUSED(base);
    return {};
#endif
}

QIcon application_icon()
{
    QIcon icon;
    for (int size : { 16, 32, 48, 64, 128, 256 })
        icon.addFile(QStringLiteral(":/kiv/icons/kiv_%1.png").arg(size), QSize(size, size));
    return icon;
}

void set_application_identity(QApplication& app)
{
    QCoreApplication::setOrganizationName(QStringLiteral("KIV"));
    QCoreApplication::setApplicationName(QStringLiteral("KIV"));
    QGuiApplication::setApplicationDisplayName(QStringLiteral("KIV"));
    // The installed desktop entry is kiv.desktop; the desktop matches windows to it by this.
    QGuiApplication::setDesktopFileName(QStringLiteral("kiv"));
    app.setWindowIcon(application_icon());
}

bool load_czech_translations(QCoreApplication& app)
{
    // Set before the search, so Czech dates and numbers apply even when no translation file is
    // found.
    QLocale::setDefault(QLocale(QLocale::Czech, QLocale::CzechRepublic));
    auto* translator = new QTranslator(&app);
    for (const QString& folder : { QLibraryInfo::path(QLibraryInfo::TranslationsPath),
             QDir(QCoreApplication::applicationDirPath())
                 .filePath(QStringLiteral("translations")) }) {
        // The first folder that holds the file wins. The application is the translator's parent,
        // so it stays alive after this function returns.
        if (translator->load(QStringLiteral("qtbase_cs"), folder))
            return QCoreApplication::installTranslator(translator);
    }
    delete translator;
    return false;
}

} // namespace kiv::prog
