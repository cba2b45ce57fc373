// The desktop set-up of a start: a private runtime folder where none is set, the program's
// name and icon on its windows, and Qt's own texts and the locale in Czech.
#include "prog/desktop_setup.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#include <unistd.h>
#endif

using namespace kiv;

namespace {

// Runs `body` with XDG_RUNTIME_DIR unset, then puts the variable back as it was.
template <class F> void without_runtime_variable(F body)
{
    // qgetenv gives an empty array both for an unset variable and for an empty one, so the
    // separate flag decides between setting it again and unsetting it. A failing QVERIFY inside a
    // lambda body returns from that lambda only, so the variable is still put back.
    const QByteArray saved = qgetenv("XDG_RUNTIME_DIR");
    const bool had = qEnvironmentVariableIsSet("XDG_RUNTIME_DIR");
    qunsetenv("XDG_RUNTIME_DIR");
    body();
    if (had)
        qputenv("XDG_RUNTIME_DIR", saved);
    else
        qunsetenv("XDG_RUNTIME_DIR");
}

#ifdef Q_OS_UNIX
// Permission bits of the path itself: lstat does not follow a link, and the mask drops the file
// type, so a private folder gives 0700. The struct starts zeroed, so a failed call gives 0, which
// matches no expected mode.
unsigned mode_of(const QString& path)
{
    struct stat st
    {
    };
    lstat(QFile::encodeName(path).constData(), &st);
    return st.st_mode & 0777;
}

// Must give the same name as ensure_runtime_folder builds, for example kiv-runtime-1000 for
// effective user id 1000.
QString own_folder_name()
{
    return QStringLiteral("kiv-runtime-%1").arg(qulonglong(geteuid()));
}
#endif

} // namespace

// Qt Test runs the slots in the order declared here. The identity and the Czech locale are set on
// the one application object and are not undone, so a test added after them starts with both in
// place.
class TstDesktopSetup : public QObject
{
    Q_OBJECT

private slots:
    void runtime_folder_is_private_and_stable();
    void runtime_folder_of_someone_else_is_left_alone();
    void runtime_variable_already_set_is_kept();
    void windows_carry_the_program_icon_and_name();
    void qt_texts_and_locale_are_czech();
};

void TstDesktopSetup::runtime_folder_is_private_and_stable()
{
#ifndef Q_OS_UNIX
    QSKIP("runtime folders are an XDG matter");
#else
    QTemporaryDir base;
    without_runtime_variable([&] {
        const QString folder = prog::ensure_runtime_folder(base.path());
        QCOMPARE(folder, QDir(base.path()).filePath(own_folder_name()));
        // The call has two results that must agree: the returned path and the variable set for the
        // process.
        QCOMPARE(qgetenv("XDG_RUNTIME_DIR"), QFile::encodeName(folder));
        QVERIFY(QFileInfo(folder).isDir());
        QCOMPARE(mode_of(folder), 0700u);
        // Qt takes it without a word.
        QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
        // Qt checks the owner and mode of this folder and warns if they do not suit it. The
        // failOnWarning above turns such a warning into a failure and stays in force to the end of
        // this test function, the second call included.
        QCOMPARE(QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation), folder);
        // The next start finds the same folder, made private again if it was loosened.
        qunsetenv("XDG_RUNTIME_DIR");
        // The variable was unset first, since a call that finds it set returns an empty string and
        // touches no folder.
        QVERIFY(chmod(QFile::encodeName(folder).constData(), 0755) == 0);
        QCOMPARE(prog::ensure_runtime_folder(base.path()), folder);
        QCOMPARE(mode_of(folder), 0700u);
    });
#endif
}

void TstDesktopSetup::runtime_folder_of_someone_else_is_left_alone()
{
#ifndef Q_OS_UNIX
    QSKIP("runtime folders are an XDG matter");
#else
    QTemporaryDir base;
    const QString planted = QDir(base.path()).filePath(own_folder_name());
    without_runtime_variable([&] {
        // A link planted under the name is not followed.
        QTemporaryDir elsewhere;
        // The link leads to a folder of the same user, so ownership cannot be the reason for the
        // refusal; being a link is.
        QVERIFY(QFile::link(elsewhere.path(), planted));
        QCOMPARE(prog::ensure_runtime_folder(base.path()), QString());
        QVERIFY(!qEnvironmentVariableIsSet("XDG_RUNTIME_DIR"));
        // Removes the link and not its target, which frees the name for the folder made below.
        QVERIFY(QFile::remove(planted));
        // A folder of another user (only root can make one for the test).
        if (geteuid() == 0) {
            QVERIFY(QDir().mkdir(planted));
            // Run as root, the name ends in 0 while the folder now belongs to user 65534, so name
            // and owner disagree.
            QVERIFY(chown(QFile::encodeName(planted).constData(), 65534, 65534) == 0);
            QCOMPARE(prog::ensure_runtime_folder(base.path()), QString());
            QVERIFY(!qEnvironmentVariableIsSet("XDG_RUNTIME_DIR"));
        }
    });
#endif
}

void TstDesktopSetup::runtime_variable_already_set_is_kept()
{
#ifndef Q_OS_UNIX
    QSKIP("runtime folders are an XDG matter");
#else
    QTemporaryDir base;
    const QByteArray saved = qgetenv("XDG_RUNTIME_DIR");
    qputenv("XDG_RUNTIME_DIR", "/run/user/4242");
    // The empty result here means there was nothing to do; the checks below show that the value is
    // unchanged and that no folder was made.
    QCOMPARE(prog::ensure_runtime_folder(base.path()), QString());
    QCOMPARE(qgetenv("XDG_RUNTIME_DIR"), QByteArray("/run/user/4242"));
    QVERIFY(!QFileInfo::exists(QDir(base.path()).filePath(own_folder_name())));
    qputenv("XDG_RUNTIME_DIR", saved);
#endif
}

void TstDesktopSetup::windows_carry_the_program_icon_and_name()
{
    prog::set_application_identity(*qApp);
    QCOMPARE(QCoreApplication::applicationName(), QStringLiteral("KIV"));
    QCOMPARE(QCoreApplication::organizationName(), QStringLiteral("KIV"));
    QCOMPARE(QGuiApplication::desktopFileName(), QStringLiteral("kiv"));
    const QIcon icon = prog::application_icon();
    QCOMPARE(icon.availableSizes().size(), 6);
    QVERIFY(!icon.pixmap(32, 32).isNull());
    // Every window, a dialog too, shows it unless it sets its own.
    QDialog dialog;
    // Equal cache keys mean the dialog shows the very icon of the application, not merely a
    // similar one.
    QCOMPARE(dialog.windowIcon().cacheKey(), qApp->windowIcon().cacheKey());
    // Sizes are compared here, as a QIcon built separately has a cache key of its own.
    QCOMPARE(qApp->windowIcon().availableSizes(), icon.availableSizes());
}

void TstDesktopSetup::qt_texts_and_locale_are_czech()
{
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    if (!QFileInfo::exists(QDir(folder).filePath(QStringLiteral("qtbase_cs.qm"))))
        QSKIP("Qt's Czech translation is not installed (qt6-translations-l10n, which "
              "scripts/install-deps.sh installs)");
    QVERIFY(prog::load_czech_translations(*qApp));
    QDialogButtonBox buttons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    // Button texts can carry an ampersand that marks the shortcut letter, so it is removed before
    // comparing.
    QCOMPARE(
        buttons.button(QDialogButtonBox::Cancel)->text().remove(u'&'), QStringLiteral("Zrušit"));
    QLineEdit edit;
    // The caller owns this menu, hence the unique_ptr.
    std::unique_ptr<QMenu> menu(edit.createStandardContextMenu());
    QStringList texts;
    for (QAction* a : menu->actions())
        texts << a->text().remove(u'&');
    // A search within the joined texts, since an action's text can also hold its keyboard
    // shortcut.
    QVERIFY2(texts.join(u' ').contains(QStringLiteral("Kopírovat")), qPrintable(texts.join(u'|')));
    QCOMPARE(QLocale().decimalPoint(), QStringLiteral(","));
    // A default QLocale is used, so this checks the locale set for the whole program. The month
    // has to be in the genitive, "března" and not "březen".
    QCOMPARE(QLocale().toString(QDate(2024, 3, 5), QStringLiteral("d. MMMM yyyy")),
        QStringLiteral("5. března 2024"));
}

QTEST_MAIN(TstDesktopSetup)
#include "tst_desktop_setup.moc"
