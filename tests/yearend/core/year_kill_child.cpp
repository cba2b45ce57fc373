// The child process of the year closing's kill test: runs the year closing over the data set
// under the folder given, says on its standard output when it reaches the point given and waits
// there to be killed. Every question is answered Yes, the holiday days are 25.
#include "tests/support/answering_port.h"
#include "tests/yearend/core/year_fixture.h"
#include "yearend/core/year_closing.h"

#include <QCoreApplication>
#include <QThread>
#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 3)
        return 2;
    const QString stop_at = QString::fromLocal8Bit(argv[2]);
    closing_fixture::DataSet d(QString::fromLocal8Bit(argv[1]));
    d.catalog = year_fixture::year_catalog();
    kiv::db::Session s = d.session(QStringLiteral("CHILD"), 5000);
    kiv::testing::AnsweringPort port { QStringLiteral("25") };
    kiv::yearend::YearClosingRequest r;
    r.gloprkiv = true;
    r.hook = [&](const QString& point) {
        if (point != stop_at)
            return;
        std::printf("AT %s\n", qPrintable(point));
        std::fflush(stdout);
        for (;;)
            QThread::sleep(1);
    };
    const auto out = kiv::yearend::ruzaverka(s, port, r);
    std::printf("DONE %d\n", out.closed ? 1 : 0);
    std::fflush(stdout);
    return out.closed ? 0 : 1;
}
