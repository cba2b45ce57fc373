/*
 * Gathers payments to savings accounts from payslips and standing deductions and turns them into
 * the bank's fixed-position text file. savings_list() lays out the columns and lets wage_rows()
 * and deduction_rows() append to one ResultSet, which sorting, searching and export then use
 * without querying again. vytvoreni_souboru() drives the export: permission, default symbols,
 * account check, settings check, text, questions, write. savings_file_text() completes the text in
 * memory before the disk is touched, so a value that does not fit leaves no file behind.
 */
#include "payments/core/savings_file.h"

#include "common/message_port.h"
#include "inputs/core/deductions.h"
#include "personnel/core/period.h"
#include "platform/db/session.h"
#include "platform/export/file_output.h"
#include "platform/text/codepage.h"

#include <QDir>
#include <QFileInfo>
#include <optional>

namespace kiv::payments {

using common::MessageAnswer;
using common::MessageButtons;
using common::MessageIcon;
using kiv::db::Field;
using kiv::db::FieldType;
using kiv::db::ResultSet;
using kiv::db::Value;

namespace {

const QString hlaseni = QStringLiteral("Hlášení");

// The column names are the contract with the rest of the file: the row builders and
// savings_file_text() address cells by name, and amount_sort_column() recognises the kind of list
// by whether `cisty` is present.
QList<Field> list_columns(SavingsList list)
{
    QList<Field> c = {
        { QStringLiteral("cprac"), FieldType::number, 4, 0 },
        { QStringLiteral("jmeno"), FieldType::text, 30, 0 },
        { QStringLiteral("prijmeni"), FieldType::text, 30, 0 },
        { QStringLiteral("trv_ulice"), FieldType::text, 30, 0 },
        { QStringLiteral("trv_mesto"), FieldType::text, 30, 0 },
        { QStringLiteral("konto"), FieldType::text, 30, 0 },
        { QStringLiteral("varsym"), FieldType::text, 10, 0 },
        { QStringLiteral("specsym"), FieldType::text, 10, 0 },
        { QStringLiteral("konsym"), FieldType::text, 10, 0 },
    };
    if (list == SavingsList::trv_srazky) {
        c.append({ QStringLiteral("mes"), FieldType::number, 12, 2 });
    } else {
        c.append({ QStringLiteral("srazky"), FieldType::number, 12, 2 });
        c.append({ QStringLiteral("doplat"), FieldType::number, 12, 2 });
        c.append({ QStringLiteral("cisty"), FieldType::number, 12, 2 });
        c.append({ QStringLiteral("celkmzdy"), FieldType::logical, 1, 0 });
    }
    // `poslat` has no decimals because it holds whole crowns; the exact amount stays beside it in
    // `doplat` or `mes` with two.
    c.append({ QStringLiteral("poslat"), FieldType::number, 12, 0 });
    c.append({ QStringLiteral("poplatek"), FieldType::number, 1, 0 });
    return c;
}

// Whole crowns, a half crown away from zero.
Decimal to_crowns(Decimal amount)
{
    return amount.round_half_away(0);
}

// Takes payslips with a payout above zero whose employee has `mistvyp` "SP". The inner join drops
// a payslip without a `kmen` row, and ordering by record number keeps the list in table order
// until the user sorts it.
void wage_rows(kiv::db::Session& session, ResultSet& out)
{
    const ResultSet rs = session.query(
        QStringLiteral("select k.cprac, k.jmeno, k.prijmeni, k.trv_ulice, k.trv_mesto, k.konto, "
                       "k.varsym, k.specsym, k.konsym, p.srazky, p.doplat, p.cisty, k.celkmzdy "
                       "from pvl p join kmen k on k.cprac = p.cprac "
                       "where p.doplat > ? and k.mistvyp = ? order by p._recno"),
        { Value(Decimal(0)), Value(QStringLiteral("SP")) });
    for (int r = 0; r < rs.row_count(); ++r) {
        const int row = out.append_row();
        for (const char16_t* name : { u"cprac", u"prijmeni", u"trv_ulice", u"trv_mesto", u"konto",
                 u"varsym", u"specsym", u"konsym", u"srazky", u"doplat", u"cisty", u"celkmzdy" })
            out.set_value(row, name, rs.value(r, name));
        out.set_value(row, u"jmeno", Value(rs.value(r, u"jmeno").text().trimmed()));
        const Decimal doplat = rs.value(r, u"doplat").number();
        // The file sends the rounded amount: a payout of 1234.50 gives 1235. A payout of 0.40
        // passes the query but rounds to 0, so it is listed here and then skipped by
        // savings_file_text().
        out.set_value(row, u"poslat", Value(to_crowns(doplat)));
        out.set_value(row, u"poplatek", Value(Decimal(1)));
    }
}

// With `in_doplat` the rows go into the combined list, which has no `mes` column, so the deduction
// is put under `doplat`; `srazky`, `cisty` and `celkmzdy` are not set for such rows.
void deduction_rows(
    kiv::db::Session& session, const kiv::personnel::Period& period, ResultSet& out, bool in_doplat)
{
    const ResultSet rs = session.query(
        QStringLiteral("select k.cprac, k.jmeno, k.prijmeni, k.trv_ulice, k.trv_mesto, "
                       "t.cisuc, t.varsym, t.specsym, t.konsym, t.mes, t.datod "
                       "from ptrv t join kmen k on k.cprac = t.cprac "
                       "where t.sporoziro = 1 and t.prizn = ? and t.mes <> ? order by t._recno"),
        { Value(QStringLiteral("A")), Value(Decimal(0)) });
    for (int r = 0; r < rs.row_count(); ++r) {
        // Whether a deduction is in force depends on the period as well as on `datod`, so it is
        // decided here row by row and not in the query.
        if (!kiv::inputs::deduction_in_force(rs.value(r, u"datod").text(), period))
            continue;
        const int row = out.append_row();
        for (const char16_t* name :
            { u"cprac", u"trv_ulice", u"trv_mesto", u"varsym", u"specsym", u"konsym" })
            out.set_value(row, name, rs.value(r, name));
        out.set_value(row, u"jmeno", Value(rs.value(r, u"jmeno").text().trimmed()));
        out.set_value(row, u"prijmeni", Value(rs.value(r, u"prijmeni").text().trimmed()));
        // The money goes to the account of the deduction, `cisuc`, not to the employee's own
        // `konto`; the symbols likewise come from the deduction.
        out.set_value(row, u"konto", rs.value(r, u"cisuc"));
        const Decimal mes = rs.value(r, u"mes").number();
        if (in_doplat) {
            out.set_value(row, u"doplat", Value(mes));
            // The query lets negative deductions through. In the combined list they get 0 to send,
            // in the deductions list they keep their negative rounded amount; savings_file_text()
            // writes neither.
            out.set_value(row, u"poslat", Value(mes > Decimal(0) ? to_crowns(mes) : Decimal(0)));
        } else {
            out.set_value(row, u"mes", Value(mes));
            out.set_value(row, u"poslat", Value(to_crowns(mes)));
        }
        out.set_value(row, u"poplatek", Value(Decimal(1)));
    }
}

// A value right-aligned and filled with "0" to `width`; nothing when it is longer or holds
// anything but digits, since the bank would read such a field wrongly.
std::optional<QString> zero_filled(const QString& value, int width)
{
    // Blanks around the value are dropped before measuring, but a blank or dash inside it is
    // refused. "123" at width 6 becomes "000123", and an empty value becomes all zeros, so
    // optional fields such as the account prefix or the specific symbol need no separate case.
    const QString v = value.trimmed();
    if (v.size() > width)
        return std::nullopt;
    for (QChar c : v)
        if (c < u'0' || c > u'9')
            return std::nullopt;
    return v.rightJustified(width, u'0');
}

// Serves both reasons for which zero_filled() refuses a value, too many characters or a character
// that is not a digit, so the text states both conditions.
QString too_long(const QString& what, const QString& value, int width)
{
    return QStringLiteral("%1 „%2“ nelze zapsat do souboru: pole má %3 míst a smí obsahovat "
                          "jen číslice.")
        .arg(what, value.trimmed())
        .arg(width);
}

QString amount_hellers(Decimal crowns)
{
    // Scaling by two places gives hellers as an integer without a decimal point, as the file
    // needs: 1235 crowns become "123500".
    return QString::number(crowns.to_scaled(2));
}

// The phrase is in the genitive so that it can follow a field name directly, as in "Účet
// zaměstnance …"; keep that case when changing the wording.
QString employee_named(const ResultSet& list, int row)
{
    return QStringLiteral("zaměstnance %1 %2 (číslo zaměstnance %3)")
        .arg(list.value(row, u"jmeno").text().trimmed(),
            list.value(row, u"prijmeni").text().trimmed())
        .arg(list.value(row, u"cprac").integer());
}

QString account_before_slash(const QString& konto)
{
    // Cuts at the last slash, so "123456/0800" gives "123456"; text without a slash is kept whole.
    // Whatever else is not a digit stays in and is refused later by zero_filled().
    const QString text = konto.trimmed();
    const qsizetype slash = text.lastIndexOf(u'/');
    return (slash < 0 ? text : text.left(slash)).trimmed();
}

QString without_trailing_blanks(QString line)
{
    // The coded lines end in digits, so in practice this shortens the free-text lines "NP:" and
    // "TE:". A blank payment purpose leaves a bare "TE:" line.
    while (line.endsWith(u' '))
        line.chop(1);
    return line;
}

// The settings checks of the Part in their order, then ours; the first failing one's text.
QString settings_fault(const PaymentSettings& s, const QDate& today)
{
    if (s.cpodnik.trimmed().isEmpty())
        return QStringLiteral("Chybné číslo podniku");
    if (s.podnik.trimmed().isEmpty())
        return QStringLiteral("Chybný název podniku");
    if (s.ucet2.trimmed().isEmpty())
        return QStringLiteral("Chybné číslo účtu");
    if (s.pc.is_zero())
        return QStringLiteral("Chybné pořadové číslo souboru");
    if (s.cestasporo.trimmed().isEmpty())
        return QStringLiteral("Chybná cesta");
    if (!s.transakce.isValid())
        return QStringLiteral("Není vyplněno datum transakce");
    // The transaction may fall on `today` itself; only an earlier day is refused. The validity
    // test has to come first, since comparing an empty date would not give a useful answer.
    if (s.transakce < today)
        return QStringLiteral("Prošlé datum transakce");
    // The header needs the creation date.
    if (!s.vytvoren.isValid())
        return QStringLiteral("Není vyplněno datum vytvoření souboru");
    // The name is a bare file name inside the chosen folder.
    const QString name = s.soubor.trimmed();
    // A separator in the name would let the joined path lead out of the folder that is checked
    // next.
    if (name.contains(u'/') || name.contains(u'\\') || name == u"." || name == u"..")
        return QStringLiteral("Chybný název výstupního souboru");
    // Reached only with a non-empty folder, because the blank case has returned above.
    if (!QFileInfo(s.cestasporo.trimmed()).isDir())
        return QStringLiteral("Složka %1 neexistuje.")
            .arg(QDir::toNativeSeparators(s.cestasporo.trimmed()));
    // An empty string means that all checks passed; vytvoreni_souboru() tests for exactly that.
    return {};
}

} // namespace

QString savings_list_title(SavingsList list)
{
    switch (list) {
    case SavingsList::mzdy:
        return QStringLiteral("Mzdy bez trvalých srážek");
    case SavingsList::trv_srazky:
        return QStringLiteral("Trvalé srážky");
    case SavingsList::mzdy_trv:
        return QStringLiteral("Mzdy + trvalé srážky");
    }
    return {};
}

ResultSet savings_list(
    kiv::db::Session& session, SavingsList list, const kiv::personnel::Period& period)
{
    // The columns are fixed before any row is appended, so a list without payments still has its
    // full layout and can be sorted, searched and exported.
    ResultSet out(QStringLiteral("c_tisk"), list_columns(list));
    if (list != SavingsList::trv_srazky)
        wage_rows(session, out);
    // The combined list passes both conditions, this one and the one above, so the deductions
    // follow the wages in the same result.
    if (list != SavingsList::mzdy)
        deduction_rows(session, period, out, list == SavingsList::mzdy_trv);
    out.first();
    return out;
}

QString amount_sort_column(const ResultSet& list)
{
    // Looks at the columns instead of asking for the SavingsList value, so a caller needs only the
    // list itself.
    return list.column_index(u"cisty") >= 0 ? QStringLiteral("cisty") : QStringLiteral("poslat");
}

void sort_list(ResultSet& list, const QString& column)
{
    // Surnames need Czech collation, where for instance "Ch" sorts after "H"; the other columns,
    // numbers and codes among them, are ordered by machine order.
    const bool czech = column == u"prijmeni";
    list.sort({ { column, czech ? kiv::db::Order::czech : kiv::db::Order::machine } });
}

int find_in_list(const ResultSet& list, const QString& column, const QString& typed)
{
    const int c = list.column_index(column);
    QString wanted = typed.trimmed();
    // An unknown column and a blank search text both count as not found; without the second test
    // an empty prefix would match the first row.
    if (c < 0 || wanted.isEmpty())
        return -1;
    if (list.column(c).type == FieldType::number)
        wanted.replace(u',', u'.');
    // The prefix is compared with the cell's text, also for numbers: typing "12" finds 12, 120 or
    // 12.50, whichever comes first in the current order. Letter case matters.
    for (int r = 0; r < list.row_count(); ++r)
        if (list.value(r, c).text().trimmed().startsWith(wanted))
            return r;
    return -1;
}

// Yields one entry per list row in list order, including rows with nothing to send, so
// vytvoreni_souboru() has the accounts of those checked too.
std::vector<common::AccountRow> savings_account_rows(const ResultSet& list)
{
    std::vector<common::AccountRow> rows;
    for (int r = 0; r < list.row_count(); ++r) {
        common::AccountRow row;
        row.konto = list.value(r, u"konto").text();
        row.jmeno = list.value(r, u"jmeno").text();
        row.prijmeni = list.value(r, u"prijmeni").text();
        row.cprac = int(list.value(r, u"cprac").integer());
        const QString number = QStringLiteral(" Číslo zaměstnance: ") + QString::number(row.cprac);
        row.named = QStringLiteral(" Jméno: ") + row.jmeno.trimmed() + number;
        row.named_number = QStringLiteral(" Jméno zaměstnance:") + row.jmeno.trimmed() + number;
        rows.push_back(row);
    }
    return rows;
}

QString savings_file_path(const PaymentSettings& settings)
{
    // The letter is added to the name without a dot: folder "D:/sporo" and name "VYPL" give
    // "D:/sporo/VYPLA". The overwrite question and the write both have to use this path.
    return QDir(settings.cestasporo.trimmed()).filePath(settings.soubor.trimmed() + u'A');
}

// The caller must look at `error` first. On a refusal the function returns at once with `bytes`
// empty, although `count` may already include the rows handled before the faulty one; `bytes` and
// `total` are set only at the very end.
SavingsFileText savings_file_text(const ResultSet& list, const PaymentSettings& s)
{
    SavingsFileText out;
    QStringList lines;

    // The prefix may be empty and is then written as "000000"; settings_fault() insists only on
    // the main account number.
    const auto ucet1 = zero_filled(s.ucet1, 6);
    const auto ucet2 = zero_filled(s.ucet2, 10);
    // A negative or fractional sequence number is refused before conversion, because whole() alone
    // would lose the fraction and write a number the user did not enter.
    const auto pc = s.pc.is_negative() || s.pc.units() % Decimal::one != 0
        ? std::nullopt
        : zero_filled(QString::number(s.pc.whole()), 4);
    const QString cpodnik = s.cpodnik;
    if (!ucet1) {
        out.error = too_long(QStringLiteral("Předčíslí účtu podniku"), s.ucet1, 6);
        return out;
    }
    if (!ucet2) {
        out.error = too_long(QStringLiteral("Číslo účtu podniku"), s.ucet2, 10);
        return out;
    }
    if (!pc) {
        out.error = too_long(QStringLiteral("Pořadové číslo souboru"), s.pc.to_text(), 4);
        return out;
    }
    // leftJustified() pads but does not cut, so a longer number would push the closing "6500" out
    // of its position. The length is measured with the blanks the setting contains.
    if (cpodnik.size() > cpodnik_width) {
        out.error = QStringLiteral("Číslo podniku „%1“ je delší než %2 znaků.")
                        .arg(cpodnik.trimmed())
                        .arg(cpodnik_width);
        return out;
    }
    // Each payment line carries the full transaction day, while the header takes only its year and
    // month next to the full creation date.
    const QString transakce_day = s.transakce.toString(QStringLiteral("yyMMdd"));
    lines << QStringLiteral("UZ:N") + *ucet1 + *ucet2 + *pc
            + s.vytvoren.toString(QStringLiteral("yyMMdd"))
            + s.transakce.toString(QStringLiteral("yyMM"))
            + cpodnik.leftJustified(cpodnik_width, u' ') + QStringLiteral("6500");
    lines << QStringLiteral("NP:") + s.podnik;

    Decimal total;
    for (int r = 0; r < list.row_count(); ++r) {
        // Rows with zero or a negative amount are passed over before their fields are examined, so
        // a bad account on such a row does not stop the file.
        const Decimal poslat = list.value(r, u"poslat").number();
        if (!(poslat > Decimal(0)))
            continue;
        const QString who = employee_named(list, r);
        const QString konto = account_before_slash(list.value(r, u"konto").text());
        const QString specsym = list.value(r, u"specsym").text();
        const QString konsym = list.value(r, u"konsym").text();
        // All four fields are converted before any is judged; the order of the tests below decides
        // which fault is reported when a row has several.
        const auto amount = zero_filled(amount_hellers(poslat), 15);
        const auto account = zero_filled(konto, 10);
        const auto spec = zero_filled(specsym, 10);
        const auto kons = zero_filled(konsym, 4);
        if (!amount) {
            out.error = too_long(QStringLiteral("Částka ") + who, poslat.to_text(0), 15);
            return out;
        }
        if (!account) {
            out.error = too_long(QStringLiteral("Účet ") + who, konto, 10);
            return out;
        }
        if (!spec) {
            out.error = too_long(QStringLiteral("Specifický symbol ") + who, specsym, 10);
            return out;
        }
        if (!kons) {
            out.error = too_long(QStringLiteral("Konstantní symbol ") + who, konsym, 4);
            return out;
        }
        // The fields have no separators, so a position depends on the widths of all fields before
        // it. An amount of 1235 crowns takes its 15 places as "000000000123500".
        lines << QStringLiteral("BZ:11") + *amount + transakce_day + QStringLiteral("0000800")
                + QStringLiteral("000000") + *account + *spec + *kons;
        lines << QStringLiteral("TE:") + s.ucel.toLower();
        // Count and total grow only after the payment's lines are added, so the closing record
        // agrees with the lines above it.
        total += poslat;
        ++out.count;
    }
    // Single amounts can fit their places while the sum does not, so the closing values are
    // checked again; up to 9999999 payments fit the count.
    const auto count = zero_filled(QString::number(out.count), 7);
    const auto sum = zero_filled(amount_hellers(total), 15);
    if (!count || !sum) {
        out.error = QStringLiteral("Počet plateb nebo jejich součet se nevejde do souboru.");
        return out;
    }
    lines << QStringLiteral("KZ:") + *count + *sum + QStringLiteral("0000000")
            + QStringLiteral("000000000000000");

    QString text;
    for (const QString& line : lines)
        text += without_trailing_blanks(line) + QStringLiteral("\r\n");
    // Encoding is the last step that can fail: a character without a code in page 1250 refuses the
    // whole file instead of being replaced.
    const std::optional<QByteArray> bytes = kiv::text::encode(text);
    if (!bytes) {
        out.error = QStringLiteral("Název podniku nebo účel platby obsahuje znak „%1“, který "
                                   "nelze zapsat v kódové stránce 1250.")
                        .arg(kiv::text::first_unencodable(text));
        return out;
    }
    out.bytes = *bytes;
    out.total = total;
    return out;
}

// Each early return leaves `written` false and `path` empty. The list is changed even when the
// user gives up later: the filled-in constant symbols stay in it.
SavingsFileOutcome vytvoreni_souboru(ResultSet& list, const PaymentSettings& settings,
    common::MessagePort& port, const QDate& today, bool gloprkiv)
{
    SavingsFileOutcome out;
    if (!gloprkiv) {
        port.message(QString::fromUtf16(no_right_text), hlaseni, MessageIcon::stop);
        return out;
    }
    // Only the list changes; the employee and the deduction keep their own symbols.
    for (int r = 0; r < list.row_count(); ++r)
        if (list.value(r, u"konsym").text().trimmed().isEmpty())
            list.set_value(r, u"konsym", Value(QStringLiteral("0138")));

    bool prizup = true;
    // The check reports through `port` and hands back its verdict in `prizup`; false ends the
    // export before the settings are looked at.
    common::kontrola_ucet(savings_account_rows(list), port, prizup);
    if (!prizup)
        return out;

    if (const QString fault = settings_fault(settings, today); !fault.isEmpty()) {
        port.message(fault, QStringLiteral("Chyba"), MessageIcon::none);
        return out;
    }
    // The text is built before the questions, so the user is not asked to confirm a file that
    // cannot be made.
    const SavingsFileText text = savings_file_text(list, settings);
    if (!text.error.isEmpty()) {
        port.message(
            text.error + QStringLiteral(" Soubor nebyl vytvořen."), hlaseni, MessageIcon::stop);
        return out;
    }
    if (port.message(QStringLiteral("Chcete vytvořit disketu?"), hlaseni, MessageIcon::question,
            MessageButtons::yes_no, 1)
        != MessageAnswer::yes)
        return out;

    const QString path = savings_file_path(settings);
    const QString shown = QDir::toNativeSeparators(path);
    if (QFileInfo::exists(path)
        && !port.confirm_destructive(
            QStringLiteral("Soubor %1 již existuje. Přepsat ho?").arg(shown), hlaseni,
            MessageIcon::question))
        return out;
    // save_atomically() returns an empty string on success and otherwise the reason, which is
    // shown with the note that no file was created.
    if (const QString failed = kiv::exportkit::save_atomically(path, text.bytes);
        !failed.isEmpty()) {
        port.message(
            failed + QStringLiteral(" Soubor nebyl vytvořen."), hlaseni, MessageIcon::stop);
        return out;
    }
    out.written = true;
    out.path = path;
    port.message(QStringLiteral("Soubor ") + shown + QStringLiteral(" byl vytvořen "), hlaseni,
        MessageIcon::none);
    return out;
}

} // namespace kiv::payments
