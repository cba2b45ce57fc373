/*
 * Builds the yearly wage sheets: one line per wage item, with the twelve months side by side.
 * wage_sheet_month_rows reads the archived payslips, joins the master data and adds the sums of
 * the secondary parts, the dependants and the marital status. nacti_m then turns these month rows
 * round, employee by employee, using the table `sheet_rows` for the captions and values.
 * wage_sheet_print ties both together: its build step delivers the month rows and its following
 * step replaces them by the finished list. The table, the added columns and the queries meet only
 * through column names, so a renamed column must be changed in all of them.
 */
#include "yearend/core/wage_sheet.h"

#include "prints/core/catalogue.h"
#include "yearend/core/settlement_run.h"

#include <QHash>
#include <map>

namespace kiv::yearend {

using kiv::db::Field;
using kiv::db::FieldType;
using kiv::db::ResultSet;
using kiv::db::Value;

namespace {

// One row of the list: its caption (or the supplement whose name follows "Přípl.:", 1 to 7)
// and its value, the sum of `plus` less the sum of `minus` of the month row.
struct SheetRow
{
    // Null in the rows that have a supplement number; wage_sheet_captions does not read it there.
    const char16_t* caption;
    // 0 for a row with a fixed caption; otherwise it counts from 1, so the index into the
    // supplement names is one less.
    int supplement;
    std::initializer_list<const char*> plus;
    std::initializer_list<const char*> minus = {};
    // A rate rather than an amount of the month: its year has no total.
    bool rate = false;
};

// Rows 18 and 19 stand between supplements 3 and 5: the supplement row carries supplement 4
// (`pripost`) under its name, so "Připojištění" above it takes the other rewards (`ostod`).
const SheetRow sheet_rows[wage_sheet_row_count] = {
    { u"Měsíční mzdy", 0, { "zmzdam" }, {}, true },
    { u"Hodinová mzda", 0, { "zmzdah" }, {}, true },
    { u"DNP-kalendářní dny", 0, { "dnpdny" } },
    { u"Odpracované dny", 0, { "odprdny" } },
    { u"Odpracované hodiny", 0, { "odpr" } },
    { u"Přesčasové hodiny", 0, { "p25", "p50" } },
    { u"Placené svátky -hodiny ", 0, { "svathod" } },
    { u"Neodpracované hod.", 0, { "neodprah" } },
    { u"Nemoc - hodiny", 0, { "nemoc" } },
    { u"Dovolená - hodiny", 0, { "dovh" } },
    { u"Neplac.volno", 0, { "neplvol" } },
    { u"Základní mzda", 0, { "zmzda" } },
    { u"Osobní ohodnocení", 0, { "osoh" } },
    { u"Příplatky přesčas", 0, { "p25k", "p50k" } },
    { nullptr, 1, { "sone" } },
    { nullptr, 2, { "pohot" } },
    { nullptr, 3, { "auto" } },
    { u"Připojištění", 0, { "ostod" } },
    { nullptr, 4, { "pripost" } },
    { nullptr, 5, { "pripl5" } },
    { nullptr, 6, { "pripl6" } },
    { nullptr, 7, { "pripl7" } },
    { u"Paušál", 0, { "pausal" } },
    { u"Naturální plnění", 0, { "natural" } },
    { u"Cestovní náhrady", 0, { "cestnah" } },
    { u"Připojištění", 0, { "pripojist" } },
    { u"Životní pojištění", 0, { "zivpoj" } },
    { u"Prémie", 0, { "prem" } },
    { u"Odměna z FV", 0, { "ofv" } },
    { u"Odměna ved.prac.", 0, { "odvp" } },
    { u"Odměny jubilea", 0, { "odjub" } },
    { u"Prémie LZ", 0, { "premielz" } },
    { u"Dovolená", 0, { "dovnah" } },
    { u"Placené svátky", 0, { "placsvat" } },
    { u"Ostatní náhrady", 0, { "ostnah" } },
    { u"Minimální mzda", 0, { "minmzda" } },
    { u"Odškodnění daň.část", 0, { "odskod" } },
    { u"Odškod.nedaň.část", 0, { "odskod2" } },
    { u"Podíly na HV", 0, { "podilhv" } },
    { u"Odstupné", 0, { "odstup" } },
    { u"Kapitál.majetek", 0, { "doplnka" } },
    { u"Poj. na odpovědnost(blbost)", 0, { "p_blb" } },
    { u"FKSP", 0, { "fksp" } },
    { u"Hrubý příjem", 0, { "zakld" } },
    { u"Soc.poj.základ", 0, { "spzaklad" } },
    { u"Sociální pojištění", 0, { "pojisoc" } },
    { u"Zdrav.poj.základ", 0, { "zpzaklad" } },
    { u"Zdravotní pojištění", 0, { "pojizdr" } },
    { u"Dílčí základ daně", 0, { "zakld" }, { "pojisoc", "pojizdr" } },
    { u"Připoč.položky", 0, { "pripocet" } },
    { u"Daňové zvýhodnění", 0, { "odeti" } },
    { u"Souběžná činnost", 0, { "soubcin" } },
    { u"Hrubý příjem-Soub.č.", 0, { "danzakl_d" } },
    { u"Soc.poji.základ-Soub.č.", 0, { "spzakl_d" } },
    { u"Soc. pojištění-Soub.č.", 0, { "sppojist_d" } },
    { u"Zdrav.poji.zákl.-Soub.č.", 0, { "zpzakl_d" } },
    { u"Zdrav. pojištění-Soub.č.", 0, { "zppojist_d" } },
    { u"Dílčí základ daně-Soub.č.", 0, { "danzakl_d" }, { "sppojist_d", "zppojist_d" } },
    { u"DPP", 0, { "dpp" } },
    { u"DPČ", 0, { "dpc" } },
    { u"Základ daně", 0, { "danzakl" } },
    { u"Daň ze mzdy měsíční", 0, { "danmz" } },
    { u"Daň ostatní", 0, { "danost" } },
    { u"Základ daň.par.36", 0, { "zaklad10" } },
    { u"Daň par.36", 0, { "dan10" } },
    { u"Roční zúč.daně", 0, { "danrok" } },
    { u"Sleva na dani", 0, { "dansleva" } },
    { u"Daňový bonus", 0, { "danbonus" } },
    { u"Čistý příjem", 0, { "cisty" } },
    { u"Dávky nem.poj.", 0, { "davkynp" } },
    { u"Pojištění,půjčky", 0, { "popu", "pujcky" } },
    { u"Spoření", 0, { "sporeni" } },
    { u"Ostatní srážky", 0, { "srazky" }, { "popu", "sporeni", "pujcky" } },
    { u"Odbory", 0, { "oh" } },
    { u"Záloha", 0, { "zaloha" } },
    { u"Stravné", 0, { "stravne" } },
    { u"Vyplaceno", 0, { "vyplac" } },
    { u"Exekuce fixní", 0, { "exef" } },
    { u"Exekuce přednostní", 0, { "exep" } },
    { u"Exekuce nepřednostní", 0, { "exen" } },
    { u"Doplatek", 0, { "doplat" } },
};

// The master data of the header, as `kmen` holds them today.
const char* const header_fields[] = { "r_cislo", "rjmeno", "datnar", "m_nar", "trv_ulice",
    "trv_psc", "trv_cpop", "trv_mesto", "nastup", "odchod", "datpridu", "dustapar", "datnardu" };

// Pairs of a column of `archcpp` and the month-row column that takes its sum. The first names must
// stand in the query of the parts, the second ones are created from here and read by the rows
// "Soub.č." of the table.
const char* const part_sums[][2] = { { "danzakl", "danzakl_d" }, { "spzaklad", "spzakl_d" },
    { "zpzaklad", "zpzakl_d" }, { "sppojist", "sppojist_d" }, { "zppojist", "zppojist_d" } };

Decimal amount(const ResultSet& rows, int row, const char* column)
{
    return rows.value(row, QLatin1StringView(column)).number();
}

} // namespace

// The captions come out in the order of `sheet_rows`, so one index serves the caption, the value
// and the rate flag. The cut to 40 characters matches the width of `nazev`; the prefix "Přípl.:"
// takes 7 of them, which leaves 33 for the supplement's name.
QStringList wage_sheet_captions(const std::array<QString, 7>& supplement_names)
{
    QStringList out;
    for (const SheetRow& r : sheet_rows)
        out.append((r.supplement
                           ? QStringLiteral("Přípl.:")
                               + supplement_names[std::size_t(r.supplement - 1)].trimmed()
                           : QString::fromUtf16(r.caption))
                .left(40));
    return out;
}

// The index is not checked: it must be from 0 to `wage_sheet_row_count` - 1, here as in
// wage_sheet_value.
bool wage_sheet_row_is_rate(int index)
{
    return sheet_rows[index].rate;
}

Decimal wage_sheet_value(int index, const ResultSet& month_rows, int row)
{
    const SheetRow& r = sheet_rows[index];
    Decimal v;
    // For "Dílčí základ daně", a `zakld` of 20000 with `pojisoc` 1600 and `pojizdr` 900 gives
    // 17500. A row with an empty `minus` is a plain sum.
    for (const char* f : r.plus)
        v = v + amount(month_rows, row, f);
    for (const char* f : r.minus)
        v = v - amount(month_rows, row, f);
    return v;
}

ResultSet wage_sheet_month_rows(kiv::db::Session& session)
{
    QStringList kmen;
    for (const char* f : header_fields)
        kmen << QStringLiteral("k.") + QLatin1String(f);
    // The join leaves out payslips whose employee is not in `kmen`. The order by number and record
    // matters later: the first row of a period takes the secondary parts, and the last row of an
    // employee supplies the header.
    ResultSet rows = session.query(
        QStringLiteral("select %1, %2, k.stav, k.pohl from archpvl p join kmen k on k.cprac = "
                       "p.cprac order by p.cprac, p._recno")
            .arg(kiv::prints::all_fields(session.catalog(), QStringLiteral("archpvl"),
                     QStringLiteral("p")),
                kmen.join(u", ")));
    rows.add_column(Field { QStringLiteral("vosoby"), FieldType::text, 255, 0 });
    // These columns do not exist in the archive; they must be added before the loop over the parts
    // writes into them.
    for (const auto& sum : part_sums)
        rows.add_column(Field { QString::fromLatin1(sum[1]), FieldType::number, 11, 2 });
    rows.add_column(Field { QStringLiteral("stavp"), FieldType::text, 40, 0 });

    std::map<int, QString> dependants;
    const ResultSet persons = session.query(QStringLiteral(
        "select cprac, jmeno, rodci from vyzosoby order by cprac, _recno"));
    // All persons of `vyzosoby` are taken, whatever their `druh`, unlike in settlement_print_rows,
    // which lists only those with `druh` 0. The lookup creates an empty text for a new employee,
    // so the separator comes only from the second person on.
    for (int r = 0; r < persons.row_count(); ++r) {
        QString& text = dependants[int(persons.value(r, u"cprac").integer())];
        if (!text.isEmpty())
            text += QStringLiteral(", ");
        text += persons.value(r, u"jmeno").text().trimmed() + u'-'
            + persons.value(r, u"rodci").text().trimmed();
    }

    // The month row of each employee's period; the first one when a period came twice.
    QHash<QString, int> month_row;
    // The key joins number and period with a bar, for instance "12|032006". Running backwards lets
    // the earlier row overwrite the later one.
    for (int r = rows.row_count() - 1; r >= 0; --r)
        month_row.insert(QString::number(rows.value(r, u"cprac").integer()) + u'|'
                + rows.value(r, u"vo").text().trimmed(),
            r);
    const ResultSet parts = session.query(
        QStringLiteral("select cprac, vo, danzakl, spzaklad, zpzaklad, sppojist, zppojist from "
                       "archcpp where danzakl > 0 order by cprac, _recno"));
    for (int p = 0; p < parts.row_count(); ++p) {
        const auto it = month_row.constFind(QString::number(parts.value(p, u"cprac").integer())
            + u'|' + parts.value(p, u"vo").text().trimmed());
        // A part without a payslip of the same employee and period has no row to go to and is left
        // out of the sheet.
        if (it == month_row.cend())
            continue;
        // Adds to what the row already holds, so several parts of one month sum up: bases of 5000
        // and 3000 make a `danzakl_d` of 8000.
        for (const auto& sum : part_sums)
            rows.set_value(*it, QLatin1StringView(sum[1]),
                Value(amount(rows, *it, sum[1]) + amount(parts, p, sum[0])));
    }

    // Both texts go into every month row of the employee, because the header is later taken from
    // just one of them. The dependants are cut to the 255 characters of the column.
    for (int r = 0; r < rows.row_count(); ++r) {
        const int cprac = int(rows.value(r, u"cprac").integer());
        const auto d = dependants.find(cprac);
        if (d != dependants.end())
            rows.set_value(r, u"vosoby", Value(d->second.left(255)));
        rows.set_value(r, u"stavp",
            Value(kiv::prints::marital_word(
                int(rows.value(r, u"stav").integer()), int(rows.value(r, u"pohl").integer()))));
    }
    rows.first();
    return rows;
}

// Turns the month rows into the printed list. Employees come in the order of `kmen`, their lines
// in the order of `sheet_rows`. The rows must come from wage_sheet_month_rows, or at least carry
// the same columns, since the header and the values are looked up by name.
ResultSet nacti_m(kiv::db::Session& session, const ResultSet& month_rows,
    const std::array<QString, 7>& supplement_names,
    const std::function<void(const QString&)>& progress)
{
    const QStringList captions = wage_sheet_captions(supplement_names);

    // The order of these columns is binding: the values below are appended by position, first
    // number and caption, then twelve months, the total and the header.
    QList<Field> columns { Field { QStringLiteral("cprac"), FieldType::number, 5, 0 },
        Field { QStringLiteral("nazev"), FieldType::text, 40, 0 } };
    for (int m = 1; m <= 12; ++m)
        columns.append(Field { QStringLiteral("m%1").arg(m), FieldType::number, 12, 2 });
    columns.append(Field { QStringLiteral("celkem"), FieldType::number, 14, 2 });
    // The header: the name on the payslip, his master data, the payslip's cost centre.
    const QStringList header { QStringLiteral("jmeno"), QStringLiteral("r_cislo"),
        QStringLiteral("rjmeno"), QStringLiteral("datnar"), QStringLiteral("m_nar"),
        QStringLiteral("trv_ulice"), QStringLiteral("trv_psc"), QStringLiteral("trv_cpop"),
        QStringLiteral("trv_mesto"), QStringLiteral("stavp"), QStringLiteral("str"),
        QStringLiteral("nastup"), QStringLiteral("vosoby"), QStringLiteral("odchod"),
        QStringLiteral("datpridu"), QStringLiteral("dustapar"), QStringLiteral("datnardu") };
    QList<int> header_columns;
    // Each header field copies its definition from the month rows. `header_columns` keeps the
    // source positions in the same order, so the values collected later fall under the right
    // columns. Only `jmeno` changes its name, to `jmeno_a`.
    for (const QString& name : header) {
        const int c = month_rows.column_index(name);
        Field f = month_rows.column(c);
        f.name = name == u"jmeno" ? QStringLiteral("jmeno_a") : name;
        columns.append(f);
        header_columns.append(c);
    }
    ResultSet c_tisk(QStringLiteral("c_tisk"), columns);

    // The month rows of each employee, in their order.
    std::map<int, QList<int>> by_employee;
    for (int r = 0; r < month_rows.row_count(); ++r)
        by_employee[int(month_rows.value(r, u"cprac").integer())].append(r);

    const ResultSet list
        = session.query(QStringLiteral("select cprac from kmen order by cprac"));
    const int count = list.row_count();
    for (int i = 0; i < count; ++i) {
        // The share counts every employee of `kmen`, also those skipped just below for having no
        // payslips.
        if (progress)
            progress(fill_progress_text(i + 1, count));
        const int cprac = int(list.value(i, 0).integer());
        const auto rows = by_employee.find(cprac);
        if (rows == by_employee.end())
            continue;
        // The first month row of each month of the year.
        std::array<int, 12> of_month;
        // -1 marks a month without a payslip; its value is then zero.
        of_month.fill(-1);
        for (int r : rows->second) {
            // "032006" gives month 3 and so slot 2. The year is not read, so the rows of an
            // employee should belong to one year. An unreadable period gives 0 and is passed over.
            const int month = month_rows.value(r, u"vo").text().trimmed().left(2).toInt();
            if (month >= 1 && month <= 12 && of_month[std::size_t(month - 1)] < 0)
                of_month[std::size_t(month - 1)] = r;
        }
        // The last stored payslip supplies the header, so a name or cost centre changed during the
        // year appears in its latest form.
        QList<Value> head;
        for (int c : header_columns)
            head.append(month_rows.value(rows->second.last(), c));
        for (int index = 0; index < wage_sheet_row_count; ++index) {
            QList<Value> values { Value(Decimal(cprac)), Value(captions[index]) };
            bool any = false;
            Decimal total;
            for (int m = 0; m < 12; ++m) {
                const Decimal v = of_month[std::size_t(m)] < 0
                    ? Decimal()
                    : wage_sheet_value(index, month_rows, of_month[std::size_t(m)]);
                // One non-zero month is enough to keep the line, even when the total is zero, as
                // with 500 in one month and -500 in another. Testing the total instead would lose
                // such a line.
                any = any || !v.is_zero();
                total = total + v;
                values.append(Value(v));
            }
            // A rate gets an empty value rather than none at all; leaving it out would shift the
            // header values by one column.
            values.append(wage_sheet_row_is_rate(index) ? Value() : Value(total));
            // An item that is zero in all twelve months is not printed, so the number of lines
            // differs between employees.
            if (any)
                c_tisk.append_row(values + head);
        }
    }
    c_tisk.first();
    return c_tisk;
}

kiv::prints::PrintDecl wage_sheet_print()
{
    kiv::prints::PrintDecl d;
    d.caption = QStringLiteral("Mzdové listy");
    d.tooltip = d.caption;
    d.layouts = { QStringLiteral("truzav_3") };
    d.output = kiv::prints::Output::paper;
    d.empty_test = kiv::prints::EmptyTest::none;
    // Delivers only the month rows; the list itself is made by the step below, which has the port
    // for the progress texts and the supplement names from the settings.
    d.build = [](kiv::db::Session& s, const kiv::prints::PrintContext&) {
        return kiv::prints::selected_rows(wage_sheet_month_rows(s));
    };
    // `nacti_m` with its progress in the wait window.
    d.steps = { [](kiv::prints::PrintData& data,
                    kiv::prints::StepEnv& env) -> std::optional<kiv::prints::Refusal> {
        // The month rows are the input and are replaced by the result, so the layout sees the
        // finished list; a step placed after this one would no longer find the payslip columns.
        data.rows = nacti_m(env.session, data.rows, env.context.settings.nastav.text,
            [&env](const QString& text) { env.port.show_wait(text); });
        env.port.clear_wait();
        return std::nullopt;
    } };
    return d;
}

} // namespace kiv::yearend
