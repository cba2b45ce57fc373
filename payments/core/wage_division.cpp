/*
 * Divides payroll amounts of employees among units, centres and accounts by percentage, and builds
 * an accounting voucher from the result. The rows live in kmen_deleni: the edit functions change
 * them one field at a time, update_division recalculates their amounts from the payslips, and
 * build_division_voucher turns the stored amounts into document lines. The voucher does not
 * recalculate, so an update has to run after percentages or payslips change. Database work that
 * goes through in_transaction is committed whole or not at all, and a failure names the step it
 * had reached.
 */
#include "payments/core/wage_division.h"

#include "payments/core/infokiv.h"
#include "payments/core/posting_build.h"
#include "payments/core/posting_document.h"
#include "personnel/core/payment_tables.h"
#include "platform/db/error.h"
#include "platform/db/session.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>

namespace kiv::payments {

using decimal::Decimal;
using kiv::db::FieldType;
using kiv::db::Session;
using kiv::db::Value;

namespace {

// Codes are stored as they were typed, so comparisons and keys go through this form: "spz " and
// "SPZ" are the same item.
QString norm_code(const QString& code)
{
    return code.trimmed().toUpper();
}

Decimal dec(const kiv::db::ResultSet& rs, int row, int column)
{
    return rs.value(row, column).number();
}

const QString busy_text = QStringLiteral(
    "Účetní doklad právě vytváří nebo upravuje jiný uživatel. Zkuste to prosím později.");

QString failed(const QString& what, const QString& step, const QString& error)
{
    // The three texts are filled in by one call, so a percent sign with a digit inside the
    // database's error text is not taken for a placeholder.
    return QStringLiteral("%1, chyba v kroku „%2“: %3").arg(what, step, error);
}

// Runs `body` in one transaction; an error rolls back and names the step it reached.
template <class Body>
QString in_transaction(Session& s, const QString& what, QString& step,
    const std::function<void(const QString&)>& hook, Body&& body)
{
    // The step is stored before the hook runs, so an exception thrown by the hook is reported
    // under the new step. The variable belongs to the caller, which must give it a first value in
    // case opening the transaction already fails.
    auto at = [&](const QString& name) {
        step = name;
        if (hook)
            hook(name);
    };
    try {
        // When `body` or the commit throws, this object is destroyed without a completed commit,
        // and that is what rolls the changes back. A body that wants to give up therefore has to
        // throw; a plain return commits.
        kiv::db::Transaction t(s);
        body(at);
        t.commit();
        return {};
    } catch (const kiv::db::DbError& e) {
        return failed(what, step, e.message());
    } catch (const std::exception& e) {
        return failed(what, step, QString::fromLocal8Bit(e.what()));
    }
}

} // namespace

const QList<DivisionItem>& division_items()
{
    // The codes are in capitals because they are compared with the output of norm_code. A code
    // added here also needs a branch in item_amount; without one compute_division leaves its rows
    // with their old amounts.
    static const QList<DivisionItem> items {
        { QStringLiteral("SPZ"), QStringLiteral("SPZ-Sociální pojištění zaměstnanec") },
        { QStringLiteral("SPF"), QStringLiteral("SPF-Sociální pojištění firma") },
        { QStringLiteral("SPV"), QStringLiteral("SPV-Soc.pojištění zam.+firma") },
        { QStringLiteral("ZPZ"), QStringLiteral("ZPZ-Zdrav.poj.zam.") },
        { QStringLiteral("ZPF"), QStringLiteral("ZPF-Zdrav.poj.fi.") },
        { QStringLiteral("ZPV"), QStringLiteral("ZPV-Zdrav.poj. zam.+fi.") },
        { QStringLiteral("D"), QStringLiteral("D-doplatek mzdy") },
        { QStringLiteral("H"), QStringLiteral("H-hrubá mzda") },
    };
    return items;
}

std::optional<DivisionItem> division_item(const QString& code)
{
    // An unknown or empty code gives no item, and voucher_lines uses that to leave the row out of
    // the document.
    const QString c = norm_code(code);
    for (const DivisionItem& i : division_items())
        if (i.code == c)
            return i;
    return std::nullopt;
}

const QStringList& division_fields()
{
    // Besides naming the columns, this list limits what set_division_field may change; _recno is
    // not in it and so cannot be edited.
    static const QStringList fields { QStringLiteral("cprac"), QStringLiteral("polozka_d"),
        QStringLiteral("proc"), QStringLiteral("kc_d"), QStringLiteral("ucetj_d"),
        QStringLiteral("strd_d"), QStringLiteral("ucet_d"), QStringLiteral("celkem") };
    return fields;
}

const QStringList& division_captions()
{
    // Runs parallel to division_fields: the caption at an index belongs to the field at the same
    // index, so both lists must change together.
    static const QStringList captions { QStringLiteral("Cprac"), QStringLiteral("Kód dělení"),
        QStringLiteral("Procento"), QStringLiteral("Kč procento"), QStringLiteral("Ucetj"),
        QStringLiteral("Strd"), QStringLiteral("Ucet"), QStringLiteral("Celkem Kč") };
    return captions;
}

QList<DivisionRow> division_rows(Session& s)
{
    // The order by _recno carries meaning. The last row of an item in this order takes the
    // rounding remainder, and check_percentages reports the first item in this order that fails.
    const auto rs = s.query(QStringLiteral("select _recno, cprac, polozka_d, proc, kc_d, ucetj_d, "
                                           "strd_d, ucet_d, celkem from kmen_deleni "
                                           "order by _recno"));
    QList<DivisionRow> out;
    for (int i = 0; i < rs.row_count(); ++i) {
        DivisionRow r;
        r.recno = rs.value(i, 0).integer();
        r.cprac = int(dec(rs, i, 1).whole());
        r.polozka_d = rs.value(i, 2).text();
        r.proc = dec(rs, i, 3);
        r.kc_d = dec(rs, i, 4);
        r.ucetj_d = rs.value(i, 5).text();
        r.strd_d = rs.value(i, 6).text();
        r.ucet_d = rs.value(i, 7).text();
        r.celkem = dec(rs, i, 8);
        out << r;
    }
    return out;
}

DivisionOpening open_division(Session& s)
{
    DivisionOpening o;
    // The setting holds the period as MMYYYY, so its first two characters are the month. Without
    // the setting `mes` keeps its initial value.
    const Value vo = s.scalar(QStringLiteral("select obsah1 from minfo where klic = 'VO'"));
    if (!vo.is_null())
        o.mes = vo.text().trimmed().left(2);
    return o;
}

// --- edits -------------------------------------------------------------------------------------

DivisionChange add_division_row(Session& s, bool gloprkiv)
{
    DivisionChange c;
    if (!gloprkiv) {
        c.message = QString::fromUtf16(no_right_text);
        return c;
    }
    try {
        kiv::db::Transaction t(s);
        // The row starts with employee 0, a number set_division_field would refuse. The user has
        // to enter a real one; until then an update normally lists 0 among the numbers not found.
        s.exec(QStringLiteral("insert into kmen_deleni (cprac) values (0)"));
        // Relies on a new row getting the highest _recno. It is read inside the same transaction
        // as the insert, before the commit.
        c.recno = s.scalar(QStringLiteral("select max(_recno) from kmen_deleni")).integer();
        t.commit();
        c.ok = true;
        c.rows = 1;
    } catch (const kiv::db::DbError& e) {
        c.message = QStringLiteral("Nový řádek nebyl přidán: %1").arg(e.message());
    }
    return c;
}

DivisionChange set_division_field(
    Session& s, std::int64_t recno, const QString& field, const QString& typed, bool gloprkiv)
{
    DivisionChange c;
    c.recno = recno;
    if (!gloprkiv) {
        c.message = QString::fromUtf16(no_right_text);
        return c;
    }
    // Type, width and decimals come from the table's declaration, so the tests below follow it
    // when a column changes.
    const kiv::db::TableDecl decl = personnel::kmen_deleni_table();
    const kiv::db::Field* f = decl.find_field(field);
    // Both conditions matter: the column must exist in the table and be listed as editable. The
    // name is later put into the SQL text, so nothing but a declared column gets that far.
    if (!f || !division_fields().contains(field)) {
        c.message = QStringLiteral("Pole %1 nelze opravit.").arg(field);
        return c;
    }
    Value value;
    // The employee number is handled ahead of the other numeric fields because its rule is
    // stricter: a whole number from 1 to 9999 that exists in kmen. An empty entry is refused here,
    // while other numeric fields read it as zero.
    if (field == u"cprac") {
        bool ok = false;
        const int n = typed.trimmed().toInt(&ok);
        if (!ok || n <= 0 || n > 9999) {
            c.message = QStringLiteral("Číslo zaměstnance „%1“ není celé kladné číslo.")
                            .arg(typed.trimmed());
            return c;
        }
        if (s.scalar(
                 QStringLiteral("select count(*) from kmen where cprac = ?"), { Value(Decimal(n)) })
                .integer()
            == 0) {
            c.message = QStringLiteral("Zaměstnanec číslo %1 neexistuje.").arg(n);
            return c;
        }
        value = Value(Decimal(n));
    } else if (f->type == FieldType::number) {
        // Clearing a numeric field means zero and is not an error.
        const std::optional<Decimal> n = typed.trimmed().isEmpty()
            ? std::optional<Decimal>(Decimal(0))
            : Decimal::parse(typed);
        if (!n) {
            c.message = QStringLiteral("Hodnota „%1“ není číslo.").arg(typed.trimmed());
            return c;
        }
        // Rounds to the decimals of the field and compares. With two decimals 12.345 becomes
        // 12.35, differs and is refused, while 12.30 stays equal and passes.
        if (n->round_half_away(f->decimals) != *n) {
            c.message
                = QStringLiteral("Hodnota smí mít nejvýše %1 desetinná místa.").arg(f->decimals);
            return c;
        }
        // Both limits are allowed, and the test looks at this row alone. Whether the rows of an
        // item add up to 100 is left to check_percentages.
        if (field == u"proc" && (n->is_negative() || *n > Decimal(100))) {
            c.message = QStringLiteral("Procento musí být od 0 do 100.");
            return c;
        }
        // A value too wide for its field is refused, never cut.
        const QString whole = QString::number(n->abs().whole());
        // The width counts the decimal point and a minus sign too. A field of width 8 with 2
        // decimals leaves 8 - 2 - 1 = 5 whole digits, so 12345.67 fits; with a minus sign only 4
        // digits do.
        if (whole.size() + (n->is_negative() ? 1 : 0) > f->width - f->decimals - 1) {
            c.message = QStringLiteral("Hodnota „%1“ je pro pole %2 příliš velká.")
                            .arg(typed.trimmed(), field);
            return c;
        }
        value = Value(*n);
    } else {
        QString text = typed.trimmed();
        if (text.size() > f->width) {
            c.message
                = QStringLiteral("Hodnota pole %1 je delší než %2 znaků.").arg(field).arg(f->width);
            return c;
        }
        value = Value(text);
    }
    try {
        kiv::db::Transaction t(s);
        // A column name cannot be bound as a parameter, so it is inserted as text, taken from the
        // declaration and not from the caller. The value and the row number are bound.
        const qint64 n
            = s.exec(QStringLiteral("update kmen_deleni set %1 = ? where _recno = ?").arg(f->name),
                { value, Value(recno) });
        // No row matched, so the function leaves without a commit and the caller gets a message
        // instead of a silent success.
        if (n == 0) {
            c.message
                = QStringLiteral("Řádek mezitím vymazal jiný uživatel. Změna nebyla uložena.");
            return c;
        }
        t.commit();
        c.ok = true;
        c.rows = 1;
    } catch (const kiv::db::DbError& e) {
        c.message = QStringLiteral("Změna nebyla uložena: %1").arg(e.message());
    }
    return c;
}

DivisionChange delete_division_row(Session& s, std::int64_t recno, bool gloprkiv)
{
    DivisionChange c;
    c.recno = recno;
    if (!gloprkiv) {
        c.message = QString::fromUtf16(no_right_text);
        return c;
    }
    try {
        kiv::db::Transaction t(s);
        // A row that is already gone is no error here: `ok` becomes true with zero rows, unlike in
        // set_division_field, where a missing row is refused.
        c.rows = int(
            s.exec(QStringLiteral("delete from kmen_deleni where _recno = ?"), { Value(recno) }));
        t.commit();
        c.ok = true;
    } catch (const kiv::db::DbError& e) {
        c.message = QStringLiteral("Řádek nebyl vymazán: %1").arg(e.message());
    }
    return c;
}

// --- "Aktualizace" -----------------------------------------------------------------------------

Decimal employer_social(Decimal spzaklad)
{
    // The rate is parsed from text to keep it exact in decimal. A base of 10001 gives 2600.26,
    // which is rounded up to 2601 crowns.
    return (spzaklad * Decimal::parse(u"0.26").value()).round_up_crowns();
}

Decimal employer_health(Decimal zpzaklad, Decimal employee)
{
    // The whole contribution is rounded up first and the employee's part is then taken off, so the
    // two parts add up to the rounded total. A base of 10001 gives 1350.135, rounded to 1351; with
    // 451 from the employee, 900 remain.
    return (zpzaklad * Decimal::parse(u"0.135").value()).round_up_crowns() - employee;
}

QMap<int, DivisionFigures> division_figures(Session& s, bool payslip_only)
{
    QMap<int, DivisionFigures> out;
    const auto pvl = s.query(QStringLiteral("select cprac, doplat, spzaklad, zpzaklad, pojisoc, "
                                            "pojizdr, zakld from pvl order by cprac, _recno"));
    for (int i = 0; i < pvl.row_count(); ++i) {
        DivisionFigures f;
        f.doplat = dec(pvl, i, 1);
        f.spzaklad = dec(pvl, i, 2);
        f.zpzaklad = dec(pvl, i, 3);
        f.pojisoc = dec(pvl, i, 4);
        f.pojizdr = dec(pvl, i, 5);
        f.zakld = dec(pvl, i, 6);
        f.social_employer = employer_social(f.spzaklad);
        f.health_employer = employer_health(f.zpzaklad, f.pojizdr);
        // Inserting replaces an earlier entry with the same key, so if an employee has several
        // payslip rows, the one with the highest _recno counts. They are not added up.
        out.insert(int(dec(pvl, i, 0).whole()), f);
    }
    // With this switch the figures come from the payslips alone; otherwise the insurance parts
    // kept in cprap are added to them below.
    if (payslip_only)
        return out;
    const auto parts
        = s.query(QStringLiteral("select cprac, spzaklad, zpzaklad, sppojist, zppojist from cprap "
                                 "where sppojist <> ? or zppojist <> ? order by cprac, _recno"),
            { Value(Decimal(0)), Value(Decimal(0)) });
    for (int i = 0; i < parts.row_count(); ++i) {
        auto it = out.find(int(dec(parts, i, 0).whole()));
        if (it == out.end())
            continue; // parts of an employee without a payslip are not divided
        const Decimal sp = dec(parts, i, 1), zp = dec(parts, i, 2);
        const Decimal sppojist = dec(parts, i, 3), zppojist = dec(parts, i, 4);
        // A part adds to the insurance bases and contributions only; the payout and zakld remain
        // those of the payslip.
        it->spzaklad += sp;
        it->zpzaklad += zp;
        it->pojisoc += sppojist;
        it->pojizdr += zppojist;
        // Each part is rounded up by itself before it is added. Two bases of 101 give 26.26 each,
        // so 27 + 27 = 54, whereas one base of 202 would give 53.
        it->social_employer += employer_social(sp);
        it->health_employer += employer_health(zp, zppojist);
    }
    return out;
}

std::optional<Decimal> item_amount(const DivisionFigures& f, const QString& code)
{
    // The result distinguishes an unknown code, which has no value, from a known code whose amount
    // is zero. compute_division leaves the first alone and writes zeros for the second.
    const QString c = norm_code(code);
    if (c == u"SPZ")
        return f.pojisoc;
    if (c == u"SPF")
        return f.social_employer;
    // The two combined codes, SPV and ZPV, are sums of the separate figures, so they agree to the
    // haller with the employee and employer items.
    if (c == u"SPV")
        return f.social_employer + f.pojisoc;
    if (c == u"ZPZ")
        return f.pojizdr;
    if (c == u"ZPF")
        return f.health_employer;
    if (c == u"ZPV")
        return f.health_employer + f.pojizdr;
    if (c == u"D")
        return f.doplat;
    if (c == u"H")
        return f.zakld;
    return std::nullopt;
}

// Takes the rows by value and returns them in the same order and number. update_division depends
// on this when it compares old and new rows by index.
DivisionUpdate compute_division(QList<DivisionRow> rows, const QMap<int, DivisionFigures>& figures)
{
    DivisionUpdate u;
    // The rows of one employee's item, wherever they stand, for the rounding remainder.
    QHash<QString, QList<int>> items;
    for (int i = 0; i < rows.size(); ++i) {
        DivisionRow& r = rows[i];
        const auto f = figures.constFind(r.cprac);
        if (f == figures.constEnd()) {
            // Without figures the old amounts must not survive, since the voucher would still post
            // them. The employee's number is noted once, however many rows there are.
            r.kc_d = Decimal(0);
            r.celkem = Decimal(0);
            if (!u.not_found.contains(r.cprac))
                u.not_found << r.cprac;
            continue;
        }
        const std::optional<Decimal> amount = item_amount(*f, r.polozka_d);
        if (!amount)
            continue; // an unknown code keeps its amounts
        // celkem holds the whole amount of the item and is the same in each of its rows; kc_d
        // holds this row's share.
        r.celkem = *amount;
        r.kc_d = amount->is_zero() ? Decimal(0) : amount->percent(r.proc).round_half_away(2);
        // Rows are collected under employee and normalised code, so they form one item even when
        // they are not adjacent or the code is typed in different case. The indexes go in by
        // rising position.
        items[QString::number(r.cprac) + u'|' + norm_code(r.polozka_d)] << i;
    }
    // The hash has no fixed order, which does no harm because each item touches only its own rows.
    for (const QList<int>& shares : std::as_const(items)) {
        Decimal percent, others;
        for (int i : shares)
            percent += rows[i].proc;
        // The percentages must total exactly 100. Three rows of 33.33 make 99.99, so their rounded
        // shares stay as they are. The amount is the same in all rows of the item, so looking at
        // the first is enough.
        if (percent != Decimal(100) || rows[shares.first()].celkem.is_zero())
            continue; // an item not divided into 100 % has no remainder to place
        for (int k = 0; k + 1 < shares.size(); ++k)
            others += rows[shares[k]].kc_d;
        DivisionRow& last = rows[shares.last()];
        // The last row takes what the others leave. For 1000.01 split 50 and 50, both shares round
        // to 500.01, which is 0.01 too much; the last one becomes 1000.01 - 500.01 = 500.00. A
        // single row of 100 % gets the whole amount.
        last.kc_d = last.celkem - others;
    }
    u.rows = std::move(rows);
    return u;
}

QString update_done_text()
{
    return QStringLiteral("Aktualizace skončila");
}

QString not_found_text(int cprac)
{
    return QStringLiteral("Číslo: ") + QString::number(cprac) + QStringLiteral(" nenalezeno");
}

DivisionUpdateResult update_division(Session& s, const QString& program_folder, bool gloprkiv,
    const std::function<void(const QString&)>& step_hook)
{
    DivisionUpdateResult result;
    if (!gloprkiv) {
        result.message = QString::fromUtf16(no_right_text);
        return result;
    }
    // Set before the transaction opens, so that a failure to open it also names a step.
    QString step = QStringLiteral("čtení mezd");
    DivisionUpdate update;
    const QString error = in_transaction(
        s, QStringLiteral("Aktualizace neproběhla"), step, step_hook, [&](const auto& at) {
            // Passes the step's own current name, which changes nothing in it but lets the hook
            // hear of the first step.
            at(step);
            const auto figures = division_figures(s, qv_marker(program_folder));
            at(QStringLiteral("výpočet podílů"));
            // The rows are read in the same transaction that writes them back, and this copy is
            // kept to find out which ones changed.
            const QList<DivisionRow> before = division_rows(s);
            update = compute_division(before, figures);
            at(QStringLiteral("uložení podílů"));
            for (int i = 0; i < before.size(); ++i) {
                const DivisionRow& r = update.rows[i];
                // Only rows whose amounts differ are written, so the count in the result is the
                // number of changed rows, and a second run on unchanged data gives 0.
                if (r.kc_d == before[i].kc_d && r.celkem == before[i].celkem)
                    continue;
                s.exec(
                    QStringLiteral("update kmen_deleni set kc_d = ?, celkem = ? where _recno = ?"),
                    { Value(r.kc_d), Value(r.celkem), Value(r.recno) });
                ++result.rows;
            }
        });
    if (!error.isEmpty()) {
        result.message = error;
        // The counter grew while the updates ran, but they have been rolled back, so it must
        // return to zero.
        result.rows = 0;
        return result;
    }
    result.done = true;
    // Missing employees do not make the update fail; the remaining rows are saved and the caller
    // can report these numbers.
    result.not_found = update.not_found;
    return result;
}

// --- "Kotrola  na %" ---------------------------------------------------------------------------

QString check_percentages(const QList<DivisionRow>& rows)
{
    // The hashes have no order of their own, so this list remembers the items as they first appear
    // and makes the reported item predictable.
    QList<QString> order;
    QHash<QString, Decimal> totals;
    QHash<QString, const DivisionRow*> named;
    for (const DivisionRow& r : rows) {
        const QString key = QString::number(r.cprac) + u'|' + norm_code(r.polozka_d);
        if (!totals.contains(key))
            order << key;
        totals[key] += r.proc;
        // Ends up at the last row of the item, whose code is then shown as it was typed. The
        // pointer leads into the caller's list, which is not changed while this function runs.
        named[key] = &r;
    }
    for (const QString& key : order)
        if (totals.value(key) != Decimal(100)) {
            // Reports just the first item that fails, so the check has to be repeated after a
            // correction. Shares of 60 and 30 make 90 and are reported; 60 and 40 pass. An empty
            // result means that all items add up.
            const DivisionRow& r = *named.value(key);
            return QStringLiteral("Záznam s kódem: ") + r.polozka_d
                + QStringLiteral(" není rozdělena do 100%, pro číslo pracovníka: ")
                + QString::number(r.cprac);
        }
    return {};
}

QString check_done_text()
{
    return QStringLiteral("kontrola dokončena ");
}

// --- "KOPIE Č.prac" ----------------------------------------------------------------------------

DivisionChange copy_division(Session& s, const QString& typed_cprac, const QString& old_code,
    const QString& new_code, bool gloprkiv)
{
    DivisionChange c;
    if (!gloprkiv) {
        c.message = QString::fromUtf16(no_right_text);
        return c;
    }
    bool ok = false;
    const int cprac = typed_cprac.trimmed().toInt(&ok);
    // The same limits as for typing an employee number, but kmen is not asked. A number without
    // matching rows ends with `ok` true and zero rows.
    if (!ok || cprac <= 0 || cprac > 9999) {
        c.message = QStringLiteral("Číslo zaměstnance „%1“ není celé kladné číslo.")
                        .arg(typed_cprac.trimmed());
        return c;
    }
    // The new code is normalised before it is stored, and its length limit is taken from the
    // declared width of the column.
    const QString code = norm_code(new_code);
    const int width = personnel::kmen_deleni_table().find_field(u"polozka_d")->width;
    if (code.isEmpty() || code.size() > width) {
        c.message = QStringLiteral("Nový kód „%1“ musí mít 1 až %2 znaky.").arg(code).arg(width);
        return c;
    }
    QString step = QStringLiteral("kopie podílů");
    const QString error = in_transaction(
        s, QStringLiteral("Kopie neproběhla"), step, {}, [&](const auto&) {
            // The complete list is read before the first insert, so the new rows are not met by
            // this loop, even when the old and the new code are equal.
            for (const DivisionRow& r : division_rows(s)) {
                if (r.cprac != cprac || norm_code(r.polozka_d) != norm_code(old_code))
                    continue;
                // The amounts are copied as they stand, so they still belong to the old code until
                // update_division runs.
                s.exec(QStringLiteral("insert into kmen_deleni (cprac, polozka_d, proc, kc_d, "
                                      "ucetj_d, strd_d, ucet_d, celkem) "
                                      "values (?, ?, ?, ?, ?, ?, ?, ?)"),
                    { Value(Decimal(r.cprac)), code, Value(r.proc), Value(r.kc_d), r.ucetj_d,
                        r.strd_d, r.ucet_d, Value(r.celkem) });
                ++c.rows;
            }
            // With nothing copied, the highest row number would point to an unrelated row, so it
            // is looked up only after an insert.
            if (c.rows)
                c.recno = s.scalar(QStringLiteral("select max(_recno) from kmen_deleni")).integer();
        });
    if (!error.isEmpty()) {
        // The inserts were rolled back, so neither the count nor the row number may remain in the
        // result.
        c.message = error;
        c.rows = 0;
        c.recno = 0;
        return c;
    }
    c.ok = true;
    return c;
}

// --- the voucher -------------------------------------------------------------------------------

namespace {

// The agreements' payslips (kind 8) with the employee's unit and place of payment.
kiv::db::ResultSet agreement_payslips(Session& s)
{
    // The callers use these positions: 0 unit, 1 place of payment, 2 doplat, 3 danost, 4 dan10, 5
    // pojisoc, 6 pojizdr. Trimming and capitals are done in the SQL so that the test for "U" and
    // the grouping by unit can compare directly.
    return s.query(
        QStringLiteral(
            "select trim(k.ucetj), upper(trim(k.mistvyp)), p.doplat, p.danost, p.dan10, p.pojisoc, "
            "p.pojizdr from pvl p join kmen k on k.cprac = p.cprac where k.druh_pom = ? "
            "order by p._recno"),
        { Value(Decimal(8)) });
}

kiv::db::ResultSet by_unit(const QString& name, const QStringList& columns,
    const kiv::db::ResultSet& rows, const QList<int>& sources, bool bank_only)
{
    // The sorted map yields one row for each unit, in order of the unit's text. `sources` holds
    // query positions and must match `columns` in number and order, as the sum at an index goes
    // into the column at that index.
    QMap<QString, QList<Decimal>> sums;
    for (int i = 0; i < rows.row_count(); ++i) {
        if (bank_only && rows.value(i, 1).text() != u"U")
            continue;
        QList<Decimal>& sum = sums[rows.value(i, 0).text()];
        // The first row of a unit creates zero sums; on later rows the size already fits and the
        // sums are kept.
        sum.resize(sources.size());
        for (int k = 0; k < sources.size(); ++k)
            sum[k] += dec(rows, i, sources[k]);
    }
    QList<kiv::db::Field> fields { { QStringLiteral("ucetj"), FieldType::text, 10, 0 } };
    for (const QString& c : columns)
        fields.append({ c, FieldType::number, 14, 2 });
    kiv::db::ResultSet out(name, fields);
    for (auto it = sums.cbegin(); it != sums.cend(); ++it) {
        QList<Value> values { it.key() };
        for (const Decimal& d : it.value())
            values << Value(d);
        out.append_row(values);
    }
    out.first();
    return out;
}

} // namespace

kiv::db::ResultSet c_banka(Session& s)
{
    // Only the payout is limited to employees paid through the bank; c_dan and c_soc count the
    // agreements whatever their place of payment.
    return by_unit(QStringLiteral("C_BANKA"), { QStringLiteral("doplat") }, agreement_payslips(s),
        { 2 }, true);
}

kiv::db::ResultSet c_dan(Session& s)
{
    return by_unit(QStringLiteral("C_DAN"), { QStringLiteral("danost"), QStringLiteral("dan10") },
        agreement_payslips(s), { 3, 4 }, false);
}

kiv::db::ResultSet c_soc(Session& s)
{
    // These sums cover all units together, and the set has no ucetj column, so the voucher lines
    // made from it carry an empty unit.
    Decimal soc, zdr;
    const auto pvl = agreement_payslips(s);
    for (int i = 0; i < pvl.row_count(); ++i) {
        soc += dec(pvl, i, 5);
        zdr += dec(pvl, i, 6);
    }
    // Parts of the type DC are added to the payslips of the agreements, here without looking at
    // the employee's kind or at whether a payslip exists.
    const auto parts = s.query(QStringLiteral(
        "select sppojist, zppojist from cprap where upper(trim(typpp)) = 'DC' order by _recno"));
    for (int i = 0; i < parts.row_count(); ++i) {
        soc += dec(parts, i, 0);
        zdr += dec(parts, i, 1);
    }
    kiv::db::ResultSet out(QStringLiteral("C_SOC"),
        { { QStringLiteral("pojisoc"), FieldType::number, 14, 2 },
            { QStringLiteral("pojizdr"), FieldType::number, 14, 2 } });
    // There is exactly one row even when both sums are zero; voucher_lines leaves out zero
    // amounts.
    out.append_row({ Value(soc), Value(zdr) });
    out.first();
    return out;
}

QList<DocumentLine> voucher_lines(const QList<DivisionRow>& rows, const kiv::db::ResultSet& banka,
    const kiv::db::ResultSet& dan, const kiv::db::ResultSet& soc, const QString& mes,
    const QString& denik)
{
    QList<DocumentLine> out;
    const QString kod = denik.trimmed();
    auto line = [&](const QString& ucetj, const QString& strd, const QString& ucet,
                    const QString& text, Decimal md, Decimal dl) {
        DocumentLine l;
        l.ucetj = ucetj.trimmed();
        l.kod = kod;
        l.mes = mes.trimmed();
        l.strd = strd.trimmed();
        l.ucet = ucet.trimmed();
        l.text = text;
        l.md = md;
        l.dl = dl;
        out << l;
    };
    for (const DivisionRow& r : rows) {
        const auto item = division_item(r.polozka_d);
        // Rows with an unknown code or a zero share give no line, so a division that was never
        // updated adds nothing to the voucher.
        if (!item || r.kc_d.is_zero())
            continue;
        // The shares go into `md`, with a text such as "D-doplatek mzdy, č. 12"; the lines added
        // through `credit` fill `dl` instead.
        line(r.ucetj_d, r.strd_d, r.ucet_d,
            item->legend + QStringLiteral(", č. ") + QString::number(r.cprac), r.kc_d, Decimal(0));
    }
    auto credit = [&](const kiv::db::ResultSet& set, const char* column, const QString& text) {
        // A negative index tells that the set has no unit column, as with C_SOC, and the line then
        // gets an empty unit.
        const int unit = set.column_index(u"ucetj");
        const int c = set.column_index(QLatin1String(column));
        for (int i = 0; i < set.row_count(); ++i) {
            const Decimal amount = set.value(i, c).number();
            if (!amount.is_zero())
                line(unit < 0 ? QString() : set.value(i, unit).text(), {}, {}, text, Decimal(0),
                    amount);
        }
    };
    credit(banka, "doplat", QStringLiteral("Doplatek dohod o PČ převodem"));
    credit(dan, "danost", QStringLiteral("Záloha na daň dohod o PČ"));
    credit(dan, "dan10", QStringLiteral("Srážková daň dohod o PČ"));
    credit(soc, "pojisoc", QStringLiteral("Sociální pojištění dohod o PČ"));
    credit(soc, "pojizdr", QStringLiteral("Zdravotní pojištění dohod o PČ"));
    return out;
}

VoucherResult build_division_voucher(Session& s, const QString& mes, const QString& denik,
    bool gloprkiv, const std::function<void(const QString&)>& step_hook)
{
    VoucherResult result;
    if (!gloprkiv) {
        result.message = QString::fromUtf16(no_right_text);
        return result;
    }
    bool whole = false;
    const int month = mes.trimmed().toInt(&whole);
    // Two characters are required, so "3" is refused and "03" passes. Month 13 is accepted as
    // well.
    if (mes.trimmed().size() != 2 || !whole || month < 1 || month > 13) {
        result.message = QStringLiteral("Měsíc dokladu musí být dvě číslice od 01 do 13.");
        return result;
    }
    if (denik.trimmed().isEmpty()) {
        result.message = QStringLiteral("Zadejte deník dokladu.");
        return result;
    }
    // The lock is taken before anything is read or numbered and is held until the document is
    // committed, so two users cannot build it at the same time.
    if (!s.lock_table(QStringLiteral("upol"))) {
        result.message = busy_text;
        return result;
    }
    struct Unlock
    {
        Session& s;
        // Releases the table on each way out below. The transaction lives inside in_transaction,
        // so it has already ended by then.
        ~Unlock() { s.unlock(QStringLiteral("upol")); }
    } unlock { s };

    QString step = QStringLiteral("příprava C_BANKA");
    QList<DocumentLine> lines;
    // Keeps the refusal text apart from the error text, so the user can be shown the plain reason
    // without the name of the step.
    QString refused;
    const QString error = in_transaction(
        s, QStringLiteral("Doklad nebyl vytvořen"), step, step_hook, [&](const auto& at) {
            at(step);
            const auto banka = c_banka(s);
            at(QStringLiteral("příprava C_DAN"));
            const auto dan = c_dan(s);
            at(QStringLiteral("příprava C_SOC"));
            const auto soc = c_soc(s);
            at(QStringLiteral("řádky dokladu"));
            // Uses the shares as stored in kmen_deleni; the agreement sums are fresh from the
            // payslips.
            lines = voucher_lines(division_rows(s), banka, dan, soc, mes, denik);
            at(QStringLiteral("číslování dokladu"));
            if (const auto r = uprav_upol(lines)) {
                refused = *r;
                // Throwing is the way to leave in_transaction without a commit. It happens before
                // write_document runs, so the previous document stays as it was.
                throw kiv::db::DbError(refused);
            }
            at(QStringLiteral("výmaz starého dokladu"));
            // The callback moves the step name on from deleting to writing, so an error after that
            // point is reported under the right one.
            write_document(s, lines, [&] { at(QStringLiteral("zápis nového dokladu")); });
            // Nothing follows in this body; the name is for the commit that in_transaction
            // performs next.
            at(QStringLiteral("uložení dokladu"));
        });
    if (!error.isEmpty()) {
        result.message = refused.isEmpty() ? error : refused;
        return result;
    }
    result.built = true;
    result.lines = int(lines.size());
    // Balance is only reported: an unbalanced document has already been committed, and the caller
    // has to tell the user.
    result.balanced = balanced(lines);
    return result;
}

} // namespace kiv::payments
