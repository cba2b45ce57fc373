// Prints 16 to 19 of the catalogue: the payments sent to the employees' accounts, the bulk
// transfer orders of the standing deductions and of the wages in sheets of six, and the list of
// postal orders.
#include "inputs/core/deductions.h"
#include "personnel/core/period.h"
#include "prints/core/catalogue_groups.h"
#include "prints/core/steps.h"

namespace kiv::prints {

namespace {

// The employee is paid by bank transfer: his place of payment, trimmed and in capitals, "U".
QString by_transfer(const QString& alias)
{
    return QStringLiteral("upper(trim(%1.mistvyp)) = 'U'").arg(alias);
}

RowTest flag_not_a(const QString& column)
{
    return [column](const kiv::db::ResultSet& rows, int row) {
        return rows.value(row, column).text().trimmed().toUpper() != u"A";
    };
}

RowTest removed_from_staff()
{
    return [](const kiv::db::ResultSet& rows, int row) {
        return rows.value(row, u"ukon_pv").number().units() != 0;
    };
}

} // namespace

Built build_transfers(kiv::db::Session& s, const PrintContext& c)
{
    if (!c.archive()) {
        const Condition where = c.in_range(QStringLiteral("k"));
        return selected_rows(s.query(
            QStringLiteral("select %1, p.doplat from kmen k join pvl p on p.cprac = k.cprac "
                           "where %2 and trim(k.konto) <> '' and %3 order by k.cprac")
                .arg(all_fields(s.catalog(), QStringLiteral("kmen"), QStringLiteral("k")),
                    where.sql, by_transfer(QStringLiteral("k"))),
            where.params));
    }
    // A closed month goes by the place of payment stored with the archived payslip; its name
    // is whole in `jmeno`, so the layout's surname stays blank.
    const Condition where = c.in_range_and_period(QStringLiteral("a"));
    return selected_rows(
        s.query(QStringLiteral("select %1, k.konto, k.specsym, ' ' as prijmeni from archpvl a join "
                               "kmen k on k.cprac = "
                               "a.cprac where %2 and %3 order by a.cprac")
                    .arg(all_fields(s.catalog(), QStringLiteral("archpvl"), QStringLiteral("a")),
                        where.sql, by_transfer(QStringLiteral("a"))),
            where.params));
}

Built build_deduction_orders(kiv::db::Session& s, const PrintContext& c)
{
    if (c.archive())
        return Built { {}, Refusal { print17_current_only } };
    const auto period = kiv::personnel::Period::from_vo(c.settings.vyub());
    const Condition where = c.in_range(QStringLiteral("t"));
    kiv::db::ResultSet rows = s.query(
        QStringLiteral("select %1, t.cisuc as konto, k.jmeno, k.prijmeni, k.ukon_pv from ptrv t "
                       "join kmen k on k.cprac = t.cprac where %2 order by t.penezust collate "
                       "czech, t.typsr, t.cprac")
            .arg(all_fields(s.catalog(), QStringLiteral("ptrv"), QStringLiteral("t")), where.sql),
        where.params,
        { kiv::db::Field { QStringLiteral("konto"), kiv::db::FieldType::text, 30, 0 } });
    const int datod = rows.column_index(u"datod");
    for (int r = rows.row_count() - 1; r >= 0; --r)
        if (!period || !kiv::inputs::deduction_in_force(rows.value(r, datod).text(), *period))
            rows.remove_row(r);
    return selected_rows(std::move(rows));
}

Built build_wage_orders(kiv::db::Session& s, const PrintContext& c)
{
    // Only a positive amount is a payment order for the bank; a zero or negative one has
    // nothing to transfer.
    const Condition where = c.in_range_and_period(QStringLiteral("p"));
    return selected_rows(s.query(
        QStringLiteral("select %1, p.doplat from kmen k join %2 p on p.cprac = k.cprac where %3 "
                       "and trim(k.konto) <> '' and %4 and p.doplat > 0 order by k.cprac")
            .arg(all_fields(s.catalog(), QStringLiteral("kmen"), QStringLiteral("k")), c.payslips(),
                where.sql, by_transfer(QStringLiteral("k"))),
        where.params));
}

Built build_postal_orders(kiv::db::Session& s, const PrintContext& c)
{
    const Condition where = c.in_range_and_period(QStringLiteral("p"));
    return selected_rows(s.query(
        QStringLiteral("select %1, k.trv_ulice, k.trv_mesto, k.trv_psc, k.trv_cpop from %2 p "
                       "join kmen k on k.cprac = p.cprac where %3 and trim(p.mistvyp) = 'P' and "
                       "p.doplat > 0 order by p.str, p.cprac")
            .arg(all_fields(s.catalog(), c.payslips(), QStringLiteral("p")), c.payslips(),
                where.sql),
        where.params));
}

std::vector<PrintDecl> payment_list_prints()
{
    PrintDecl p16 = catalogue_decl(16, build_transfers);
    p16.tooltip = QStringLiteral("Čisté mzdy poukázané na účty zaměstnanců");

    PrintDecl p17 = catalogue_decl(17, build_deduction_orders);
    p17.tooltip = QStringLiteral("Hromadný příkaz k úhradě trvalých srážek");
    // The count of the deductions in force decides the empty print; the removals may leave
    // a print with no rows. A creditor's faulty account is told before anything is printed.
    p17.steps = { drop_rows_step(flag_not_a(QStringLiteral("prizn"))),
        drop_rows_step(removed_from_staff()), account_check_step(),
        number_sheets_step(QStringLiteral("mes")), ask_constant_symbol_step() };
    p17.output = Output::paper;

    PrintDecl p18 = catalogue_decl(18, build_wage_orders);
    p18.tooltip = QStringLiteral("Hromadný příkaz k úhradě mezd na účty zaměstnanců");
    p18.steps = { number_sheets_step(QStringLiteral("doplat")), account_check_step(),
        ask_constant_symbol_step() };
    p18.output = Output::paper;

    PrintDecl p19 = catalogue_decl(19, build_postal_orders);
    p19.tooltip = QStringLiteral("Čisté mzdy vyplácené poštovní poukázkou");
    return { p16, p17, p18, p19 };
}

} // namespace kiv::prints
