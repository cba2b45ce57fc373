// The child process of the posting kill test: builds the accounting document over the data
// file given and, when the build reaches the step given, says so on its standard output and
// waits to be killed. It runs as the test's own computer, so that its lock dies with it.
#include "calculation/core/tables.h"
#include "inputs/core/tables.h"
#include "payments/core/infokiv.h"
#include "payments/core/posting_build.h"
#include "personnel/core/period.h"
#include "personnel/core/personnel_tables.h"
#include "tests/support/session_options.h"

#include <QCoreApplication>
#include <QThread>
#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 3)
        return 2;
    const QString file = QString::fromLocal8Bit(argv[1]);
    const QString stop_at = QString::fromUtf8(argv[2]);
    kiv::db::ContainerDecl kiv(QStringLiteral("kiv"), 1);
    kiv::personnel::add_personnel_tables(kiv);
    kiv::calculation::add_calculation_tables(kiv);
    kiv::inputs::add_input_tables(kiv);
    kiv::payments::add_payment_tables(kiv);
    kiv::db::Catalog catalog;
    catalog.add(kiv);
    kiv::db::Session s(kiv::db::Location::data_set(file, {}),
        kiv::testing::session_options(catalog, QStringLiteral("PC1"), 5000));
    const auto r = kiv::payments::build_document(s, QStringLiteral("06"),
        kiv::personnel::Period::of(5, 2007), true, {}, [&](const QString& step) {
            if (step != stop_at)
                return;
            std::printf("AT %s\n", step.toUtf8().constData());
            std::fflush(stdout);
            for (;;)
                QThread::sleep(1);
        });
    std::printf("DONE %d\n", r.built ? 1 : 0);
    std::fflush(stdout);
    return r.built ? 0 : 1;
}
