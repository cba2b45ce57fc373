// The child process of the kill test: runs the real closing over the data set under the folder
// given and, when the run reaches the point given, says so on its standard output and waits to
// be killed. Every question is answered Yes and every message OK.
#include "closing/core/closing_run.h"
#include "tests/closing/core/closing_fixture.h"
#include "tests/support/answering_port.h"

#include <QCoreApplication>
#include <QThread>
#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 3)
        return 2;
    const QString root = QString::fromLocal8Bit(argv[1]);
    const QString stop_at = QString::fromLocal8Bit(argv[2]);
    closing_fixture::DataSet d(root);
    kiv::db::Session s = d.session(QStringLiteral("CHILD"), 5000);
    kiv::testing::AnsweringPort port;
    kiv::closing::ClosingRequest r;
    r.kind = kiv::closing::ClosingKind::real;
    r.gloprkiv = true;
    r.hook = [&](const QString& point) {
        if (point != stop_at)
            return;
        std::printf("AT %s\n", qPrintable(point));
        std::fflush(stdout);
        for (;;)
            QThread::sleep(1);
    };
    const kiv::closing::ClosingOutcome out = kiv::closing::vypocet(s, port, r);
    std::printf("DONE %d\n", out.closed ? 1 : 0);
    std::fflush(stdout);
    return out.closed ? 0 : 1;
}
