/*
 * Exports the declared fields of the tables mi and mp to dBase files, and reads or changes four
 * codes of the first mi row. The declarations drive the export: the select list, the dBase field
 * descriptions and the conversion of values walk the same field list, so column positions agree
 * without further mapping. Rows are read into text, overlaid with the caller's codes in memory,
 * written under temporary names and then renamed. Storing compares shown and edited codes and
 * updates just the columns that differ, once the right and the widths have been tested.
 */
#include "personnel/core/survey_export.h"

#include "personnel/core/rights.h"
#include "platform/dbf/dbf_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <filesystem>
#include <system_error>

namespace kiv::personnel {

namespace {

using kiv::db::FieldType;
using kiv::db::TableDecl;

QList<kiv::dbf::Field> dbf_fields(const TableDecl& table)
{
    QList<kiv::dbf::Field> out;
    for (const auto& f : table.fields())
        out << kiv::dbf::Field { f.name, f.type == FieldType::number ? 'N' : 'C', f.width,
                   f.decimals };
    return out;
}

// Null becomes an empty text, so a missing number is handed over as blank and not as 0. Numbers
// take the declared count of decimals and always a point as separator.
QString as_dbf_value(const kiv::db::Value& v, const kiv::db::Field& f)
{
    if (v.is_null())
        return {};
    if (f.type == FieldType::number)
        return v.number().to_text(f.decimals, u'.');
    return v.text();
}

// Cell c of a row belongs to table.fields().at(c), because the select list is built from the same
// field list. Code that indexes a row by field_index depends on this.
QList<QStringList> live_rows(kiv::db::Session& s, const TableDecl& table)
{
    QStringList names;
    for (const auto& f : table.fields())
        names << f.name;
    // Names come from the declaration, never from data.
    const auto set = s.query(QStringLiteral("select %1 from %2 order by _recno")
                                 .arg(names.join(QStringLiteral(", ")), table.name()));
    QList<QStringList> rows;
    for (int r = 0; r < set.row_count(); ++r) {
        QStringList row;
        for (int c = 0; c < table.fields().size(); ++c)
            row << as_dbf_value(set.value(r, c), table.fields().at(c));
        rows << row;
    }
    return rows;
}

// std::filesystem::rename replaces an existing target, whereas QFile::rename refuses when the
// target exists. The error_code overload reports a failure without throwing. The text in error is
// set on failure only, and error may be null.
bool rename_over(const QString& from, const QString& to, QString* error)
{
    std::error_code ec;
    std::filesystem::rename(std::filesystem::path(QDir::toNativeSeparators(from).toStdU16String()),
        std::filesystem::path(QDir::toNativeSeparators(to).toStdU16String()), ec);
    if (ec && error)
        *error = QStringLiteral("Soubor %1 nelze zapsat: %2")
                     .arg(QDir::toNativeSeparators(to), QString::fromLocal8Bit(ec.message()));
    return !ec;
}

} // namespace

// The order of the calls is the order of the columns in mi.dbf, and the widths also limit what
// store_survey_codes accepts, so a change here alters both.
TableDecl mi_table()
{
    TableDecl t(QStringLiteral("mi"));
    t.number(QStringLiteral("mesic"), 2)
        .text(QStringLiteral("nazev"), 60)
        .text(QStringLiteral("a_ulice"), 40)
        .text(QStringLiteral("a_misto"), 40)
        .number(QStringLiteral("ico"), 8)
        .text(QStringLiteral("okres"), 4)
        .text(QStringLiteral("typhosp"), 3)
        .text(QStringLiteral("okec"), 6)
        .text(QStringLiteral("pforma"), 3);
    return t;
}

TableDecl mp_table()
{
    TableDecl t(QStringLiteral("mp"));
    t.number(QStringLiteral("osobc"), 6)
        .number(QStringLiteral("ico"), 8)
        .number(QStringLiteral("rodnec"), 6)
        .text(QStringLiteral("vzdelani"), 10)
        .number(QStringLiteral("tarstup"), 2)
        .number(QStringLiteral("tydfond"), 6, 2)
        .number(QStringLiteral("odpracd"), 8, 2)
        .number(QStringLiteral("zakmzda"), 12, 2)
        .number(QStringLiteral("prescas"), 8, 2)
        .number(QStringLiteral("zucmzda"), 12, 2)
        .number(QStringLiteral("priplat"), 12, 2)
        .number(QStringLiteral("premodm"), 12, 2)
        .number(QStringLiteral("nezcast"), 12, 2)
        .number(QStringLiteral("prumvyd"), 10, 2);
    return t;
}

SurveyExportResult export_survey(kiv::db::Session& session, const QString& folder,
    const std::optional<SurveyCodes>& codes)
{
    SurveyExportResult out;
    if (folder.trimmed().isEmpty()) {
        out.error = QStringLiteral("Není zvolena složka pro export.");
        return out;
    }
    const QDir dir(folder);
    if (!dir.exists()) {
        out.error = QStringLiteral("Složka %1 neexistuje.").arg(QDir::toNativeSeparators(folder));
        return out;
    }
    const TableDecl mi = mi_table();
    const TableDecl mp = mp_table();
    // Both tables are read before any file is created, so a failing query leaves no temporary file
    // behind.
    QList<QStringList> mi_rows = live_rows(session, mi);
    const QList<QStringList> mp_rows = live_rows(session, mp);
    if (codes)
        for (QStringList& row : mi_rows) {
            // The index is the field's position in mi_table: okres is the sixth field, so row[5]
            // is replaced. Only the rows in memory change; the table keeps its stored codes.
            row[mi.field_index(u"okres")] = codes->okres.trimmed();
            row[mi.field_index(u"typhosp")] = codes->typhosp.trimmed();
            row[mi.field_index(u"okec")] = codes->okec.trimmed();
            row[mi.field_index(u"pforma")] = codes->pforma.trimmed();
        }

    // Both files whole under temporary names first, so that a refusal of either leaves the
    // folder as it was.
    const QString mi_file = dir.filePath(QStringLiteral("mi.dbf"));
    const QString mp_file = dir.filePath(QStringLiteral("mp.dbf"));
    // The temporary files lie in the target folder itself, so the later rename does not have to
    // cross volumes, which could fail.
    const QString mi_temp = dir.filePath(QStringLiteral("mi.dbf.kivnew"));
    const QString mp_temp = dir.filePath(QStringLiteral("mp.dbf.kivnew"));
    QString error;
    if (!kiv::dbf::write_file(mi_temp, dbf_fields(mi), mi_rows, &error)) {
        QFile::remove(mi_temp);
        // The message may name the temporary file, which means nothing to the user, so the final
        // name is put in its place.
        out.error = error.replace(QFileInfo(mi_temp).fileName(), QStringLiteral("mi.dbf"));
        return out;
    }
    if (!kiv::dbf::write_file(mp_temp, dbf_fields(mp), mp_rows, &error)) {
        QFile::remove(mi_temp);
        QFile::remove(mp_temp);
        out.error = error.replace(QFileInfo(mp_temp).fileName(), QStringLiteral("mp.dbf"));
        return out;
    }
    if (!rename_over(mi_temp, mi_file, &out.error)) {
        QFile::remove(mi_temp);
        QFile::remove(mp_temp);
        return out;
    }
    if (!rename_over(mp_temp, mp_file, &out.error)) {
        QFile::remove(mp_temp);
        return out;
    }
    out.ok = true;
    return out;
}

// Takes the row with the lowest _recno, the same one that store_survey_codes updates.
std::optional<SurveyCodes> read_survey_codes(kiv::db::Session& session)
{
    const auto set = session.query(QStringLiteral(
        "select okres, typhosp, okec, pforma from mi order by _recno limit 1"));
    if (set.is_empty())
        return std::nullopt;
    return SurveyCodes { set.value(0, 0).text(), set.value(0, 1).text(), set.value(0, 2).text(),
        set.value(0, 3).text() };
}

SurveyExportResult store_survey_codes(kiv::db::Session& session, bool gloprkiv,
    const SurveyCodes& shown, const SurveyCodes& edited)
{
    SurveyExportResult out;
    const std::pair<const char*, QString SurveyCodes::*> codes[] = { { "okres", &SurveyCodes::okres },
        { "typhosp", &SurveyCodes::typhosp }, { "okec", &SurveyCodes::okec },
        { "pforma", &SurveyCodes::pforma } };
    QList<std::pair<QString, QString>> changed;
    for (const auto& [name, member] : codes)
        if (edited.*member != shown.*member)
            changed.append({ QString::fromLatin1(name), edited.*member });
    // Tested before the right, so saving an untouched form succeeds for a user without gloprkiv
    // too.
    if (changed.isEmpty()) {
        out.ok = true;
        return out;
    }
    if (!gloprkiv) {
        out.error = QString::fromUtf16(kiv::personnel::no_right_text);
        return out;
    }
    const TableDecl mi = mi_table();
    // All changed codes are measured before the first update, so one that is too long holds back
    // the others as well. With okres 4 wide, "1234" passes and "12345" is refused.
    for (const auto& [name, value] : changed)
        if (value.size() > mi.field_named(name).width) {
            out.error = QStringLiteral("Kód %1 je delší než %2 znaků.")
                            .arg(value)
                            .arg(mi.field_named(name).width);
            return out;
        }
    const kiv::db::Value recno
        = session.scalar(QStringLiteral("select _recno from mi order by _recno limit 1"));
    if (recno.is_null()) {
        out.ok = true;
        return out;
    }
    // The updates share one transaction, so several changed codes are committed together.
    kiv::db::Transaction t(session);
    for (const auto& [name, value] : changed)
        // The column name comes from the list above, never from data.
        session.exec(QStringLiteral("update mi set %1 = ? where _recno = ?").arg(name),
            { value, recno });
    t.commit();
    out.ok = true;
    return out;
}

} // namespace kiv::personnel
