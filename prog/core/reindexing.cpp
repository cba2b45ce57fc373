/*
 * Rebuilds the indexes of two fixed lists of tables, gathering failures instead of stopping at the
 * first. reindex_data_sets goes through the data sets twice and hands each folder to
 * reindex_container, which opens a session on that one database and rebuilds its tables in turn. A
 * single ReindexReport is passed by reference through the calls, and a DbError ends as a line in
 * it, so the folders that follow still get their turn.
 */
#include "prog/core/reindexing.h"

#include "platform/db/error.h"
#include "platform/db/session.h"
#include "platform/db/table.h"

#include <QDir>

namespace kiv::prog {

namespace {

// A folder of `path` as typed: without surrounding blanks, with one trailing separator.
QString folder_of(const QString& typed)
{
    // Either separator counts as present: "C:\data" becomes "C:\data/", while "C:\data\" stays. An
    // empty entry stays empty, as an added separator would turn it into the root folder.
    QString folder = typed.trimmed();
    if (!folder.isEmpty() && !folder.endsWith(u'/') && !folder.endsWith(u'\\'))
        folder += u'/';
    return folder;
}

QString who_uses(const QList<db::SessionInfo>& others)
{
    QStringList who;
    // Gives "user (computer)", or the computer alone when no user is known. Several sessions of
    // one user on one computer shrink to one entry.
    for (const db::SessionInfo& i : others)
        who << (i.user.isEmpty() ? i.computer : i.user + QStringLiteral(" (") + i.computer + u')');
    who.removeDuplicates();
    return who.join(QStringLiteral(", "));
}

void reindex_container(const QString& folder, const QString& file_name, const QString& container,
    const QStringList& tables, const std::function<void(const QString&)>& wait,
    const db::SessionOptions& options, ReindexReport& report)
{
    const QString shown = QDir::toNativeSeparators(folder);
    wait(shown);
    wait(QStringLiteral("Probíhá indexování čekejte prosím"));
    const QString file = folder + file_name;
    // Picks the slot of the location the file goes into, payroll or code lists, and leaves the
    // other empty. A container name other than "kiv" is taken as the code lists.
    const db::Location where = container == QStringLiteral("kiv")
        ? db::Location::data_set(file, {})
        : db::Location::data_set({}, file);
    try {
        db::Session session(where, options);
        // Asked before the first table is touched, so a database in use is passed over whole.
        if (const auto others = session.other_sessions(container); !others.isEmpty()) {
            report.in_use = true;
            report.failures << QStringLiteral("%1: data používá jiný uživatel (%2), indexy "
                                              "nebyly obnoveny.")
                                   .arg(shown, who_uses(others));
            return;
        }
        for (const QString& table : tables) {
            if (!session.catalog().find_table(table))
                continue;
            const db::ReindexResult done = db::reindex(session, table);
            if (done.status == db::ReindexStatus::in_use)
                report.in_use = true;
            // A table in use sets the flag above and adds a line here too. The loop goes on, so
            // one refused table does not hold back the rest.
            if (done.status != db::ReindexStatus::done)
                report.failures << QStringLiteral("%1: %2").arg(shown, done.message);
        }
    } catch (const db::DbError& e) {
        // Also catches a database that cannot be opened. The remaining tables of this folder are
        // given up.
        report.failures << QStringLiteral("%1: %2").arg(shown, e.message());
    }
}

} // namespace

const QStringList& reindexed_payroll_tables()
{
    static const QStringList tables { QStringLiteral("archcpp"), QStringLiteral("archpvl"),
        QStringLiteral("cprap"), QStringLiteral("kmen"), QStringLiteral("pabs"),
        QStringLiteral("ptrv"), QStringLiteral("pvl"), QStringLiteral("rvd"),
        QStringLiteral("nepo"), QStringLiteral("reldp"), QStringLiteral("kmen_deleni"),
        QStringLiteral("uctop") };
    return tables;
}

const QStringList& reindexed_code_list_tables()
{
    static const QStringList tables { QStringLiteral("cisstr"), QStringLiteral("zdpoj") };
    return tables;
}

ReindexReport reindex_data_sets(const QList<DataSetFolders>& data_sets,
    const std::function<void(const QString&)>& wait, const db::SessionOptions& options)
{
    ReindexReport report;
    for (const DataSetFolders& set : data_sets)
        reindex_container(folder_of(set.data), QStringLiteral("kiv.db"), QStringLiteral("kiv"),
            reindexed_payroll_tables(), wait, options, report);
    // A loop of its own, so that the last payroll folder is finished before the first code-list
    // folder begins.
    for (const DataSetFolders& set : data_sets)
        reindex_container(folder_of(set.datacis), QStringLiteral("cis.db"), QStringLiteral("cis"),
            reindexed_code_list_tables(), wait, options, report);
    return report;
}

} // namespace kiv::prog
