/*
 * Finds the folder of the outside lists in the database and reads the accounting units from a
 * dBase file there. The folder text that the first step gives is what the second takes, and a
 * blank one means that there is no list. Failures come back as values, an empty folder or a Czech
 * sentence, not as database exceptions.
 */
#include "personnel/core/accounting_units.h"

#include "platform/db/error.h"
#include "platform/dbf/dbf_file.h"
#include "platform/text/collation.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace kiv::personnel {

QString cestaciselnik(kiv::db::Session& session)
{
    const kiv::db::TableDecl* decl = session.catalog().find_table(u"infokiv");
    // The catalog is asked first, so a set of tables without this table or field gives an empty
    // folder and nothing is opened.
    if (!decl || !decl->find_field(u"cestaciselnik"))
        return {};
    try {
        kiv::db::Cursor c = session.open(QStringLiteral("infokiv"));
        const QString folder = c.eof() ? QString() : c.text(u"cestaciselnik").trimmed();
        c.close();
        return folder;
    } catch (const kiv::db::DbError&) {
        return {};
    }
}

AccountingUnits read_accounting_units(const QString& folder)
{
    AccountingUnits out;
    if (folder.trimmed().isEmpty()) {
        out.no_list = true;
        return out;
    }
    // The file name is fixed; only the folder comes from the settings.
    const QDir dir(folder.trimmed());
    QString path = dir.filePath(QStringLiteral("ucetj.dbf"));
    // Where file names are case-sensitive these are two different files; the lower-case one wins,
    // and it is also the one the error names when neither exists.
    if (!QFileInfo::exists(path) && QFileInfo::exists(dir.filePath(QStringLiteral("UCETJ.DBF"))))
        path = dir.filePath(QStringLiteral("UCETJ.DBF"));
    QString why;
    const std::optional<kiv::dbf::Table> table = kiv::dbf::read_file(path, &why);
    if (!table) {
        out.error = QStringLiteral("Číselník účetních jednotek %1 nelze načíst: %2 Účetní "
                                   "jednotku lze zapsat ručně.")
                        .arg(QDir::toNativeSeparators(path), why);
        return out;
    }
    const int column = table->field_index(u"ucetj");
    if (column < 0) {
        out.error = QStringLiteral("Číselník účetních jednotek %1 nemá sloupec UCETJ. Účetní "
                                   "jednotku lze zapsat ručně.")
                        .arg(QDir::toNativeSeparators(path));
        return out;
    }
    // Rows too short to reach the column are skipped; blank and repeated units are kept.
    for (const QStringList& row : table->rows)
        if (column < row.size())
            out.units << row.at(column).trimmed();
    // Stable, so units that the Czech comparison holds equal keep their file order.
    std::stable_sort(out.units.begin(), out.units.end(),
        [](const QString& a, const QString& b) { return kiv::text::compare_czech(a, b) < 0; });
    return out;
}

} // namespace kiv::personnel
