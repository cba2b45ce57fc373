/*
 * Assembles the declarations of the thirty prints and finds them by number. make_catalogue first
 * fills each place with a declaration that the print is not in this version, then puts the real
 * ones over them through `set`, which takes both place and caption from the declaration's number.
 * The list is built once, at its first use, and not changed afterwards.
 */
#include "prints/core/catalogue.h"

#include "platform/db/error.h"
#include "prints/core/catalogue_groups.h"
#include "prints/core/insurance_prints.h"
#include "prints/core/steps.h"

#include <QStringList>

namespace kiv::prints {

QString catalogue_caption(const QString& vyub)
{
    return catalogue_title + QStringLiteral(" - Výplatní období: ") + vyub.left(2) + u'/'
        + vyub.mid(2, 4);
}

// Fields `cprac` and `str` under the alias `p` give `p.cprac, p.str`. An undeclared table throws
// here, before a select with an empty list can be put together.
QString all_fields(const kiv::db::Catalog& catalog, const QString& table, const QString& alias)
{
    const kiv::db::TableDecl* t = catalog.find_table(table);
    if (!t)
        throw kiv::db::DbError(QStringLiteral("Tabulka %1 není deklarována.").arg(table));
    QStringList list;
    for (const kiv::db::Field& f : t->fields())
        list.append(alias + u'.' + f.name);
    return list.join(QStringLiteral(", "));
}

// The report name is read from the first layout, so the layouts are filled in before it and the
// list is never empty: number 7 without layouts gives TKIVS7 and the report `tkivs7`.
PrintDecl catalogue_decl(int number, Builder build, QStringList layouts)
{
    PrintDecl d;
    d.number = number;
    d.layouts = layouts.isEmpty() ? QStringList { QStringLiteral("TKIVS%1").arg(number) }
                                  : std::move(layouts);
    d.build = std::move(build);
    d.output_name = d.layouts.front().toLower();
    return d;
}

namespace {

using kiv::common::MessageIcon;

std::vector<PrintDecl> make_catalogue()
{
    std::vector<PrintDecl> out;
    // Order carries the meaning: print n takes the text at n - 1, and the loop below needs all
    // thirty.
    const QStringList captions {
        QStringLiteral("1. Zálohy-výpl.listina+výčetka"),
        QStringLiteral("2. Nezpracovaní zaměstnanci"),
        QStringLiteral("3. Výplaty-výpl.listina+výčetka"),
        QStringLiteral("4. Výplatní lístky"),
        QStringLiteral("5. Rozúčtování mezd"),
        QStringLiteral("6. Rekapitulace položek za VO"),
        QStringLiteral("7. Trvalé srážky"),
        QStringLiteral("8. Rejstřík výplaty DNP"),
        QStringLiteral("9. Stravné"),
        QStringLiteral("10. Přehled o vyměř. základech"),
        QStringLiteral("11. Přehled o nepřítomnosti"),
        QStringLiteral("12. Sociál. a zdravot. pojištění"),
        QStringLiteral("13. SP a ZP podrobný přehled"),
        QStringLiteral("14. Přehled o platbě pojist na ZP"),
        QStringLiteral("15. Pracovní výkaz, náhrady"),
        QStringLiteral("16. Platby poukázané na účet"),
        QStringLiteral("17. Příkaz k úhradě - trv.srážky"),
        QStringLiteral("18. Příkaz k úhradě mezd na účty"),
        QStringLiteral("19. Seznam poštovních poukázek"),
        QStringLiteral("20. Náhrady - podklady pro výpočet"),
        QStringLiteral("21. Čisté příjmy"),
        QStringLiteral("22. Pojistné prac.úraz"),
        QStringLiteral("23. Přehled hrubých příjmů"),
        QStringLiteral("24. Mzdové listy"),
        QStringLiteral("25. Roční rekapitulace DNP"),
        QStringLiteral("26. Hlášení zdrav.pojišť."),
        QStringLiteral("27.Jmenná rekapitulace"),
        QStringLiteral("28. Přehled příplatků"),
        QStringLiteral("29.Jmenná rekapitulace 3"),
        QStringLiteral("30.Pracovní výkaz 2"),
    };
    for (int n = 1; n <= 30; ++n)
        out.push_back(print_not_in_this_version(n, captions[n - 1]));
    // The number must be 1 to 30, as it indexes both lists without a check here. The whole element
    // is replaced, so a later call for the same number wins and anything set on the element before
    // is lost.
    auto set = [&](PrintDecl d) {
        d.caption = captions[d.number - 1];
        out[d.number - 1] = std::move(d);
    };

    PrintDecl p1 = catalogue_decl(1, build_advances);
    p1.tooltip = QStringLiteral("Výplatní listina záloh s výčetkou platidel");
    p1.steps = { cash_breakdown_step(), drop_rows_step(is_zero(QStringLiteral("zalmes"))) };
    set(p1);

    PrintDecl p2 = catalogue_decl(2, build_unprocessed);
    p2.tooltip = QStringLiteral("Zaměstnanci, jejichž výplatní lístek nemá co vyplatit");
    set(p2);

    PrintDecl p3 = catalogue_decl(3, build_wages);
    p3.tooltip = QStringLiteral("Výplatní listina mezd s výčetkou platidel");
    p3.empty_text = nothing_to_print + u' ';
    p3.steps = { cash_breakdown_step() };
    set(p3);

    PrintDecl p4 = catalogue_decl(4, build_payslips);
    p4.tooltip = QStringLiteral("Výplatní lístky zaměstnanců");
    MergeOptions beside;
    beside.mode = MergeMode::beside;
    beside.cprac_column = QStringLiteral("cprac_a");
    p4.steps = { merge_secondary_step(beside, PartFilter::with_premiums) };
    set(p4);

    // Stays a print not in this version, but with its own message and the stop icon; the empty
    // caption passed here is filled in by `set`.
    PrintDecl p5 = print_not_in_this_version(5, {});
    p5.not_available = { print5_not_implemented, MessageIcon::stop };
    set(p5);

    PrintDecl p6 = catalogue_decl(6, build_item_recap);
    p6.tooltip = QStringLiteral("Součty všech mzdových položek za výplatní období");
    p6.empty_test = EmptyTest::none;
    set(p6);

    PrintDecl p7 = catalogue_decl(7, build_deductions);
    p7.tooltip = QStringLiteral("Trvalé srážky platné v aktuálním období");
    set(p7);

    PrintDecl p9 = catalogue_decl(9, build_meal_allowance);
    p9.tooltip = QStringLiteral("Výplatní lístky se stravným");
    set(p9);

    // Each declaration carries its own number, so its place in this list does not matter. The loop
    // copies, because the elements of an initializer list are const and cannot be moved from.
    for (PrintDecl d : { sickness_register_print(), assessment_bases_print(),
             absence_overview_print(), insurance_list_print(12), insurance_list_print(13),
             insurer_premiums_print(), work_statement_print() })
        set(std::move(d));

    // The vector returned by group() lives until its loop ends, so its declarations can be moved
    // out.
    for (auto* group : { payment_list_prints, year_to_date_prints, recap_prints, list_prints })
        for (PrintDecl& d : group())
            set(std::move(d));

    // Indexes are one below the print numbers, so these are prints 10, 29 and 30. The tooltips
    // must come after the `set` calls, which would overwrite them.
    out[9].tooltip = QStringLiteral("Přehled o vyměřovacích základech a pojistném malé organizace");
    out[28].tooltip = captions[28];
    out[29].tooltip = captions[29];
    return out;
}

} // namespace

const std::vector<PrintDecl>& catalogue_prints()
{
    static const std::vector<PrintDecl> prints = make_catalogue();
    return prints;
}

// Number 1 gives the first element and 30 the last; 0 or 31 gives null. The pointer stays valid,
// as the list is a static constant.
const PrintDecl* catalogue_print(int number)
{
    const auto& all = catalogue_prints();
    return number >= 1 && number <= int(all.size()) ? &all[number - 1] : nullptr;
}

} // namespace kiv::prints
