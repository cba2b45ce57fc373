// The child process of the concurrency rounds: one PC. Opens its session on the data set
// `<root>/data/kiv.db` (waiting for another PC's hold on the data up to the milliseconds given,
// 5000 unless told), says "READY", waits for a line on its standard input and then does the
// action given (see concurrency_actions.h), answering "OK" or "REFUSED <what it was told>".
#include "tests/closing/core/concurrency_actions.h"
#include "tests/support/session_options.h"

#include <QCoreApplication>
#include <cstdio>
#include <cstdlib>
#include <sqlite3.h>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 4)
        return 2;
    const QString root = QString::fromLocal8Bit(argv[1]);
    const QString action = QString::fromLocal8Bit(argv[2]);
    const kiv::db::Catalog catalog = concurrency::catalog(QByteArray(argv[3]) == "year");
    kiv::db::Session s(kiv::db::Location::data_set(root + QStringLiteral("/data/kiv.db"), {}),
        kiv::testing::session_options(
            catalog, QStringLiteral("CHILD%1").arg(app.applicationPid()), 5000));
    // Only the action meets the other PC with the shorter wait: the opening (which registers
    // the session in the file) may wait for the other one's opening.
    if (argc > 4)
        sqlite3_busy_timeout(s.handle(), std::atoi(argv[4]));
    std::printf("READY\n");
    std::fflush(stdout);
    char line[16];
    if (!std::fgets(line, sizeof line, stdin))
        return 3;
    concurrency::Outcome out;
    try {
        out = concurrency::act(s, action);
    } catch (const std::exception& e) {
        out = { false, QStringLiteral("EXCEPTION ") + QString::fromUtf8(e.what()) };
    }
    const QString text
        = out.ok ? QStringLiteral("OK") : QStringLiteral("REFUSED ") + out.message.simplified();
    std::printf("%s\n", text.toUtf8().constData());
    std::fflush(stdout);
    return 0;
}
