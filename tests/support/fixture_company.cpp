/*
 * Builds a small company's payroll database in a file for the tests: the constructor declares the
 * tables, writes the settings, fills in employees, parts, absences and deductions, and on request
 * computes payslips. Its steps depend on order, because the settings rows must exist before they
 * are edited and the employees before they are updated or computed. Each method that touches the
 * data opens its own session on the same file, apart from the archiving overload that is handed
 * one. The archiving methods make past months by copying the open month's rows, so they reflect
 * whatever has been computed or added by then. A setup step found to have failed ends the run
 * through qFatal, so that no test goes on with half a company.
 */
#include "tests/support/fixture_company.h"

#include "calculation/core/insurance.h"
#include "calculation/core/port.h"
#include "calculation/core/store.h"
#include "calculation/core/tables.h"
#include "inputs/core/tables.h"
#include "payments/core/infokiv.h"
#include "personnel/core/personnel_tables.h"
#include "personnel/core/settings_store.h"
#include "tests/support/session_options.h"

#include <QDir>
#include <QHash>
#include <tuple>
#include <utility>

namespace kiv::testing {

using kiv::db::Value;
using kiv::decimal::Decimal;

namespace {

// The columns and values of one row to insert, added one by one.
struct Row
{
    // The three lists grow together: the n-th name, question mark and value belong to the same
    // column. Code that appends to them directly, as copy_into does, must keep them equally long.
    QStringList names, marks;
    kiv::db::Params values;
    // Returns the row itself, so calls can be chained as insert_part does.
    Row& operator()(const char* name, const Value& value)
    {
        names.append(QString::fromLatin1(name));
        marks.append(QStringLiteral("?"));
        values.append(value);
        return *this;
    }
};

// Values travel as bound parameters, so quotes or Czech letters in them need no escaping. The
// table and column names go into the statement as they are and must come from the code.
void insert(kiv::db::Session& s, const char* table, const Row& row)
{
    s.exec(QStringLiteral("insert into %1 (%2) values (%3)")
               .arg(QString::fromLatin1(table), row.names.join(u", "), row.marks.join(u", ")),
        row.values);
}

Value num(int v)
{
    return Value(Decimal(v));
}
// The text must be a well-formed decimal number, since the parse result is dereferenced without a
// check.
Value dec(const char* v)
{
    return Value(*Decimal::parse(QString::fromLatin1(v)));
}
Value text(const char16_t* v)
{
    return Value(QString::fromUtf16(v));
}
Value date(int y, int m, int d)
{
    return Value(QDate(y, m, d));
}

// The fields are filled by position in the table below, so a new field has to be placed at the
// same spot in each row. Names, parts, absences and deductions are tied together only by cprac.
struct Person
{
    int cprac;
    const char16_t* jmeno;
    const char16_t* prijmeni;
    int druh_pom;
    const char16_t* mistvyp;
    const char16_t* cstred;
    int zakmzdat; // monthly wage, 0 = paid by the hour
    int denuvaz; // daily hours
    const char16_t* konto;
    const char16_t* kodpoj;
};

// The dozen employees; every field a print or closing reads is given.
const Person people[] = {
    { 101, u"Jan", u"Novák", 1, u"PK", u"S1", 20000, 8, u"", u"111" },
    { 102, u"Marie", u"Svobodová", 1, u"U", u"S1", 25000, 8, u"19-2000145399/0800", u"201" },
    { 103, u"Petr", u"Dvořák", 2, u"U", u"S2", 18000, 8, u"2400123456/2010", u"111" },
    { 104, u"Eva", u"Černá", 3, u"PK", u"S2", 12000, 4, u"", u"207" },
    { 105, u"Karel", u"Procházka", 4, u"P", u"S1", 10000, 4, u"", u"111" },
    { 106, u"Jana", u"Kučerová", 7, u"PK", u"S2", 0, 0, u"", u"111" },
    { 107, u"Tomáš", u"Veselý", 8, u"U", u"S1", 0, 0, u"123457/0100", u"211" },
    { 108, u"Pavel", u"Horák", 9, u"PK", u"S1", 15000, 8, u"", u"111" },
    { 109, u"Josef", u"Němec", 0, u"SP", u"S1", 0, 0, u"", u"111" },
    { 110, u"Lenka", u"Marková", 1, u"PK", u"S2", 16000, 8, u"", u"111" },
    { 111, u"Jiří", u"Pokorný", 1, u"PK", u"S2", 17000, 8, u"", u"111" },
    { 112, u"Alena", u"Králová", 1, u"PK", u"S1", 22000, 8, u"", u"111" },
};

void insert_person(kiv::db::Session& s, const Person& p)
{
    // Kinds 7, 8 and 0 count as agreements, which here are employees 106, 107 and 109; they get
    // sp_ucast N. The two fields after it test druh_pom separately: 109 with kind 0 gets
    // prohlaseni N and clen A, while 108 with kind 9 gets A in all three.
    const bool agreement = p.druh_pom == 7 || p.druh_pom == 8 || p.druh_pom == 0;
    Row r;
    r("cprac", num(p.cprac));
    r("jmeno", text(p.jmeno));
    r("prijmeni", text(p.prijmeni));
    r("r_cislo", Value(QStringLiteral("7%1010/%2").arg(p.cprac % 10).arg(1000 + p.cprac)));
    r("druh_pom", num(p.druh_pom));
    r("kateg", num(3));
    r("cstred", text(p.cstred));
    r("nastup", date(2005, 1, 1));
    r("praccykl", text(u"A"));
    r("denuvaz", num(p.denuvaz));
    r("zakmzdat", num(p.zakmzdat));
    r("mistvyp", text(p.mistvyp));
    r("konto", text(p.konto));
    r("kodpoj", text(p.kodpoj));
    // The insurer's name follows from the code: 111 gives VZP, and 201, 207 or 211 give the other
    // name.
    r("pojistovna", text(QStringView(p.kodpoj) == u"111" ? u"VZP" : u"Oborová ZP"));
    r("sp_ucast", text(agreement ? u"N" : u"A"));
    r("prohlaseni", text(p.druh_pom == 0 ? u"N" : u"A"));
    r("clen", text(p.druh_pom == 9 || p.druh_pom == 0 ? u"A" : u"N"));
    // Only employee 101 is marked here, the same one who gets the deduction for union dues in the
    // constructor.
    r("odbory", num(p.cprac == 101 ? 1 : 0));
    r("trv_ulice", text(u"Hlavní"));
    r("trv_cpop", Value(QString::number(p.cprac)));
    r("trv_mesto", text(u"Hradec Králové"));
    r("trv_psc", text(u"500 02"));
    r("varsym", Value(QString::number(p.cprac)));
    r("konsym", text(u"0138"));
    r("prunahpz", dec("120.50"));
    r("prudnpz", dec("800"));
    insert(s, "kmen", r);
}

// One row of cprap. An employee may have several, as 102 has A0 and B0, or none, as 110.
struct PartRow
{
    int cprac;
    const char16_t* typpp;
    int zakkcs;
    int hours;
    int days;
    const char16_t* strd;
};

// Every kind of part; the secondary parts carry their own bases and premiums as the
// calculation screen stores them.
const PartRow parts[] = {
    { 101, u"A0", 20000, 168, 21, u"S1" },
    { 102, u"A0", 25000, 128, 16, u"S1" },
    { 102, u"B0", 6000, 40, 5, u"S3" },
    { 103, u"A1", 18000, 168, 21, u"S2" },
    { 104, u"A0", 12000, 84, 21, u"S2" },
    { 104, u"C0", 3000, 20, 5, u"S3" },
    { 105, u"A0", 10000, 68, 17, u"S1" },
    { 106, u"DP", 3600, 30, 4, u"S2" },
    { 107, u"DC", 5000, 40, 5, u"S1" },
    { 108, u"A0", 15000, 168, 21, u"S1" },
    { 109, u"FC", 4000, 0, 0, u"S1" },
    { 111, u"A0", 17000, 168, 21, u"S2" },
    { 112, u"A0", 22000, 168, 21, u"S1" },
    { 112, u"DP", 2500, 20, 3, u"S3" },
};

void insert_part(kiv::db::Session& s, const PartRow& p)
{
    const Decimal wage(p.zakkcs);
    Row row;
    // The month is written out here and not taken from the fixture's month and year, so it has to
    // be changed together with them. The same goes for the literal dates in the constructor.
    row("cprac", num(p.cprac))("typpp", text(p.typpp))("strd", text(p.strd))(
        "zakkcs", num(p.zakkcs))("prach", num(p.hours))("odprdny", num(p.days))(
        "prizakt", text(u"A"))("vo", text(u"052007"));
    const QStringView kind(p.typpp);
    // Kinds starting with A stop at the common columns. For example 102's B0 of 6000 gets danzakl,
    // spzaklad and zpzaklad of 6000 plus both premiums, while 106's DP of 3600 gets only danzakl
    // 3600 and hod_end 30.
    if (!kind.startsWith(u'A')) {
        row("danzakl", num(p.zakkcs));
        // An agreement to complete a job below the insured limit has no bases.
        const bool insured = kind != u"DP" && kind != u"FC";
        if (insured) {
            // The wage serves as the base of both premiums, matching the two equal bases stored
            // below.
            const auto premiums = kiv::calculation::concurrent_part_premiums(wage, wage);
            row("spzaklad", num(p.zakkcs));
            row("zpzaklad", num(p.zakkcs));
            row("sppojist", Value(premiums.sppojist));
            row("zppojist", Value(premiums.zppojist));
        }
        if (kind == u"DP")
            row("hod_end", num(p.hours));
    }
    insert(s, "cprap", row);
}

// Working days and hours are given by the caller, and only the calendar days are derived from the
// dates. The caller keeps hours in line with the daily hours: 105 works 4 a day, so 4 days make
// 16.
void insert_absence(kiv::db::Session& s, int cprac, const char16_t* kind, const char16_t* name,
    QDate from, QDate to, int working_days, int hours, const char* amount)
{
    Row r;
    r("cprac", num(cprac));
    r("typabs", text(kind));
    r("nazabs", text(name));
    r("datod", Value(from));
    r("datdo", Value(to));
    // Both end days count, hence the one added: 21 to 31 May is 10 days apart and gives 11.
    r("kaldny", num(int(from.daysTo(to)) + 1));
    r("pocpra", num(working_days));
    r("pochod", num(hours));
    r("typrp", text(u"A"));
    r("kcsabs", dec(amount));
    // Leave of kind D stays unmarked and other kinds get A. archive_months selects on this mark.
    r("prizlik", text(QStringView(kind) == u"D" ? u"" : u"A"));
    insert(s, "pabs", r);
}

// mes is the monthly amount and balance what is still to be paid, 0 for deductions without one.
// The start is a month in text form, unlike the real dates of an absence.
void insert_deduction(kiv::db::Session& s, int cprac, const char16_t* kind, const char16_t* name,
    int mes, int balance, const char16_t* exekuce = u"", const char16_t* account = u"")
{
    Row r;
    r("cprac", num(cprac));
    r("typsr", text(kind));
    r("nazsr", text(name));
    r("datod", text(u"012007"));
    r("mes", num(mes));
    r("zbyvapu", num(balance));
    r("exekuce", text(exekuce));
    r("cisuc", text(account));
    // The mark depends on the account alone: 102's savings and 103's execution name an account and
    // get A, the others stay blank.
    r("prizn", text(QStringView(account).isEmpty() ? u"" : u"A"));
    r("varsym", Value(QString::number(cprac)));
    r("konsym", text(u"0558"));
    r("celkmzdy", Value(false));
    insert(s, "ptrv", r);
}

// Answers every question of a run Yes: the fixture's months are meant to be computed.
class YesPort : public kiv::calculation::CalculationPort
{
public:
    // Messages are dropped, so a refused calculation shows up only through the outcome that
    // compute checks.
    void show(const kiv::calculation::Message&) override { }
    bool ask(const kiv::calculation::Message&) override { return true; }
};

} // namespace

FixtureCompany::FixtureCompany(
    std::function<void(kiv::db::ContainerDecl&)> extra_tables, bool compute_payslips)
{
    kiv::db::ContainerDecl kiv(QStringLiteral("kiv"), 1);
    kiv::personnel::add_personnel_tables(kiv);
    kiv::calculation::add_calculation_tables(kiv);
    kiv::inputs::add_input_tables(kiv);
    kiv::payments::add_payment_tables(kiv);
    // Extra tables join the same container before it goes into the catalog, which the sessions
    // below are opened with. Tests that archive months need the archive tables declared by this
    // point.
    if (extra_tables)
        extra_tables(kiv);
    catalog.add(kiv);

    kiv::db::Session s = session(QStringLiteral("SETUP"));
    if (!kiv::personnel::create_minfo_rows(s, kiv::personnel::Period::of(month, year)).ok)
        qFatal("fixture company: settings rows not created");
    // The unchanged settings are kept beside the edited copy because write_settings takes both.
    const kiv::personnel::Settings original = kiv::personnel::read_settings(s);
    kiv::personnel::Settings may = original;
    may.row_vo.ulice = QStringLiteral("Průmyslová");
    may.row_vo.popc = QStringLiteral("12");
    may.row_vo.posta = QStringLiteral("500 02 Hradec Králové");
    may.row_vo.banka = QStringLiteral("Česká spořitelna");
    may.row_vo.ucet = QStringLiteral("1234567/0800");
    may.row_vo.mm_mes = Decimal(8000);
    may.row_vo.mm_hod = *Decimal::parse(u"48.10");
    may.row_p1.obsah1 = QStringLiteral("25");
    may.row_p1.posta = QStringLiteral("25123456");
    may.row_p1.banka = QStringLiteral("CZ25123456");
    may.row_p1.popc = QStringLiteral("602"); // district number of the notices
    may.row_p1.ksymbol = QStringLiteral("15");
    may.row_p1.saz1 = *Decimal::parse(u"2.8");
    may.row_p2.obsah1 = QStringLiteral("50");
    may.row_p2.mm_mes = Decimal(4144);
    may.row_01.ucet = QStringLiteral("7654321/0100");
    may.row_01.banka = QStringLiteral("Komerční banka");
    for (int m = 1; m <= 12; ++m)
        may.month_row(m).obsah1 = QStringLiteral("20");
    // Must follow the loop, which would otherwise put this month back to 20. The 21 agrees with
    // the full parts above: 21 days at 8 hours are 168.
    auto& calendar = may.month_row(month);
    calendar.obsah1 = QStringLiteral("21");
    calendar.obsah2 = 2;
    calendar.sv1 = 1;
    calendar.sv2 = 8;
    if (!kiv::personnel::write_settings(s, original, may).ok())
        qFatal("fixture company: settings not written");

    for (const Person& p : people)
        insert_person(s, p);
    // An update of a missing employee would change nothing and raise no alarm here, so this has to
    // come after the people are inserted.
    s.exec(QStringLiteral("update kmen set ukon_pv = ?, odchod = ? where cprac = ?"),
        { num(1), date(2007, 4, 30), num(roles.left_staff) });
    // A family: a spouse and two children, three dependants in the master's count.
    for (const auto& [jmeno, born, druh] : { std::tuple { u"Hana Dvořáková", date(1975, 3, 2), 1 },
             std::tuple { u"Adam Dvořák", date(2001, 6, 12), 0 },
             std::tuple { u"Ema Dvořáková", date(2004, 9, 30), 0 } })
        s.exec(QStringLiteral("insert into vyzosoby (cprac, jmeno, dat_nar, druh) values (?, ?, ?, ?)"),
            { num(roles.fixed_term), text(jmeno), born, num(druh) });
    // The count is stored apart from the rows and must equal the number inserted above: one spouse
    // and two children make 3.
    s.exec(QStringLiteral("update kmen set vyz_osoby = ? where cprac = ?"),
        { num(3), num(roles.fixed_term) });
    // Advances of the month: two employees in the staff, and the leaver whose advance stays set.
    for (const auto& [cprac, advance] :
        { std::pair { 101, 3000 }, std::pair { 104, 2500 }, std::pair { 110, 1000 } })
        s.exec(QStringLiteral("update kmen set zalmes = ? where cprac = ?"),
            { num(advance), num(cprac) });
    for (const PartRow& p : parts)
        insert_part(s, p);

    // The kinds are mixed on purpose for archive_months: N and O pass its filter, D fails for lack
    // of the mark, and V has the mark but is not among the listed kinds.
    insert_absence(s, 101, u"D", u"Dovolená", QDate(2007, 5, 14), QDate(2007, 5, 15), 2, 16, "0");
    insert_absence(s, 102, u"N", u"Pracovní neschopnost", QDate(2007, 5, 21), QDate(2007, 5, 31), 9,
        72, "3528");
    insert_absence(s, 104, u"O", u"Ošetřování člena rodiny", QDate(2007, 5, 2), QDate(2007, 5, 4),
        3, 12, "1200");
    insert_absence(
        s, 105, u"V", u"Neplacené volno", QDate(2007, 5, 28), QDate(2007, 5, 31), 4, 16, "0");

    insert_deduction(s, 101, u"O", u"Odborové příspěvky", 150, 0);
    insert_deduction(s, 101, u"P", u"Půjčka", 1000, 0);
    insert_deduction(s, 102, u"S", u"Spoření", 500, 0, u"", u"2400777111/2010");
    insert_deduction(s, 103, u"E", u"Exekuce", 2000, 15000, u"NP", u"123456789/0300");
    insert_deduction(s, 105, u"F", u"Půjčka FKSP", 800, 4000);
    insert_deduction(s, 112, u"N", u"Náhrady škod", 600, 1800);
    // Closed before the payslips, since compute opens a session of its own for each employee.
    s.close();

    if (compute_payslips)
        for (int cprac : with_payslip())
            compute(cprac);
}

// Each call opens a new session on the one data file, so a test can hold several under different
// computer names. The caller owns the session and closes it.
kiv::db::Session FixtureCompany::session(const QString& computer)
{
    return kiv::db::Session(
        kiv::db::Location::data_set(data_file(), {}), session_options(catalog, computer, 2000));
}

QString FixtureCompany::data_file() const
{
    return dir.filePath(QStringLiteral("kiv.db"));
}

// Everyone in the table, in its order, including the employee who has left. The two lists below
// narrow this one step by step and keep the order.
std::vector<int> FixtureCompany::employees() const
{
    std::vector<int> out;
    for (const Person& p : people)
        out.push_back(p.cprac);
    return out;
}

std::vector<int> FixtureCompany::in_staff() const
{
    std::vector<int> out;
    for (int c : employees())
        if (c != roles.left_staff)
            out.push_back(c);
    return out;
}

// These are the employees the constructor computes: the staff without the one set aside as not
// computed.
std::vector<int> FixtureCompany::with_payslip() const
{
    std::vector<int> out;
    for (int c : in_staff())
        if (c != roles.not_computed)
            out.push_back(c);
    return out;
}

namespace {

// Appends copies of the source rows that `where` selects to `target`, with `change` applied
// to each copy (field name -> value); fields the target lacks are left out.
void copy_into(kiv::db::Session& s, const QString& source, const QString& target,
    const QString& where, const std::function<void(QHash<QString, Value>&)>& change)
{
    // An undeclared target is fatal here, whereas archive_open_month skips such a table quietly.
    const kiv::db::TableDecl* to = s.catalog().find_table(target);
    if (!to)
        qFatal("fixture company: table %s is not declared", qPrintable(target));
    const kiv::db::ResultSet rs
        = s.query(QStringLiteral("select * from %1 where %2 order by _recno").arg(source, where));
    for (int r = 0; r < rs.row_count(); ++r) {
        QHash<QString, Value> row;
        for (int c = 0; c < rs.column_count(); ++c) {
            const QString name = rs.column(c).name;
            // Filtering happens before the change is applied, so the change sees only fields the
            // target has. Whatever it inserts is not filtered again and must be a field of the
            // target, spelled as the query returns it, or the column would be listed twice.
            if (to->find_field(name))
                row.insert(name, rs.value(r, c));
        }
        change(row);
        Row out;
        // The hash yields its fields in no fixed order, which does no harm because name and value
        // are appended together.
        for (auto it = row.cbegin(); it != row.cend(); ++it) {
            out.names.append(it.key());
            out.marks.append(QStringLiteral("?"));
            out.values.append(it.value());
        }
        s.exec(QStringLiteral("insert into %1 (%2) values (%3)")
                   .arg(target, out.names.join(u", "), out.marks.join(u", ")),
            out.values);
    }
}

} // namespace

void FixtureCompany::archive_months(const QStringList& periods)
{
    kiv::db::Session s = session(QStringLiteral("SETUP"));
    archive_months(s, periods);
    s.close();
}

// Works in the caller's session, leaves it open, and writes all periods in one transaction.
// Nothing is cleared first, so each period should be given once. The rows come from the open
// month, so payslips must have been computed for pvl to have any to copy.
void FixtureCompany::archive_months(kiv::db::Session& s, const QStringList& periods)
{
    s.begin();
    for (const QString& vo : periods) {
        const auto period = kiv::personnel::Period::from_vo(vo);
        if (!period || period->is_month_13())
            qFatal("fixture company: %s is no closed month", qPrintable(vo));
        const bool this_year = period->year() == year;
        // Signed distance in months from the open month. For November 2006 seen from May 2007 it
        // is -1 * 12 + 11 - 5 = -6.
        const int shift = (period->year() - year) * 12 + period->month() - month;
        copy_into(s, QStringLiteral("pvl"), this_year ? QStringLiteral("archpvl")
                                                      : QStringLiteral("pvlold"),
            QStringLiteral("1"), [&](QHash<QString, Value>& row) { row.insert("vo", Value(vo)); });
        // These rows are placed by their dates and not by a period field, so the dates are moved
        // by the shift.
        copy_into(s, QStringLiteral("pabs"),
            this_year ? QStringLiteral("archdnp") : QStringLiteral("dnpold"),
            QStringLiteral("trim(prizlik) = 'A' and trim(typabs) in ('N', 'U', 'O', 'M')"),
            [&](QHash<QString, Value>& row) {
                // addMonths falls back to the last day of a shorter month: 21 to 31 May 2007 moved
                // by -6 becomes 21 to 30 November 2006. The calendar days are therefore counted
                // anew, here 10 where the source had 11.
                const QDate from = row.value("datod").date().addMonths(shift);
                const QDate to = row.value("datdo").date().addMonths(shift);
                row.insert("datod", Value(from));
                row.insert("datdo", Value(to));
                row.insert("kaldny", Value(Decimal(int(from.daysTo(to)) + 1)));
            });
        // Only the secondary parts are kept, such as B0, C0 or DP, and only for periods of the
        // fixture's own year.
        if (this_year)
            copy_into(s, QStringLiteral("cprap"), QStringLiteral("archcpp"),
                QStringLiteral("trim(prizakt) = 'A' and substr(typpp, 1, 1) <> 'A'"),
                [&](QHash<QString, Value>& row) { row.insert("vo", Value(vo)); });
    }
    s.commit();
}

// The employee needs rows in the database already, and the settings are read afresh each time, so
// changes a test has made to them take effect.
void FixtureCompany::compute(int cprac)
{
    kiv::db::Session s = session(QStringLiteral("SETUP"));
    const auto settings = kiv::personnel::read_settings(s);
    kiv::calculation::PayrollTables tables(s);
    YesPort port;
    const auto run = tables.calculate_employee(settings, cprac, 0, false, port);
    // Both halves must succeed, computing and storing; the message joins their two texts, so
    // either cause is shown.
    if (run.result.outcome != kiv::calculation::RunOutcome::Computed || !run.stored.ok)
        qFatal("fixture company: payslip of %d not computed: %s", cprac,
            qPrintable(run.result.refusal + run.stored.message));
    s.close();
}

// Kept out of the constructor, so tests that don't call it see no dependants for this employee. It
// writes only the vyzosoby rows and leaves the count in kmen alone; a second call would insert the
// children again.
void FixtureCompany::add_dependants()
{
    kiv::db::Session s = session(QStringLiteral("SETUP"));
    struct Child
    {
        const char16_t* jmeno;
        QDate dat_nar;
        const char16_t* rodci;
    };
    // The birth numbers fit the dates, with 50 added to the month for a girl: 12 March 1998 gives
    // 985312, while the boy born 1 July 2001 has 010701.
    const Child children[] = {
        { u"Tereza Svobodová", QDate(1998, 3, 12), u"9853120007" },
        { u"Adam Svoboda", QDate(2001, 7, 1), u"0107010008" },
        { u"Ondřej Svoboda", QDate(2005, 11, 30), u"0511300004" },
    };
    for (const Child& c : children) {
        Row r;
        r("cprac", num(roles.with_concurrent));
        r("jmeno", text(c.jmeno));
        r("dat_nar", Value(c.dat_nar));
        r("rodci", text(c.rodci));
        r("druh", num(0)); // child
        insert(s, "vyzosoby", r);
    }
    s.close();
}

// Unlike archive_months it moves no dates and scales amounts by the factor, so that archived
// months can be told apart by their sums.
void FixtureCompany::archive_open_month(const QString& vo, int factor)
{
    kiv::db::Session s = session(QStringLiteral("SETUP"));
    auto copy = [&](const char* from, const char* to, const char* where) {
        const kiv::db::TableDecl* table = catalog.find_table(QString::fromLatin1(to));
        if (!table)
            return;
        QStringList names, values;
        kiv::db::Params params;
        // Walks the target's fields, so each must also exist in the source, except vo and zaloha,
        // which are bound as values. With factor 2, a zakkcs of 6000 is archived as 12000 and
        // zaloha becomes 1000 whatever it was. A question mark and its parameter are added in the
        // same branch, which keeps them in step.
        for (const auto& f : table->fields()) {
            names.append(f.name);
            if (f.name == u"vo") {
                values.append(QStringLiteral("?"));
                params.append(Value(vo));
            } else if (f.name == u"doplat" || f.name == u"zakkcs") {
                values.append(f.name + QStringLiteral(" * ?"));
                params.append(Value(factor));
            } else if (f.name == u"zaloha") {
                values.append(QStringLiteral("?"));
                params.append(Value(Decimal(500 * factor)));
            } else {
                values.append(f.name);
            }
        }
        // The condition comes last and holds no question marks, so the parameters match those of
        // the select list.
        s.exec(QStringLiteral("insert into %1 (%2) select %3 from %4%5")
                   .arg(QString::fromLatin1(to), names.join(u", "), values.join(u", "),
                       QString::fromLatin1(from), QString::fromLatin1(where)),
            params);
    };
    copy("pvl", "archpvl", "");
    copy("cprap", "archcpp", " where substr(typpp, 1, 1) <> 'A'");
    // Absences inserted by this fixture have typrp A, so leave and unpaid time off are copied too,
    // which archive_months leaves out.
    copy("pabs", "archabs", " where typrp = 'A'");
    s.close();
}

} // namespace kiv::testing
