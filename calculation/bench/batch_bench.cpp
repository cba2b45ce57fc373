// The batch runs of the month and of the year, each timed through the function its form calls
// on a fresh copy of the data set and followed at once by a plain bound: the same work written
// in plain SQLite (the same journal mode and sync, INSERT ... SELECT where rows are copied),
// libzip for archives, plain file writes for the outside files, on another fresh copy. The
// year's runs work on a copy turned into a closed year (twelve archived months). Prints each
// run's time, its bound's, their ratio and the peak memory of each.
#include "calculation/bench/bench_common.h"

#include "calculation/core/run.h"
#include "calculation/core/store.h"
#include "calculation/core/tables.h"
#include "closing/core/closing_run.h"
#include "payments/core/infokiv.h"
#include "payments/core/posting_build.h"
#include "payments/core/transfer_orders.h"
#include "personnel/core/rights.h"
#include "platform/dbf/dbf_file.h"
#include "platform/text/collation.h"
#include "personnel/core/settings_store.h"
#include "prog/core/catalog.h"
#include "prog/core/data_backup.h"
#include "prog/core/reindexing.h"
#include "social/core/eldp_file.h"
#include "social/core/reldp.h"
#include "yearend/core/settlement_run.h"
#include "yearend/core/year_closing.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QSaveFile>
#include <QXmlStreamWriter>
#include <cstdio>
#include <functional>
#include <sqlite3.h>
#include <zip.h>

namespace kiv::bench {

using kiv::db::Session;
using kiv::db::Value;
using kiv::decimal::Decimal;

namespace {

// A fixed day, so that the due dates, the file and the backup do not depend on the day the bench
// is run.
const QDate today(2008, 1, 15);

Value num(long v)
{
    return Decimal(v);
}

// Lets the payslip calculation run unattended: whatever it shows is dropped and whatever it asks
// is answered yes.
class QuietPort : public kiv::calculation::CalculationPort
{
public:
    void show(const kiv::calculation::Message&) override { }
    bool ask(const kiv::calculation::Message&) override { return true; }
};

// --- plain SQLite ---------------------------------------------------------------------------

// As the layer sets up its connections: the rollback journal, full sync, the same cache and
// cache spill and the collation the tables' indexes use.
void configure(sqlite3* db)
{
    // These settings belong to a connection, not to the file, so each one opened for a bound goes
    // through here. A negative cache_size counts KiB, so -65536 is 64 MiB.
    sqlite3_exec(db, "PRAGMA journal_mode = DELETE; PRAGMA synchronous = FULL; PRAGMA "
                     "cache_spill = 16383; PRAGMA cache_size = -65536",
        nullptr, nullptr, nullptr);
    // Registered before any statement runs: SQLite cannot use or rebuild an index whose collation
    // the connection does not know.
    sqlite3_create_collation_v2(
        db, "czech", SQLITE_UTF8, nullptr, &kiv::text::compare_czech_utf8, nullptr);
}

// One plain connection for the bounds, open for the object's lifetime. A statement that fails ends
// the whole process, since the time of a half-done bound would mean nothing. Copying is forbidden
// because the destructor closes the handle.
class Plain
{
public:
    explicit Plain(const QString& file)
    {
        if (sqlite3_open(file.toUtf8().constData(), &db_) != SQLITE_OK)
            fail(file);
        configure(db_);
    }
    ~Plain() { sqlite3_close(db_); }
    Plain(const Plain&) = delete;
    Plain& operator=(const Plain&) = delete;
    // Takes finished SQL text without bound values. Outside a BEGIN each writing statement is a
    // transaction of its own with its own sync, which is why the callers put their changes between
    // BEGIN and COMMIT.
    void exec(const QString& sql)
    {
        char* error = nullptr;
        if (sqlite3_exec(db_, sql.toUtf8().constData(), nullptr, nullptr, &error) != SQLITE_OK) {
            std::fprintf(stderr, "plain bound: %s\n  in %s\n", error ? error : "?",
                qPrintable(sql.left(300)));
            std::exit(1);
        }
    }
    // The columns of a base table, without its record number.
    QStringList columns(const QString& table)
    {
        // Reads the names from table_info, where column 1 is the name, in the table's own order.
        // Leaving out `_recno` lets an INSERT ... SELECT built from the list give the copied rows
        // new record numbers, while `_deleted` stays in the list and is copied. A table that does
        // not exist gives an empty list.
        QStringList out;
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db_, QStringLiteral("PRAGMA table_info(%1)").arg(table).toUtf8(), -1,
            &st, nullptr);
        while (sqlite3_step(st) == SQLITE_ROW) {
            const QString name = QString::fromUtf8(
                reinterpret_cast<const char*>(sqlite3_column_text(st, 1)));
            if (name != u"_recno")
                out << name;
        }
        sqlite3_finalize(st);
        return out;
    }
    // Each row of the query, its columns as texts.
    void each(const QString& sql, const std::function<void(sqlite3_stmt*)>& row)
    {
        // The callback gets the statement standing on the current row and must neither step nor
        // finalize it. SQLite's column texts last only until the next step, so what is to be kept
        // has to be copied, as text_at does.
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db_, sql.toUtf8().constData(), -1, &st, nullptr) != SQLITE_OK)
            fail(sql);
        while (sqlite3_step(st) == SQLITE_ROW)
            row(st);
        sqlite3_finalize(st);
    }
    sqlite3* db() const { return db_; }

private:
    [[noreturn]] void fail(const QString& what)
    {
        std::fprintf(stderr, "plain bound: %s: %s\n", qPrintable(what), sqlite3_errmsg(db_));
        std::exit(1);
    }
    sqlite3* db_ = nullptr;
};

// SQLite turns numbers into text here. A NULL column comes as a null pointer, which fromUtf8 makes
// into an empty string.
QString text_at(sqlite3_stmt* st, int column)
{
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, column)));
}

// Copies each database of the folder by SQLite's backup, checks the copies, packs them with
// libzip into `archive` written under a temporary name and renamed, and checks the archive.
void plain_backup(const QString& folder, const QString& archive)
{
    // The copies lie in a folder of their own beside the archive and must stay there until
    // zip_close, because libzip opens and reads a source file only while it writes the archive.
    const QString work = archive + QStringLiteral(".parts");
    QDir().mkpath(work);
    QStringList copies;
    for (const QString& name : QDir(folder).entryList({ QStringLiteral("*.db") }, QDir::Files)) {
        const QString copy = work + u'/' + name;
        sqlite3 *from = nullptr, *to = nullptr;
        sqlite3_open((folder + u'/' + name).toUtf8().constData(), &from);
        sqlite3_open(copy.toUtf8().constData(), &to);
        configure(from);
        configure(to);
        sqlite3_backup* b = sqlite3_backup_init(to, "main", from, "main");
        sqlite3_backup_step(b, -1);
        sqlite3_backup_finish(b);
        // Run for the time it takes: without a callback its result rows are dropped.
        sqlite3_exec(to, "PRAGMA quick_check", nullptr, nullptr, nullptr);
        sqlite3_close(from);
        sqlite3_close(to);
        copies << copy;
    }
    // The archive gets its final name only after it is closed. The older one is removed first
    // because QFile::rename does not replace an existing file.
    const QString temp = archive + QStringLiteral(".tmp");
    int error = 0;
    zip_t* z = zip_open(temp.toUtf8().constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    for (const QString& copy : copies) {
        zip_source_t* src = zip_source_file(z, copy.toUtf8().constData(), 0, -1);
        zip_file_add(z, QFileInfo(copy).fileName().toUtf8().constData(), src, ZIP_FL_ENC_UTF_8);
    }
    zip_close(z);
    QFile::remove(archive);
    QFile::rename(temp, archive);
    // ZIP_CHECKCONS compares the archive's headers with each other, and reading each entry to its
    // end makes libzip unpack it and compute its checksum. The bytes themselves are thrown away,
    // 64 KiB at a time.
    zip_t* check = zip_open(archive.toUtf8().constData(), ZIP_CHECKCONS, &error);
    if (check) {
        for (zip_int64_t i = 0; i < zip_get_num_entries(check, 0); ++i) {
            zip_file_t* f = zip_fopen_index(check, zip_uint64_t(i), 0);
            char buffer[1 << 16];
            while (zip_fread(f, buffer, sizeof buffer) > 0) { }
            zip_fclose(f);
        }
        zip_close(check);
    }
    QDir(work).removeRecursively();
}

// --- the data sets ----------------------------------------------------------------------------

void copy_folder(const QString& from, const QString& to)
{
    // The target is erased first, so nothing a former run wrote or changed carries over. Only
    // files directly in the folder are copied, not subfolders. A file that cannot be copied ends
    // the process, as the runs after it would work on an incomplete data set.
    QDir(to).removeRecursively();
    QDir().mkpath(to);
    for (const QFileInfo& f : QDir(from).entryInfoList(QDir::Files))
        if (!QFile::copy(f.absoluteFilePath(), to + u'/' + f.fileName())) {
            std::fprintf(stderr, "cannot copy %s\n", qPrintable(f.absoluteFilePath()));
            std::exit(1);
        }
}

// Names one copy of the data set by its folder; the paths of the two databases are derived from it
// on demand. Runs get it beside the session because some read or write files next to the
// databases.
struct Place
{
    QString data; // the data folder
    kiv::db::Location where() const
    {
        return kiv::db::Location::data_set(
            data + QStringLiteral("/kiv.db"), data + QStringLiteral("/cis.db"), data);
    }
};

// Keeps the address of the catalog, not a copy, so the catalog must outlive the options. `create`
// is true only when the month's data set is first made.
kiv::db::SessionOptions options_of(const kiv::db::Catalog& catalog, bool create)
{
    kiv::db::SessionOptions o;
    o.catalog = &catalog;
    o.create_data_set = create;
    return o;
}

// The posting rules: the gross wage to 521, the net pay and the employee's insurance to 331
// and 336, by kind of employment and category (agreements by kind only: their posting does not
// look at the category), each payslip and each agreement beside a main part its own line. Four
// lines a payslip: at 100,000 employees in fifty units some 8,400 lines a unit, under the
// limit of 9,999.
void add_rules(Session& s)
{
    struct Rule
    {
        const char *synt, *anal, *md, *oznac;
    };
    // `oznac` names the payslip amount a line takes and `md` its side, M or D. The posting bound
    // below spells out these same four names in its CASE expressions, so a rule added here needs
    // its branch there too.
    static const Rule rules[] = { { "521", "100", "M", "zakld" }, { "331", "000", "D", "cisty" },
        { "336", "100", "D", "pojisoc" }, { "336", "200", "D", "pojizdr" } };
    // Kind 1 gets its rules for categories 0 to 4, kinds 7 and 8 for category 0 only: 5 + 1 + 1 =
    // 7 combinations with four rules each, 28 rows in all.
    for (int druh : { 1, 7, 8 })
        for (int kateg = 0; kateg < (druh == 1 ? 5 : 1); ++kateg)
            for (const Rule& r : rules)
                s.exec(QStringLiteral("insert into uctop (u_vybert, druh_pom, kateg, seskup, kod, "
                                      "synt, anal, md, oznac, text) values ('N', ?, ?, ?, 'MZ', "
                                      "?, ?, ?, ?, 'Mzdy')"),
                    { num(druh), num(kateg), num(1), QString::fromLatin1(r.synt),
                        QString::fromLatin1(r.anal), QString::fromLatin1(r.md),
                        QString::fromLatin1(r.oznac) });
}

// The month's data set: the generated employees paid by transfer in fifty accounting units,
// the posting rules, the payment settings and every payslip of May computed and stored.
void make_month(const Place& p, const kiv::db::Catalog& catalog, int employees)
{
    // The order matters: settings and employees first, then the changes to them and the posting
    // rules, and the payslips last, since these are computed from all that stands before. The
    // inner block ends its transaction before the payslips open theirs.
    Session s(p.where(), options_of(catalog, true));
    write_settings(s);
    generate(s, employees);
    {
        kiv::db::Transaction t(s);
        // The secondary parts' amounts once more as bound values of the fields' type: a number
        // written into the text of a statement would be taken as the stored form.
        s.exec(QStringLiteral("update cprap set zakkcs = ?, nahrady = ?, danzakl = ?, spzaklad "
                              "= ?, zpzaklad = ?, sppojist = ?, zppojist = ? where trim(typpp) "
                              "= ?"),
            { num(2000), num(100), num(2000), num(2000), num(2000), num(160), num(90),
                QStringLiteral("B0") });
        s.exec(QStringLiteral("update cprap set zakkcs = ?, danzakl = ?, spzaklad = ?, zpzaklad "
                              "= ?, sppojist = ?, zppojist = ? where trim(typpp) = ?"),
            { num(1500), num(1500), num(1500), num(1500), num(120), num(68),
                QStringLiteral("DC") });
        // The transfer bound takes only employees with `mistvyp` 'U', so setting it for everyone
        // brings each payslip with an amount to pay into the list.
        s.exec(QStringLiteral("update kmen set mistvyp = ?, konto = ?"),
            { QStringLiteral("U"), QStringLiteral("19-2000145399/0800") });
        // The unit is the employee number modulo 50 in two digits: 7 gives "07", 50 gives "00" and
        // 123 gives "23". The units thus run from "00" to "49" and are of nearly equal size.
        for (int cprac = 1; cprac <= employees; ++cprac)
            s.exec(QStringLiteral("update kmen set ucetj = ? where cprac = ?"),
                { QStringLiteral("%1").arg(cprac % 50, 2, 10, QLatin1Char('0')), num(cprac) });
        add_rules(s);
        t.commit();
    }
    // The bank program's table of transfer orders, empty, as it provides it.
    QString error;
    // Twenty fields; the bound of the transfer orders sizes its file header by this count.
    const QList<kiv::dbf::Field> zqprev { { "CISLO", 'N', 6, 0 }, { "UCETJ", 'C', 10, 0 },
        { "FAKTURA", 'C', 10, 0 }, { "FORMAUH", 'C', 5, 0 }, { "UCETODES", 'C', 30, 0 },
        { "UCETB", 'C', 17, 0 }, { "BANKA", 'C', 4, 0 }, { "KONST", 'C', 4, 0 },
        { "SPECIF", 'C', 10, 0 }, { "CELKEM", 'N', 12, 2 }, { "JMENO", 'C', 40, 0 },
        { "PSC", 'C', 5, 0 }, { "MESTO", 'C', 30, 0 }, { "ULICE", 'C', 30, 0 },
        { "VYSTAVENI", 'D', 8, 0 }, { "SPLATNO", 'D', 8, 0 }, { "POZNAMKA", 'C', 40, 0 },
        { "MENA", 'C', 3, 0 }, { "OZNACENO", 'L', 1, 0 }, { "ZAPLACENKC", 'N', 12, 2 } };
    if (!kiv::dbf::write_file(p.data + QStringLiteral("/zqprev.dbf"), zqprev, {}, &error)) {
        std::fprintf(stderr, "zqprev.dbf: %s\n", qPrintable(error));
        std::exit(1);
    }
    // The settings are read, changed in a copy and written back with both states given. The folder
    // set here is the one zqprev.dbf was just written to.
    const auto shown = kiv::payments::read_infokiv(s);
    auto edited = shown;
    edited.cestazq = p.data + u'/';
    edited.zqucetodes = QStringLiteral("19-2000145399/0800");
    kiv::payments::write_infokiv(s, shown, edited, true);

    kiv::calculation::PayrollTables tables(s);
    QuietPort port;
    kiv::db::Transaction t(s, { QStringLiteral("kiv") });
    const auto settings = kiv::personnel::read_settings(s);
    int refused = 0;
    // Each employee's month is computed and stored within one transaction, so there is no sync per
    // payslip. Refusals are only counted in the loop, and a single one ends the process, because
    // later runs rely on every payslip being there.
    tables.for_each_month([&](const kiv::calculation::EmployeeMonth& month) {
        if (!tables.store_run(month, kiv::calculation::vypocet_mzdy(settings, month, false, port))
                 .ok)
            ++refused;
    });
    t.commit();
    if (refused > 0) {
        std::fprintf(stderr, "%d payslips refused\n", refused);
        std::exit(1);
    }
}

// The closed year: the month's payslips, secondary parts and absences archived as the twelve
// months of 2007, the month's tables emptied as the December closing leaves them, the period
// "13".
void make_year(const Place& from, const Place& year, const kiv::db::Catalog& catalog)
{
    // All changes go to the copy; the month's own set stays as it is for the runs that start from
    // an open month.
    copy_folder(from.data, year.data);
    {
        // The block closes this connection before the session below opens the same database.
        Plain db(year.data + QStringLiteral("/kiv.db"));
        db.exec(QStringLiteral("BEGIN"));
        const QString pvl = db.columns(QStringLiteral("_pvl")).join(u", ");
        const QString cpp = db.columns(QStringLiteral("_cprap")).join(u", ");
        const QString abs = db.columns(QStringLiteral("_pabs")).join(u", ");
        QString pvl_vo = pvl, cpp_vo = cpp;
        for (int m = 1; m <= 12; ++m) {
            // Month and year as one quoted text: m = 3 gives '032007'.
            const QString vo = QStringLiteral("'%1%2'").arg(m, 2, 10, QLatin1Char('0')).arg(2007);
            QString with_vo = pvl;
            // Puts the constant in place of the `vo` column in the select list, while the list of
            // target columns stays unchanged. The word boundaries keep column names that merely
            // contain these letters from being cut apart.
            with_vo.replace(QRegularExpression(QStringLiteral("\\bvo\\b")), vo + " as vo");
            db.exec(QStringLiteral("INSERT INTO _archpvl (%1) SELECT %2 FROM _pvl WHERE "
                                   "_deleted = 0 ORDER BY _recno")
                        .arg(pvl, with_vo));
            // The same replacement for the secondary parts. Only types beginning with B or D are
            // archived, such as the B0 and DC rows set in make_month.
            QString parts = cpp;
            parts.replace(QRegularExpression(QStringLiteral("\\bvo\\b")), vo + " as vo");
            db.exec(QStringLiteral("INSERT INTO _archcpp (%1) SELECT %2 FROM _cprap WHERE "
                                   "_deleted = 0 AND substr(typpp, 1, 1) IN ('B', 'D') ORDER BY "
                                   "_recno")
                        .arg(cpp, parts));
            // The absences are copied as they are, without a new period, so the archive holds
            // twelve equal sets of them.
            db.exec(QStringLiteral("INSERT INTO _archdnp (%1) SELECT %1 FROM _pabs WHERE "
                                   "_deleted = 0 ORDER BY _recno")
                        .arg(abs));
        }
        // Emptied only after the twelve passes, which all read from these tables. The secondary
        // parts stay in `_cprap`.
        db.exec(QStringLiteral("DELETE FROM _pvl"));
        db.exec(QStringLiteral("DELETE FROM _pabs"));
        db.exec(QStringLiteral("COMMIT"));
    }
    Session s(year.where(), options_of(catalog, false));
    // Only the first two characters change: '052007' would become '132007'.
    s.exec(QStringLiteral("update minfo set obsah1 = '13' || substr(obsah1, 3) where trim(klic) "
                          "= 'VO'"));
}

// --- the runs ---------------------------------------------------------------------------------

// The part of the year closing's run spent on its backup.
double year_backup_seconds = 0;

// Result of one measured run. An empty `note` means that it did its work; any other text is
// printed as the failure.
struct Figures
{
    double seconds = 0;
    double peak_mb = 0;
    QString note;
};

// The peak is reset before the work, so that a bound does not show the memory its program run
// needed just before. Whatever the work opens and closes itself, such as a bound's connection, is
// inside the measured time.
Figures measure(const std::function<QString()>& work)
{
    reset_peak_memory();
    QElapsedTimer t;
    t.start();
    Figures f;
    f.note = work();
    f.seconds = double(t.nsecsElapsed()) / 1e9;
    f.peak_mb = peak_memory_mb();
    return f;
}

// One line of the printed table: the program's run and its bound, each started on its own fresh
// copy. `year` chooses the data set that is copied, and `name` is also what the `only` argument is
// matched against.
struct Run
{
    const char* name;
    bool year; // on the closed year's copy
    // The program's run on a session of the copy; a note when it did not do its work.
    std::function<QString(Session*, const Place&)> program; // null: opens the data set itself
    // The plain bound on another copy of the same data set.
    std::function<void(const Place&)> bound;
    bool without_session = false; // the run opens the data set itself (re-indexing, backup)
};

// Turns a result into the note that measure keeps: empty on success, the reason otherwise.
QString failed_if(bool failed, const QString& why)
{
    return failed ? why : QString();
}

// The bound of the settlement fill: the year's sums per employee into `rvd`.
void settlement_bound(Plain& db)
{
    // Old rows are marked, not removed, as the tables carry a `_deleted` column. Hence each query
    // in these bounds asks for `_deleted = 0`.
    db.exec(QStringLiteral("UPDATE _rvd SET _deleted = 1 WHERE _deleted = 0"));
    // One row per employee from up to twelve archived payslips. The secondary parts are summed in
    // a subquery of their own; joined in directly, each part would count once per payslip. The
    // coalesce makes 0 for employees without any part, where the sum would otherwise be NULL and
    // wipe out the whole income. Within one year the lowest and highest `vo` are the first and
    // last month, as the text begins with the two-digit month.
    db.exec(QStringLiteral(
        "INSERT INTO _rvd (cprac, odvo, dovo, prijmy, sp, zp, danzal, prippol, dansleva, "
        "danbonus, odeti, ozaklad, oinvalida, ostudent, omanzel) SELECT a.cprac, min(a.vo), "
        "max(a.vo), sum(a.zakld + a.p_blb) + coalesce((SELECT sum(c.danzakl) FROM _archcpp c "
        "WHERE c.cprac = a.cprac AND c._deleted = 0), 0), sum(a.pojisoc), sum(a.pojizdr), "
        "sum(a.danmz + a.danost), sum(a.pripocet), sum(a.dansleva), sum(a.danbonus), "
        "sum(a.odeti), sum(a.ozaklad), sum(a.oinvalida), sum(a.ostudent), (SELECT k.omanzel "
        "FROM _kmen k WHERE k.cprac = a.cprac AND k._deleted = 0) FROM _archpvl a WHERE "
        "a._deleted = 0 GROUP BY a.cprac"));
}

// The bound of the pension-insurance records: a record per employee from the year's months.
void eldp_bound(Plain& db)
{
    // Builds twelve pairs of a target column and its expression. For month 2 these are `m2a` and a
    // CASE that gives X when some payslip has `vo` '022007'. Both lists end in a comma, so the
    // statement goes on right behind them with `dexa` and its 0.
    db.exec(QStringLiteral("UPDATE _reldp SET _deleted = 1 WHERE _deleted = 0"));
    QString marks, names;
    for (int m = 1; m <= 12; ++m) {
        names += QStringLiteral("m%1a, ").arg(m);
        marks += QStringLiteral("CASE WHEN max(a.vo = '%1') THEN 'X' ELSE '' END, ")
                     .arg(QStringLiteral("%1%2").arg(m, 2, 10, QLatin1Char('0')).arg(2007));
    }
    // The LEFT JOIN keeps employees who have no archived payslip: their month marks come out empty
    // and their sum, through the coalesce, 0. Grouping by `_recno` gives one record for each row
    // of `_kmen`.
    db.exec(QStringLiteral(
        "INSERT INTO _reldp (cprac, yar, sur, fir, str, num, pos, coda, froa, toa, dina, %1"
        "dexa, inca, dara, priznak) SELECT k.cprac, 2007, k.prijmeni, k.jmeno, k.trv_ulice, "
        "k.trv_cpop, k.trv_psc, '1', '2007-01-01', '2007-12-31', 365, %2 0, "
        "coalesce(sum(a.spzaklad), 0), 0, 1 FROM _kmen k LEFT JOIN _archpvl a ON a.cprac = "
        "k.cprac AND a._deleted = 0 WHERE k._deleted = 0 GROUP BY k._recno ORDER BY k._recno")
                .arg(names, marks));
}

// The bound of eldp.XML: each marked record as an element with its fields, written whole
// under a temporary name and renamed.
void eldp_file_bound(Plain& db, const QString& file)
{
    // QSaveFile writes to a temporary file and puts it in place only at commit, so no partly
    // written file appears under the final name.
    QSaveFile out(file);
    out.open(QIODevice::WriteOnly);
    QXmlStreamWriter xml(&out);
    xml.writeStartDocument();
    xml.writeStartElement(QStringLiteral("eldp"));
    db.each(QStringLiteral("SELECT r.cprac, r.sur, r.fir, r.str, r.num, r.pos, r.inca, r.dina, "
                           "k.r_cislo, k.datnar, k.trv_mesto FROM _reldp r JOIN _kmen k ON "
                           "k.cprac = r.cprac AND k._deleted = 0 WHERE r._deleted = 0 AND "
                           "r.priznak = 1 ORDER BY r.cprac"),
        [&](sqlite3_stmt* st) {
            xml.writeStartElement(QStringLiteral("rec"));
            static const char* names[]
                = { "cprac", "sur", "fir", "str", "num", "pos", "inc", "din", "rc", "dat", "mes" };
            // Names and columns are paired by position: the eleven names must stay in the order of
            // the SELECT above.
            for (int c = 0; c < 11; ++c)
                xml.writeTextElement(QString::fromLatin1(names[c]), text_at(st, c));
            xml.writeEndElement();
        });
    xml.writeEndElement();
    xml.writeEndDocument();
    out.commit();
}

// Lists the runs in the order in which they are printed. Nothing is executed here: run_batch calls
// the functions later, so they may not refer to locals of this one, and the number of employees is
// captured by value.
std::vector<Run> runs(int employees)
{
    std::vector<Run> out;
    out.push_back({ "annual tax settlement, fill all", true,
        [](Session* s, const Place&) {
            const auto r = kiv::yearend::fill_all(*s, kiv::personnel::Rights { true, false });
            // One refused employee is enough to fail the run. For an empty list value(0) gives an
            // empty string instead of reading past its end.
            return failed_if(!r.ok || !r.refusals.isEmpty(), r.refusals.value(0));
        },
        [](const Place& p) {
            Plain db(p.data + QStringLiteral("/kiv.db"));
            db.exec(QStringLiteral("BEGIN"));
            settlement_bound(db);
            db.exec(QStringLiteral("COMMIT"));
        } });
    out.push_back({ "year closing", true,
        [](Session* s, const Place&) {
            QuietMessages m;
            kiv::yearend::YearClosingRequest request;
            request.gloprkiv = true;
            QElapsedTimer t;
            t.start();
            // Notes the time at which the closing reports its backup done. It goes into the shared
            // variable because a run can return only its note; run_batch reads it after the bound
            // and sets it back to 0.
            request.hook = [&t](const QString& point) {
                if (point == u"backup_done")
                    year_backup_seconds = double(t.nsecsElapsed()) / 1e9;
            };
            const auto r = kiv::yearend::ruzaverka(*s, m, request);
            return failed_if(!r.closed, r.hlchyb);
        },
        [](const Place& p) {
            Plain db(p.data + QStringLiteral("/kiv.db"));
            // This bound contains no backup. That is why run_batch prints a second line for the
            // year closing, with the backup's time taken off.
            db.exec(QStringLiteral("PRAGMA quick_check"));
            db.exec(QStringLiteral("BEGIN"));
            settlement_bound(db);
            eldp_bound(db);
            const QString pvl = db.columns(QStringLiteral("_archpvl")).join(u", ");
            const QString dnp = db.columns(QStringLiteral("_archdnp")).join(u", ");
            db.exec(QStringLiteral("UPDATE _pvlold SET _deleted = 1 WHERE _deleted = 0"));
            // The archives are carried into the tables of the old year before the loop below marks
            // their rows deleted. The settlement and the insurance records read the archived
            // payslips too, so that loop has to stay last.
            db.exec(QStringLiteral("INSERT INTO _pvlold (%1) SELECT %1 FROM _archpvl WHERE "
                                   "_deleted = 0 ORDER BY _recno")
                        .arg(pvl));
            // Within one UPDATE SQLite reads the old values on every right side, so the
            // subtraction still sees `dovcer` and `dovkra` although the same statement sets them
            // to 0.
            db.exec(QStringLiteral("UPDATE _kmen SET dovnar = dovnar - dovcer - dovkra, dovcer "
                                   "= 0, dovkra = 0 WHERE _deleted = 0 AND ukon_pv = 0 AND "
                                   "dovnar < 70000000"));
            db.exec(QStringLiteral("UPDATE _kmen SET celkemph = 0, nahrdob = 0, doplhv = 0, "
                                   "zalhv = 0, premielz = 0 WHERE _deleted = 0"));
            db.exec(QStringLiteral("UPDATE _dnpold SET _deleted = 1 WHERE _deleted = 0"));
            db.exec(QStringLiteral("INSERT INTO _dnpold (%1) SELECT %1 FROM _archdnp WHERE "
                                   "_deleted = 0 ORDER BY _recno")
                        .arg(dnp));
            for (const char* t : { "_archdnp", "_archcpp", "_archabs", "_archpvl" })
                db.exec(QStringLiteral("UPDATE %1 SET _deleted = 1 WHERE _deleted = 0")
                            .arg(QString::fromLatin1(t)));
            db.exec(QStringLiteral("COMMIT"));
        } });
    out.push_back({ "pension-insurance records, fill all + eldp.XML", true,
        [](Session* s, const Place&) {
            const int n = kiv::social::fill_all(*s, true, 2007, today);
            const auto employer = kiv::social::read_employer(
                kiv::personnel::read_settings(*s), QStringLiteral("Zaměstnavatel"));
            kiv::social::write_eldp_file(*s, true, employer, today);
            // Zero records filled count as a failure: there would have been nothing to time.
            return failed_if(n == 0, QStringLiteral("no record"));
        },
        [](const Place& p) {
            Plain db(p.data + QStringLiteral("/kiv.db"));
            db.exec(QStringLiteral("BEGIN"));
            eldp_bound(db);
            db.exec(QStringLiteral("COMMIT"));
            // Comes after the commit and reads back the rows that eldp_bound has just inserted
            // with `priznak` 1.
            eldp_file_bound(db, p.data + QStringLiteral("/eldp_bound.xml"));
        } });
    out.push_back({ "posting build", false,
        [](Session* s, const Place&) {
            const auto r = kiv::payments::build_document(
                *s, QStringLiteral("05"), kiv::personnel::Period::of(5, 2007), true);
            return failed_if(!r.built, r.message);
        },
        [](const Place& p) {
            Plain db(p.data + QStringLiteral("/kiv.db"));
            db.exec(QStringLiteral("BEGIN"));
            db.exec(QStringLiteral("UPDATE _upol SET _deleted = 1 WHERE _deleted = 0"));
            // One line for each rule and payslip that fit together. The category is compared for
            // kind 1 only, as the rules of kinds 7 and 8 exist just for category 0. Line numbers
            // start again in each unit and are cut to four digits: 7 becomes '0007' and 123
            // becomes '0123'.
            db.exec(QStringLiteral(
                "INSERT INTO _upol (ucetj, kod, mes, strd, ucet, md, dl, text, cdok, cpol) "
                "SELECT k.ucetj, r.kod, '05', p.str, r.synt || r.anal, CASE r.md WHEN 'M' THEN "
                "CASE r.oznac WHEN 'zakld' THEN p.zakld END ELSE 0 END, CASE r.md WHEN 'D' THEN "
                "CASE r.oznac WHEN 'cisty' THEN p.cisty WHEN 'pojisoc' THEN p.pojisoc WHEN "
                "'pojizdr' THEN p.pojizdr END ELSE 0 END, r.text, '0001', "
                "substr('000' || (row_number() OVER (PARTITION BY k.ucetj ORDER BY r._recno, "
                "p._recno)), -4, 4) FROM _uctop r JOIN _kmen k ON k.druh_pom = r.druh_pom AND "
                "(k.kateg = r.kateg OR r.druh_pom <> 1) AND k._deleted = 0 JOIN _pvl p ON "
                "p.cprac = k.cprac AND p._deleted = 0 WHERE r._deleted = 0"));
            // The DC parts follow the rules of kind 8 and are numbered from 8001, to stay clear of
            // the lines above. With 100,000 employees a unit has 2,000 of them, and at four lines
            // for one payslip each the first statement ends at 8000 at most.
            db.exec(QStringLiteral(
                "INSERT INTO _upol (ucetj, kod, mes, strd, ucet, md, dl, text, cdok, cpol) "
                "SELECT k.ucetj, r.kod, '05', c.strd, r.synt || r.anal, CASE r.md WHEN 'M' THEN "
                "c.zakkcs ELSE 0 END, CASE r.md WHEN 'D' THEN CASE r.oznac WHEN 'pojisoc' THEN "
                "c.sppojist WHEN 'pojizdr' THEN c.zppojist ELSE 0 END ELSE 0 END, r.text, '0001', "
                "substr('000' || (8000 + row_number() OVER (PARTITION BY k.ucetj ORDER BY "
                "r._recno, c._recno)), -4, 4) FROM _uctop r JOIN _cprap c ON trim(c.typpp) = "
                "'DC' AND c._deleted = 0 JOIN _kmen k ON k.cprac = c.cprac AND k._deleted = 0 "
                "WHERE r._deleted = 0 AND r.druh_pom = 8"));
            db.exec(QStringLiteral("COMMIT"));
        } });
    out.push_back({ "transfer orders (zqprev.dbf)", false,
        [employees](Session* s, const Place& p) {
            QuietMessages m;
            auto list = kiv::payments::transfer_list(
                *s, kiv::payments::TransferChoice::wages, QStringLiteral("052007"));
            kiv::payments::TransferSendInput in;
            in.splatno = today;
            in.today = today;
            // From 1 to the number of employees, so the range leaves nobody out.
            in.odcprac = 1;
            in.docprac = employees;
            in.zqucetodes = QStringLiteral("19-2000145399/0800");
            // The path stored in the settings is that of the month's own set, so the folder of
            // this copy is given here.
            in.cestazq = p.data + u'/';
            in.vyub = QStringLiteral("052007");
            const auto r = kiv::payments::send_transfer_orders(*s, list, in, m, true);
            return failed_if(!r.sent, m.last);
        },
        [](const Place& p) {
            Plain db(p.data + QStringLiteral("/kiv.db"));
            QSaveFile out(p.data + QStringLiteral("/zqprev_bound.dbf"));
            out.open(QIODevice::WriteOnly);
            // Stands for the file's header in size only: 32 + 32 * 20 + 1 = 673 blanks, for twenty
            // fields.
            out.write(QByteArray(32 + 32 * 20 + 1, ' '));
            db.each(QStringLiteral("SELECT k.cprac, k.jmeno, k.prijmeni, k.konto, k.ucetj, "
                                   "k.r_cislo, p.doplat FROM _pvl p JOIN _kmen k ON k.cprac = "
                                   "p.cprac AND k._deleted = 0 WHERE p._deleted = 0 AND "
                                   "p.doplat > 0 AND k.mistvyp = 'U' ORDER BY k.ucetj, k.cprac"),
                [&](sqlite3_stmt* st) {
                    // One leading byte and seven columns, each filled up or cut to 30 bytes, make
                    // 1 + 7 * 30 = 211; the record is then filled up to 285. The fields do not lie
                    // where the real table has them, as only the amount of reading and writing is
                    // compared.
                    QByteArray record(1, ' ');
                    for (int c = 0; c < 7; ++c)
                        record += text_at(st, c).toLatin1().leftJustified(30, ' ', true);
                    out.write(record.leftJustified(285, ' '));
                });
            // The end-of-file mark of a dbf file.
            out.write("\x1a");
            out.commit();
        } });
    out.push_back({ "monthly closing with the move to the next period", false,
        [](Session* s, const Place&) {
            QuietMessages m;
            kiv::closing::ClosingRequest request;
            request.kind = kiv::closing::ClosingKind::real;
            request.gloprkiv = true;
            const auto r = kiv::closing::vypocet(*s, m, request);
            return failed_if(!r.closed, r.hlchyb);
        },
        [](const Place& p) {
            QDir().mkpath(p.data + QStringLiteral("/../zaloha"));
            {
                // The connection is closed again before the backup below opens the databases.
                Plain db(p.data + QStringLiteral("/kiv.db"));
                db.exec(QStringLiteral("PRAGMA quick_check"));
            }
            // Packed before the first change, so the archive holds the month as it was before the
            // closing.
            plain_backup(p.data, p.data + QStringLiteral("/../zaloha/bound.zip"));
            Plain db(p.data + QStringLiteral("/kiv.db"));
            db.exec(QStringLiteral("BEGIN"));
            const QString pvl = db.columns(QStringLiteral("_pvl")).join(u", ");
            const QString cpp = db.columns(QStringLiteral("_cprap")).join(u", ");
            const QString abs = db.columns(QStringLiteral("_pabs")).join(u", ");
            // Has to run while the payslips are still in `_pvl`; once they are deleted below, the
            // coalesce would set 0 for everyone.
            db.exec(QStringLiteral("UPDATE _kmen SET premielz = coalesce((SELECT p.premielz FROM "
                                   "_pvl p WHERE p.cprac = _kmen.cprac AND p._deleted = 0), 0) "
                                   "WHERE _deleted = 0"));
            // `vymzold` receives the old `prudnpz`, since an UPDATE reads all its values before it
            // writes. The sum covers the months archived so far: the current payslips reach
            // `_archpvl` only further down, and moving that insert up would change the result.
            db.exec(QStringLiteral("UPDATE _kmen SET vymzold = prudnpz, prudnpz = coalesce(("
                                   "SELECT sum(a.prodnp) FROM _archpvl a WHERE a.cprac = "
                                   "_kmen.cprac AND a._deleted = 0), 0) / 365 WHERE _deleted = "
                                   "0"));
            // Absences go to two archives, types N and O to this one and all of them to
            // `_archabs`. Both copies must be made before `_pabs` is emptied.
            db.exec(QStringLiteral("INSERT INTO _archdnp (%1) SELECT %1 FROM _pabs WHERE "
                                   "_deleted = 0 AND typabs IN ('N', 'O') ORDER BY _recno")
                        .arg(abs));
            db.exec(QStringLiteral("INSERT INTO _archabs (%1) SELECT %1 FROM _pabs WHERE "
                                   "_deleted = 0 ORDER BY _recno")
                        .arg(abs));
            db.exec(QStringLiteral("DELETE FROM _pabs"));
            db.exec(QStringLiteral("INSERT INTO _archcpp (%1) SELECT %1 FROM _cprap WHERE "
                                   "_deleted = 0 AND substr(typpp, 1, 1) IN ('B', 'D') ORDER BY "
                                   "_recno")
                        .arg(cpp));
            // The secondary parts stay for the next month with their amounts cleared, so the copy
            // into `_archcpp` has to come first.
            db.exec(QStringLiteral("UPDATE _cprap SET zakkcs = 0, prach = 0, odprdny = 0, "
                                   "premkcs = 0, prizakt = '' WHERE _deleted = 0"));
            db.exec(QStringLiteral("INSERT INTO _archpvl (%1) SELECT %1 FROM _pvl WHERE "
                                   "_deleted = 0 ORDER BY _recno")
                        .arg(pvl));
            db.exec(QStringLiteral("DELETE FROM _pvl"));
            db.exec(QStringLiteral("UPDATE _kmen SET prizhv = 0, zalmes = 0 WHERE _deleted = 0"));
            db.exec(QStringLiteral("UPDATE _kmen SET doba_c = doba_c + 31000000, praxe = praxe + "
                                   "1000000 WHERE _deleted = 0 AND ukon_pv = 0"));
            db.exec(QStringLiteral("COMMIT"));
        } });
    out.push_back({ "re-indexing", false,
        [](Session*, const Place& p) {
            // The run gets no session, so it declares a catalog of its own, and that small effort
            // is part of the measured time.
            kiv::db::Catalog catalog;
            kiv::prog::declare_program_catalog(catalog);
            const auto r = kiv::prog::reindex_data_sets(
                { { p.data, p.data } }, [](const QString&) { }, options_of(catalog, false));
            return failed_if(!r.complete(), r.failures.join(u'\n'));
        },
        [](const Place& p) {
            for (const char* file : { "/kiv.db", "/cis.db" }) {
                Plain db(p.data + QString::fromLatin1(file));
                // Rebuilds every index of the database. This works on a plain connection because
                // Plain has registered the czech collation.
                db.exec(QStringLiteral("REINDEX"));
            }
        },
        true });
    out.push_back({ "manual backup", false,
        [](Session*, const Place& p) {
            const auto r = kiv::prog::back_up_data_folder(p.data, today);
            return failed_if(!r.ok, r.message);
        },
        [](const Place& p) {
            QDir().mkpath(p.data + QStringLiteral("/../zaloha"));
            // The same routine as in the bound of the monthly closing, here without any database
            // work around it.
            plain_backup(p.data, p.data + QStringLiteral("/../zaloha/bound.zip"));
        },
        true });
    // A hook for the prints: a run that renders its pages through the print's function and a
    // bound writing a PDF of the same page count by QPainter on QPdfWriter joins the list here.
    return out;
}

} // namespace

// Prepares the two data sets, then times each chosen run and its bound and prints a line for the
// pair. With `keep` the sets stay in that folder and are used again next time; `employees` should
// then be the number they were made with, since it is printed and limits the transfer orders but
// does not rebuild them.
int run_batch(int employees, const QString& keep, const QString& only)
{
    QTemporaryDir temp;
    const QString root = keep.isEmpty() ? temp.path() : keep;
    // eldp.XML goes into the home folder off Windows.
    qputenv("HOME", (root + QStringLiteral("/home")).toUtf8());
    QDir().mkpath(root + QStringLiteral("/home"));
    // Declared here because every session opened below refers to it through its options.
    kiv::db::Catalog catalog;
    kiv::prog::declare_program_catalog(catalog);
    const Place month { root + QStringLiteral("/month/data") };
    const Place year { root + QStringLiteral("/year/data") };
    QElapsedTimer t;
    t.start();
    // The presence of kiv.db decides whether a set is made or taken as it is. The year is derived
    // from the month, so the month comes first.
    if (!QFileInfo::exists(month.data + QStringLiteral("/kiv.db"))) {
        QDir().mkpath(month.data);
        make_month(month, catalog, employees);
    }
    if (!QFileInfo::exists(year.data + QStringLiteral("/kiv.db")))
        make_year(month, year, catalog);
    std::printf("employees: %d (data sets ready in %.1f s)\n", employees,
        double(t.nsecsElapsed()) / 1e9);
    std::printf("%-50s %10s %10s %7s %9s %9s\n", "run", "program s", "bound s", "ratio",
        "peak MB", "bound MB");
    std::fflush(stdout);

    int failures = 0;
    const Place copy { root + QStringLiteral("/run/data") };
    for (const Run& run : runs(employees)) {
        // A case-sensitive part of the name is enough: "closing" picks both the year closing and
        // the monthly one.
        if (!only.isEmpty() && !QString::fromUtf8(run.name).contains(only))
            continue;
        const Place& from = run.year ? year : month;
        copy_folder(from.data, copy.data);
        // The backups go beside the data folder, outside of what copy_folder erases, so they are
        // removed separately before each measurement.
        QDir(root + QStringLiteral("/run/zaloha")).removeRecursively();
        Figures program;
        if (run.without_session) {
            program = measure([&] { return run.program(nullptr, copy); });
        } else {
            // Opened before the measuring starts, so the time of opening does not count for the
            // program. The block closes it before the folder is erased for the bound.
            Session s(copy.where(), options_of(catalog, false));
            program = measure([&] { return run.program(&s, copy); });
        }
        copy_folder(from.data, copy.data);
        QDir(root + QStringLiteral("/run/zaloha")).removeRecursively();
        // A bound returns no result; it ends the process when a statement fails. The empty note
        // only fits it to measure.
        const Figures bound = measure([&] {
            run.bound(copy);
            return QString();
        });
        // A ratio above 1 means that the program took longer than its bound.
        std::printf("%-50s %10.2f %10.2f %7.2f %9.1f %9.1f%s\n", run.name, program.seconds,
            bound.seconds, program.seconds / bound.seconds, program.peak_mb, bound.peak_mb,
            program.note.isEmpty() ? "" : qPrintable(QStringLiteral("  FAILED: ") + program.note));
        std::fflush(stdout);
        if (!program.note.isEmpty())
            ++failures;
        // Above 0 only when the run just printed was a year closing that reached its backup. With
        // 12 s in all, 8 s of them for the backup, and a bound of 2 s, the line shows 4 s and a
        // ratio of 2.00. Setting it back to 0 keeps the line from appearing under later runs.
        if (year_backup_seconds > 0) {
            const double rest = program.seconds - year_backup_seconds;
            std::printf("%-50s %10.2f %10.2f %7.2f\n", "  of which after its backup", rest,
                bound.seconds, rest / bound.seconds);
            std::fflush(stdout);
            year_backup_seconds = 0;
        }
    }
    // Only the working copy is removed; the month and year sets remain for a kept folder. The
    // result serves as an exit code: 0 when no program run left a note, otherwise 1.
    QDir(root + QStringLiteral("/run")).removeRecursively();
    return failures == 0 ? 0 : 1;
}

} // namespace kiv::bench
