// Fixture of the personnel form tests: a data set (payroll and code-list databases) on a
// temporary folder with the personnel tables, an application context with scripted messages
// and the rights of the logged-in user, and helpers that store rows and read the disk through
// sessions of their own (other PCs).
#pragma once

#include "libs/form_context.h"
#include "personnel/core/personnel_tables.h"
#include "platform/db/session.h"
#include "common/app_context.h"
#include "tests/support/fixed_clock.h"
#include "tests/support/scripted_message_port.h"
#include "tests/support/session_options.h"
#include "tests/support/temp_installation.h"

#include <QApplication>
#include <QDir>
#include <QTest>
#include <QWidget>

#include <memory>

namespace staff {

using namespace kiv::db;
using kiv::decimal::Decimal;

struct DataSet
{
    kiv::testing::TempInstallation installation;
    Catalog catalog;
    kiv::testing::ScriptedMessagePort port;
    kiv::testing::FixedClock clock;
    std::unique_ptr<kiv::common::AppContext> context;

    explicit DataSet(bool gloprkiv = true, bool gloprstrd = true,
        void (*more)(ContainerDecl&) = nullptr)
    {
        ContainerDecl kiv("kiv", 1);
        kiv::personnel::add_personnel_tables(kiv);
        if (more)
            more(kiv);
        catalog.add(std::move(kiv));
        ContainerDecl cis("cis", 1);
        kiv::personnel::add_personnel_code_lists(cis);
        catalog.add(std::move(cis));
        context = std::make_unique<kiv::common::AppContext>(port, clock);
        context->program_folder = installation.program_folder();
        context->globals.gloprkiv = gloprkiv;
        context->globals.gloprstrd = gloprstrd;
        context->session = std::make_unique<Session>(session("PC1"));
        kiv::libs::set_app_context(context.get());
    }
    ~DataSet() { kiv::libs::set_app_context(nullptr); }
    DataSet(const DataSet&) = delete;
    DataSet& operator=(const DataSet&) = delete;

    Session session(const QString& computer)
    {
        QDir().mkpath(installation.path(QStringLiteral("data")));
        const auto o = kiv::testing::session_options(catalog, computer);
        return Session(Location::data_set(installation.path(QStringLiteral("data/kiv.db")),
                           installation.path(QStringLiteral("data/cis.db"))),
            o);
    }

    // Appends and stores a row through a session of its own; gives its record number.
    std::int64_t add(const QString& table, const QList<std::pair<QString, Value>>& values)
    {
        Session s = session(QStringLiteral("SETUP"));
        Cursor c = s.open(table);
        c.append();
        for (const auto& [f, v] : values)
            c.replace(f, v);
        if (!c.store().ok())
            qFatal("fixture row not stored");
        const std::int64_t r = c.recno();
        s.close();
        return r;
    }
    std::int64_t add_employee(int cprac, const QString& jmeno, const QString& prijmeni,
        const QList<std::pair<QString, Value>>& more = {})
    {
        QList<std::pair<QString, Value>> values { { "cprac", Decimal(cprac) }, { "jmeno", jmeno },
            { "prijmeni", prijmeni } };
        values += more;
        return add(QStringLiteral("kmen"), values);
    }

    // The live rows of a table as another PC reads them now, in record order.
    QList<Row> rows(const QString& table, const QString& condition = {}, const Params& params = {})
    {
        Session s = session(QStringLiteral("CHECK"));
        Cursor c = s.open(table);
        if (!condition.isEmpty())
            c.set_filter(condition, params);
        QList<Row> out = c.rows();
        s.close();
        return out;
    }
    Value employee_value(int cprac, const char* field)
    {
        const QList<Row> r = rows("kmen", "cprac = ?", { Value(Decimal(cprac)) });
        return r.isEmpty() ? Value() : r.first().value(field);
    }
};

// Every queued answer was used and no message came unexpected.
inline void expect_all_answered(const kiv::testing::ScriptedMessagePort& port)
{
    QCOMPARE(port.unexpected(), QStringList());
    QCOMPARE(port.unused_answers(), 0);
}

// The texts of the boxes shown so far.
inline QStringList box_texts(const kiv::testing::ScriptedMessagePort& port)
{
    QStringList out;
    for (const auto& b : port.boxes())
        out << b.text;
    return out;
}

// Types into a box as the user does and leaves it with the Tab key.
inline void type_into(QWidget* box, const QString& text)
{
    box->setFocus(Qt::TabFocusReason);
    if (auto* line = qobject_cast<QLineEdit*>(box)) {
        line->selectAll();
        line->del();
        QTest::keyClicks(line, text);
    }
}

} // namespace staff
