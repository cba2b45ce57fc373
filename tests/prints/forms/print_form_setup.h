// What the print form tests share: picking a list entry as the user does, and a temporary
// installation whose report output reads the program's layouts, with the program's set of open
// tables on a fixture company's data set.
#pragma once

#include "libs/controls.h"
#include "tests/libs/report_output/report_output_fixture.h"
#include "tests/support/fixture_company.h"

#include <QTest>

namespace print_forms {

using namespace kiv;

inline void pick(libs::cbo* box, const QString& text)
{
    const int i = box->findText(text);
    QVERIFY2(i >= 0, qPrintable(text));
    box->setCurrentIndex(i);
    emit box->activated(i);
}

// Picks the first entry whose text begins with `starts`.
inline void pick_starting(libs::cbo* box, const QString& starts)
{
    int i = -1;
    for (int k = 0; k < box->count() && i < 0; ++k)
        if (box->itemText(k).startsWith(starts))
            i = k;
    QVERIFY2(i >= 0, qPrintable(starts));
    box->setCurrentIndex(i);
    emit box->activated(i);
}

struct Setup
{
    fixture::Installation fx;

    explicit Setup(testing::FixtureCompany& company)
    {
        report_output::OutputServices services = report_output::output_services();
        services.reports_folder = QStringLiteral(KIV_REPORTS_DIR);
        report_output::set_output_services(std::move(services));
        fx.context->globals.gloprmajitel = company.company_name();
        fx.context->session = std::make_unique<db::Session>(company.session());
    }
    ~Setup() { fx.context->session.reset(); }
    Setup(const Setup&) = delete;
    Setup& operator=(const Setup&) = delete;

    db::Session& session() { return *fx.context->session; }
};

} // namespace print_forms
