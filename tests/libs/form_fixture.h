// Fixture of the form tests: a payroll database on a temporary folder with one small code-list
// table, two sessions standing for two PCs, and an application context with scripted messages
// that the forms reach through libs. `stred`: cstred C(5) unique, nazev C(30) Czech order,
// pocet N(8,2) (not negative), platnost D, aktivni L, zmena T, pozn M.
#pragma once

#include "libs/form_context.h"
#include "platform/db/session.h"
#include "common/app_context.h"
#include "tests/support/fixed_clock.h"
#include "tests/support/hooked_message_port.h"
#include "tests/support/scripted_message_port.h"
#include "tests/support/session_options.h"
#include "tests/support/temp_installation.h"

#include <QDir>
#include <QTest>
#include <functional>
#include <memory>

namespace fixture {

using namespace kiv::db;

inline TableDecl stred_table()
{
    TableDecl t("stred");
    t.text("cstred", 5)
        .text("nazev", 30)
        .number("pocet", 8, 2)
        .date("platnost")
        .logical("aktivni")
        .date_time("zmena")
        .memo("pozn")
        .tag("cstred", Order::machine, Unique::yes)
        .tag("nazev", Order::czech)
        .field_rule("pocet",
            [](const Value& v) {
                return v.number().units() < 0 ? QStringLiteral("Počet nesmí být záporný.")
                                              : QString();
            })
        .row_rule([](const Row& r) {
            return r.value(u"cstred").text() == u"ZZZ" ? QStringLiteral("Středisko ZZZ nelze.")
                                                       : QString();
        });
    return t;
}

// A message port whose next box may first run a step of another PC.
using HookedPort = kiv::testing::HookedMessagePort;

struct DataSet
{
    kiv::testing::TempInstallation installation;
    Catalog catalog;
    HookedPort port;
    kiv::testing::FixedClock clock;
    std::unique_ptr<kiv::common::AppContext> context;

    DataSet()
    {
        ContainerDecl kiv("kiv", 1);
        kiv.add(stred_table());
        catalog.add(std::move(kiv));
        context = std::make_unique<kiv::common::AppContext>(port, clock);
        context->program_folder = installation.program_folder();
        context->session = std::make_unique<Session>(make_session("PC1"));
        kiv::libs::set_app_context(context.get());
    }
    ~DataSet() { kiv::libs::set_app_context(nullptr); }
    DataSet(const DataSet&) = delete;
    DataSet& operator=(const DataSet&) = delete;

    QString file() const { return installation.path(QStringLiteral("data/kiv.db")); }

    Session make_session(const QString& computer)
    {
        QDir().mkpath(installation.path(QStringLiteral("data")));
        const auto o = kiv::testing::session_options(catalog, computer);
        return Session(Location::data_set(file(), {}), o);
    }
    // The set of open tables of this PC (the forms' own).
    Session& pc1() { return *context->session; }
    // A second PC.
    Session pc2() { return make_session("PC2"); }

    // Stores rows (cstred, nazev) through a session of its own.
    void add_rows(const QList<std::pair<QString, QString>>& rows)
    {
        Session s = make_session("SETUP");
        Cursor c = s.open("stred");
        for (const auto& [code, name] : rows) {
            c.append();
            c.replace(u"cstred", code);
            c.replace(u"nazev", name);
            if (!c.store().ok())
                qFatal("fixture row not stored");
        }
        s.close();
    }

    // What a session not otherwise involved reads from the disk now.
    Value on_disk(const QString& cstred, const QString& field)
    {
        Session s = make_session("CHECK");
        Cursor c = s.open("stred");
        c.set_order("cstred");
        Value v = c.seek(Value(cstred)) ? c.value(field) : Value();
        s.close();
        return v;
    }
    std::int64_t disk_count()
    {
        Session s = make_session("CHECK");
        const std::int64_t n = s.open("stred").count();
        s.close();
        return n;
    }
};

// Checks that every queued answer was used and no message came unexpected.
inline void expect_all_answered(const kiv::testing::ScriptedMessagePort& port)
{
    QCOMPARE(port.unexpected(), QStringList());
    QCOMPARE(port.unused_answers(), 0);
}

} // namespace fixture
