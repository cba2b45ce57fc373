/*
 * Gathers what the three settlement prints need and wraps it in a print declaration.
 * settlement_print only describes the print; its build step later calls settlement_print_rows for
 * the employees' rows and settlement_print_variables for the employer's values.
 * settlement_print_refusal checks the user's choice and belongs before settlement_print, which
 * does not check its arguments itself.
 */
#include "yearend/core/settlement_prints.h"

#include "personnel/core/settings_store.h"

#include <QHash>

namespace kiv::yearend {

using kiv::db::Field;
using kiv::db::FieldType;
using kiv::db::ResultSet;
using kiv::decimal::Decimal;

std::optional<QString> settlement_print_refusal(int sestava, int odcprac, int docprac)
{
    // The first failed check decides the text; a range of one employee, with both numbers equal,
    // passes.
    if (sestava < 1 || sestava > 3)
        return QStringLiteral("Není zvolen typ sestavy");
    if (odcprac <= 0)
        return QStringLiteral("Není vybráno od pracovníka ");
    if (docprac <= 0)
        return QStringLiteral("Není vybráno do pracovníka ");
    if (docprac < odcprac)
        return QStringLiteral(" do<od (pracovníka) ");
    return std::nullopt;
}

ResultSet settlement_print_rows(kiv::db::Session& session, int odcprac, int docprac)
{
    const kiv::db::Params range { Decimal(odcprac), Decimal(docprac) };
    ResultSet rows = session.query(
        QStringLiteral("select r.*, k.jmeno, k.prijmeni, k.r_cislo, k.trv_ulice, k.trv_cpop, "
                       "k.trv_mesto, k.trv_psc from rvd r join kmen k on k.cprac = r.cprac "
                       "where r.cprac between ? and ? order by r.cprac, r._recno"),
        range, {});
    rows.set_name(QStringLiteral("C_TISK"));
    rows.add_column(Field { QStringLiteral("vdeti"), FieldType::memo, 0, 0 });

    // The children go to the first row of their employee.
    QHash<int, int> first_row;
    // Going backwards lets each earlier row overwrite a later one, so the lowest index of every
    // employee remains.
    for (int i = rows.row_count() - 1; i >= 0; --i)
        first_row.insert(int(rows.value(i, QLatin1StringView("cprac")).integer()), i);
    const ResultSet children = session.query(
        QStringLiteral("select cprac, jmeno, rodci from vyzosoby where druh = 0 and cprac "
                       "between ? and ? order by cprac, _recno"),
        range);
    QHash<int, QStringList> names;
    for (int i = 0; i < children.row_count(); ++i)
        names[int(children.value(i, 0).integer())]
            << children.value(i, 1).text().trimmed() + QLatin1Char('-')
                + children.value(i, 2).text().trimmed();
    const int vdeti = rows.column_index(u"vdeti");
    // Children of an employee without a row in the range are passed over; other rows of the same
    // employee get no list, so the children are not repeated.
    for (auto it = names.cbegin(); it != names.cend(); ++it)
        if (first_row.contains(it.key()))
            rows.set_value(first_row.value(it.key()), vdeti, it.value().join(u", "));
    return rows;
}

kiv::report::Variables settlement_print_variables(kiv::db::Session& session)
{
    const kiv::personnel::Settings s = kiv::personnel::read_settings(session);
    kiv::report::Variables v;
    v.insert(QStringLiteral("ulice"), s.row_vo.ulice.trimmed());
    v.insert(QStringLiteral("posta"), s.row_vo.posta.trimmed());
    v.insert(QStringLiteral("popc"), s.row_vo.popc.trimmed());
    v.insert(QStringLiteral("ucet"), s.row_vo.ucet);
    v.insert(QStringLiteral("banka"), s.row_vo.banka);
    // The row `row_p1` holds other values than its field names say: `ic` is read from `posta`,
    // `dic` from `banka` and `telefon` from `ucet`.
    v.insert(QStringLiteral("ic"), s.row_p1.posta.trimmed());
    v.insert(QStringLiteral("dic"), s.row_p1.banka.trimmed());
    v.insert(QStringLiteral("telefon"), s.row_p1.ucet);
    return v;
}

kiv::prints::PrintDecl settlement_print(int sestava, int odcprac, int docprac)
{
    static const char* const captions[] = { "1. Potvrzení o příjmu roční",
        "2. Doklad o výpočtu roční daně", "3. Rekapituace zúčtování" };
    kiv::prints::PrintDecl d;
    d.number = sestava;
    // The clamp only keeps the array index in bounds; number, layout and output name take
    // `sestava` as given, so it must already be 1 to 3.
    d.caption = QString::fromUtf8(captions[std::clamp(sestava, 1, 3) - 1]);
    d.layouts = { QStringLiteral("tkivsr%1").arg(sestava) };
    d.output_name = QStringLiteral("RV%1").arg(sestava);
    d.output = kiv::prints::Output::paper_or_file;
    d.empty_test = kiv::prints::EmptyTest::before_steps;
    // The range is captured by value because the step runs after this function has returned; the
    // rows are read only then.
    d.build = [odcprac, docprac](kiv::db::Session& s, const kiv::prints::PrintContext&) {
        kiv::prints::Built b = kiv::prints::selected_rows(settlement_print_rows(s, odcprac, docprac));
        b.data.variables = settlement_print_variables(s);
        return b;
    };
    return d;
}

} // namespace kiv::yearend
