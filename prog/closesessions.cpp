// closesessions: the stand-alone clean-up after copies of the program that ended without their
// shut-down (killed, a PC switched off). For the program folder (its own folder, or the folder
// given as its argument) and for every data set entered in its `path`, the sessions such copies
// left registered are removed with their record locks, as a shut-down would have removed them.
// Copies still running, on this PC or another, keep theirs. It prints nothing when all went well.
#include "platform/db/error.h"
#include "platform/db/session.h"
#include "prog/core/catalog.h"
#include "prog/startup.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <iostream>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QStringList args = QCoreApplication::arguments();
    args.removeFirst();
    if (args.size() > 1 || (!args.isEmpty() && args.first().startsWith(u'-'))) {
        std::cerr << "Použití: closesessions [adresář programu]\n";
        return 2;
    }
    const QString folder = args.size() == 1 ? QDir(args.at(0)).absolutePath()
                                            : QCoreApplication::applicationDirPath();
    if (!QFileInfo(folder).isDir()) {
        std::cerr << "Adresář programu neexistuje: " << folder.toLocal8Bit().constData() << '\n';
        return 2;
    }
    kiv::prog::declare_program_catalog(kiv::db::Catalog::program());
    const kiv::db::Location program = kiv::db::Location::free_tables(folder);
    int failures = 0;
    const auto clean = [&failures](const kiv::db::Location& where, const QString& what) {
        try {
            kiv::db::closesessions(where);
        } catch (const kiv::db::DbError& e) {
            std::cerr << what.toLocal8Bit().constData() << ": "
                      << e.message().toLocal8Bit().constData() << '\n';
            ++failures;
        }
    };
    QList<kiv::db::Row> data_sets;
    try {
        if (QFileInfo::exists(program.free_table_file(QStringLiteral("path")))) {
            kiv::db::Session session(program);
            data_sets = session.open(QStringLiteral("path")).rows();
        }
    } catch (const kiv::db::DbError& e) {
        std::cerr << e.message().toLocal8Bit().constData() << '\n';
        ++failures;
    }
    clean(program, QDir::toNativeSeparators(folder));
    for (const kiv::db::Row& row : data_sets) {
        const QString kiv = kiv::prog::payroll_database(row.value(u"data").text());
        const QString cis = kiv::prog::code_list_database(row.value(u"datacis").text());
        // A data set whose files are not there has nothing registered.
        if (!QFileInfo::exists(kiv) || !QFileInfo::exists(cis))
            continue;
        clean(kiv::db::Location::data_set(kiv, cis), QDir::toNativeSeparators(kiv));
    }
    return failures == 0 ? 0 : 1;
}
