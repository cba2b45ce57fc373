// Fixture of the settings form tests: a payroll database on a temporary folder with the personnel
// tables and the fifteen settings rows (period 03/2024), an application context with scripted
// messages whose set of open tables is this PC's, and sessions of their own standing for another
// PC, for setting up rows and for reading what is on the disk.
#pragma once

#include <functional>

#include "libs/form_context.h"
#include "personnel/core/minfo_table.h"
#include "personnel/core/personnel_tables.h"
#include "personnel/core/settings_store.h"
#include "platform/db/session.h"
#include "common/app_context.h"
#include "tests/support/fixed_clock.h"
#include "tests/support/scripted_message_port.h"
#include "tests/support/session_options.h"
#include "tests/support/temp_installation.h"

#include <QDir>
#include <QMap>
#include <QTest>
#include <memory>

namespace settings_fixture {

using kiv::db::Cursor;
using kiv::db::Session;
using kiv::db::Value;

// (row key, column) -> value of every row and column of `minfo`.
using Snapshot = QMap<std::pair<QString, QString>, Value>;

struct DataSet
{
    kiv::testing::TempInstallation installation;
    kiv::db::Catalog catalog;
    kiv::testing::ScriptedMessagePort port;
    kiv::testing::FixedClock clock;
    std::unique_ptr<kiv::common::AppContext> context;

    // `more` adds the tables of a later subsystem that a form also reads.
    explicit DataSet(const QString& period = QStringLiteral("032024"),
        const std::function<void(kiv::db::ContainerDecl&)>& more = {})
    {
        kiv::db::ContainerDecl kiv(QStringLiteral("kiv"), 1);
        kiv::personnel::add_personnel_tables(kiv);
        if (more)
            more(kiv);
        catalog.add(kiv);
        context = std::make_unique<kiv::common::AppContext>(port, clock);
        context->program_folder = installation.program_folder();
        context->globals.gloprkiv = true;
        context->globals.gloprmajitel = QStringLiteral("Strojírny Vysočina s.r.o.");
        context->session = std::make_unique<Session>(session(QStringLiteral("PC1")));
        {
            Session s = session(QStringLiteral("SETUP"));
            const auto created
                = kiv::personnel::create_minfo_rows(s, kiv::personnel::Period::of(3, 2024));
            if (!created.ok)
                qFatal("settings rows not created");
            s.close();
        }
        if (period != u"032024")
            set(QStringLiteral("VO"), QStringLiteral("obsah1"), Value(period));
        kiv::libs::set_app_context(context.get());
    }
    ~DataSet() { kiv::libs::set_app_context(nullptr); }
    DataSet(const DataSet&) = delete;
    DataSet& operator=(const DataSet&) = delete;

    Session session(const QString& computer)
    {
        QDir().mkpath(installation.path(QStringLiteral("data")));
        const auto o = kiv::testing::session_options(catalog, computer);
        return Session(
            kiv::db::Location::data_set(installation.path(QStringLiteral("data/kiv.db")), {}), o);
    }

    // Moves `c` to the live row of a key; false when there is none.
    static bool find(Cursor& c, const QString& klic)
    {
        for (c.first(); !c.eof(); c.next())
            if (c.text(u"klic") == klic)
                return true;
        return false;
    }

    // Stores one value as another PC does, or fails the test.
    void set(const QString& klic, const QString& column, const Value& value,
        const QString& computer = QStringLiteral("PC2"))
    {
        Session s = session(computer);
        Cursor c = s.open(QStringLiteral("minfo"));
        if (!find(c, klic))
            qFatal("no settings row %s", qPrintable(klic));
        c.replace(column, value);
        if (!c.store().ok())
            qFatal("settings value not stored");
        s.close();
    }

    void delete_row(const QString& klic)
    {
        Session s = session(QStringLiteral("SETUP"));
        Cursor c = s.open(QStringLiteral("minfo"));
        if (!find(c, klic))
            qFatal("no settings row %s", qPrintable(klic));
        c.mark_deleted();
        if (!c.store().ok())
            qFatal("settings row not deleted");
        s.close();
    }

    Value disk(const QString& klic, const QString& column)
    {
        Session s = session(QStringLiteral("CHECK"));
        Cursor c = s.open(QStringLiteral("minfo"));
        const Value v = find(c, klic) ? c.value(column) : Value();
        s.close();
        return v;
    }

    Snapshot snapshot()
    {
        Snapshot out;
        Session s = session(QStringLiteral("CHECK"));
        Cursor c = s.open(QStringLiteral("minfo"));
        for (c.first(); !c.eof(); c.next())
            for (const kiv::db::Field& f : c.declaration().fields())
                out.insert({ c.text(u"klic"), f.name }, c.value(f.name));
        s.close();
        return out;
    }
};

// The cells in which two snapshots differ.
inline QList<std::pair<QString, QString>> differences(const Snapshot& a, const Snapshot& b)
{
    QList<std::pair<QString, QString>> out;
    for (auto it = b.begin(); it != b.end(); ++it)
        if (!a.contains(it.key()) || !(a.value(it.key()) == it.value()))
            out.append(it.key());
    for (auto it = a.begin(); it != a.end(); ++it)
        if (!b.contains(it.key()))
            out.append(it.key());
    return out;
}

// Every queued answer was used and no message came unexpected.
inline void expect_all_answered(const kiv::testing::ScriptedMessagePort& port)
{
    QCOMPARE(port.unexpected(), QStringList());
    QCOMPARE(port.unused_answers(), 0);
}

} // namespace settings_fixture
