// A record screen (the older form's or the 2007 one's) over the fixture company with two
// closed months of 2007 and its print layouts in the installation's reports folder.
#pragma once

#include "tests/libs/report_output/report_output_fixture.h"
#include "tests/social/social_tables.h"
#include "tests/support/fixture_company.h"

#include <QDir>
#include <QFile>
#include <QStringList>
#include <memory>

namespace kiv::social::test {

// What the clerk types into a box and the box taking it as he leaves it.
inline void type(libs::txt* box, const QString& text)
{
    box->setText(text);
    emit box->editingFinished();
}

template <class Form> struct RecordScreenFixture
{
    testing::FixtureCompany company { &declare };
    fixture::Installation fx;
    std::unique_ptr<Form> form;

    RecordScreenFixture(bool right, const QStringList& layouts)
    {
        company.archive_months({ QStringLiteral("012007"), QStringLiteral("022007") });
        fx.context->globals.gloprkiv = right;
        fx.context->session = std::make_unique<db::Session>(company.session());
        for (const QString& layout : layouts)
            QFile::copy(QDir(QStringLiteral(KIV_REPORTS_DIR)).filePath(layout),
                QDir(fx.reports()).filePath(layout));
        form = std::make_unique<Form>(*fx.context);
    }
    ~RecordScreenFixture()
    {
        form.reset();
        fx.context->session.reset();
    }
    db::Session& session() { return *fx.context->session; }
    db::Value field(int cprac, const QString& name)
    {
        return session().scalar(
            QStringLiteral("select %1 from reldp where cprac = ?").arg(name), { num(cprac) });
    }
    std::int64_t records()
    {
        return session().scalar(QStringLiteral("select count(*) from reldp")).integer();
    }
    QString last_box() const
    {
        return fx.box_texts().isEmpty() ? QString() : fx.box_texts().last();
    }
};

} // namespace kiv::social::test
