// The child process of the restore tests, standing for another PC or for a restore that is
// killed. "hold <data folder>": opens a session on the data set, says "AT open" and waits.
// "restore <archive> <data folder> <step>": restores the archive into the folder and, when the
// restore reaches the step named, says so and waits to be killed; at its end it says "DONE"
// and the result.
#include "platform/db/session.h"
#include "prog/core/catalog.h"
#include "prog/core/data_backup.h"

#include <QCoreApplication>
#include <QDir>
#include <QThread>
#include <cstdio>

namespace {

[[noreturn]] void say_and_wait(const QString& what)
{
    std::printf("AT %s\n", qPrintable(what));
    std::fflush(stdout);
    for (;;)
        QThread::sleep(1);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    kiv::prog::declare_program_catalog(kiv::db::Catalog::program());
    const QStringList args = app.arguments().mid(1);
    if (args.size() == 2 && args[0] == u"hold") {
        kiv::db::SessionOptions o = kiv::db::default_session_options();
        o.user = QStringLiteral("CHILD");
        kiv::db::Session s(kiv::db::Location::data_set(args[1] + QStringLiteral("/kiv.db"), {}), o);
        s.open(QStringLiteral("kmen"));
        say_and_wait(QStringLiteral("open"));
    }
    if (args.size() == 4 && args[0] == u"restore") {
        kiv::prog::RestoreOptions options;
        const QString stop_at = args[3];
        options.step = [&](const QString& step) {
            if (step == stop_at)
                say_and_wait(step);
        };
        const QString why = kiv::prog::restore_data_folder(args[1], args[2], options);
        std::printf("DONE %s\n", why.isEmpty() ? "ok" : qPrintable(why));
        std::fflush(stdout);
        return why.isEmpty() ? 0 : 1;
    }
    return 2;
}
