// The child process of the posting kill tests: builds the accounting document over the data
// file given (or, with a third argument, the division's "update" or "voucher") and, when the
// run reaches the step given, says so on its standard output and waits to be killed. It runs
// as the test's own computer, so that its lock dies with it.
#include "calculation/core/tables.h"
#include "inputs/core/tables.h"
#include "payments/core/infokiv.h"
#include "payments/core/posting_build.h"
#include "payments/core/wage_division.h"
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
    const auto hook = [&](const QString& step) {
        if (step != stop_at)
            return;
        std::printf("AT %s\n", step.toUtf8().constData());
        std::fflush(stdout);
        for (;;)
            QThread::sleep(1);
    };
    const QString run = argc > 3 ? QString::fromLatin1(argv[3]) : QString();
    bool done = false;
    if (run == u"update")
        done = kiv::payments::update_division(s, {}, true, hook).done;
    else if (run == u"voucher")
        done = kiv::payments::build_division_voucher(
            s, QStringLiteral("06"), QStringLiteral("M"), true, hook)
                   .built;
    else
        done = kiv::payments::build_document(
            s, QStringLiteral("06"), kiv::personnel::Period::of(5, 2007), true, {}, hook)
                   .built;
    std::printf("DONE %d\n", done ? 1 : 0);
    std::fflush(stdout);
    return done ? 0 : 1;
}
