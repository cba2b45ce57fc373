// The other PC of the two-process tests: opens the fixture's data set in the given folder and
// does one thing.
//   tst_db_peer DIR lock RECNO          locks the row of kmen, prints "ready", waits for stdin
//   tst_db_peer DIR update RECNO FIELD TEXT   stores a text into the row, prints the outcome
//   tst_db_peer DIR update_later RECNO FIELD TEXT   the same once a line came on stdin
//   tst_db_peer DIR hold                 stays connected, prints "ready", waits for stdin
#include "db_fixture.h"

#include <QCoreApplication>
#include <cstdio>
#include <iostream>
#include <string>

using namespace kiv::db;

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 3)
        return 2;
    const Catalog catalog = fixture::make_catalog();
    Session s(fixture::location_in(args[1]), fixture::quick_options(&catalog, "peer"));
    const QString command = args[2];
    auto wait_for_stdin = [] {
        std::puts("ready");
        std::fflush(stdout);
        std::string line;
        std::getline(std::cin, line);
    };
    if (command == "lock" && args.size() >= 4) {
        Cursor c = s.open("kmen");
        if (!c.go_to(args[3].toLongLong()) || !c.lock())
            return 3;
        wait_for_stdin();
        return 0;
    }
    if ((command == "update" || command == "update_later") && args.size() >= 6) {
        Cursor c = s.open("kmen");
        if (command == "update_later")
            wait_for_stdin();
        if (!c.go_to(args[3].toLongLong()))
            return 3;
        c.replace(args[4], args[5]);
        const StoreResult r = c.store();
        std::printf("%d\n", r.error_number());
        return r.ok() ? 0 : 4;
    }
    if (command == "hold") {
        wait_for_stdin();
        return 0;
    }
    return 2;
}
