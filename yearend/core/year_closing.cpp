/*
 * Closes the payroll year in one transaction. `ruzaverka` checks the right and the period, asks
 * the clerk, tests and backs up the data set, asks for the new holiday days and then runs the
 * ordered steps before a single commit. The steps share one `ClosingRun` with the session, the
 * period and the hook, and they report failure by throwing. Their order matters: payslips and
 * sickness rows are copied to the tables of last year before the archives are emptied, and the
 * stored period moves on last.
 */
#include "yearend/core/year_closing.h"

#include "closing/core/archives.h"
#include "closing/core/backup.h"
#include "personnel/core/snapshot.h"
#include "personnel/core/rights.h"
#include "platform/db/error.h"
#include "platform/db/row_writer.h"
#include "social/core/reldp.h"
#include "yearend/core/settlement_run.h"

#include <QDir>
#include <QFileInfo>

namespace kiv::yearend {

using closing::ClosingRun;
using closing::ClosingStep;
using closing::error_text;
using closing::StepError;
using closing::stored_period;
using common::MessageAnswer;
using common::MessageButtons;
using common::MessageIcon;
using kiv::db::ResultSet;
using kiv::db::Session;
using kiv::db::Value;
using kiv::decimal::Decimal;

namespace {

// Caption of the questions and messages of the run; the box for the holiday days and its warning
// use "Zadání" instead.
const QString title = QStringLiteral("Hlášení");

// The refusal of the period; empty when the year may be closed.
QString period_refusal(const QString& obsah1)
{
    // The stored text begins with two digits of the month and four of the year: "132024" passes,
    // while "122024" is refused and the message shows the month 12.
    const QString month = obsah1.left(2);
    if (month != u"13")
        return QStringLiteral("Pozor,nelze provést roční uzávěrku! Měsíc je :") + month;
    bool ok = false;
    const int year = obsah1.mid(2, 4).toInt(&ok);
    // The upper bound keeps the following year at four digits: 9998 may be closed and becomes
    // 9999, but 9999 may not. The length test catches a short text such as "13202", whose year
    // part "202" would convert without an error.
    if (!ok || obsah1.mid(2, 4).size() != 4 || year < 1 || year >= 9999)
        return QStringLiteral("V nastavení (minfo, řádek VO) chybí platný rok výplatního "
                              "období, uzávěrku nelze provést.");
    return {};
}

// A null counts as zero, so that an empty field neither stops the holiday arithmetic nor differs
// from a stored 0.
Decimal dec(const Value& v)
{
    return v.is_null() ? Decimal() : v.number();
}

// Throws when a number is too large for its column, going by the width and decimals the catalog
// holds for that field of `kmen`. The throw ends the whole closing with a rollback, and the text
// names the value, the field and the employee so that the clerk can find the row.
void check_fits(Session& s, const QString& field, const Value& value, qint64 cprac)
{
    const kiv::db::Field& f = s.catalog().find_table(QStringLiteral("kmen"))->field_named(field);
    if (!value.number().fits(f.width, f.decimals))
        throw StepError(
            QStringLiteral("Hodnota %1 pole %2 (kmen) zaměstnance %3 se do pole nevejde.")
                .arg(value.number().to_text(f.decimals), field)
                .arg(cprac));
}

// Empties `target` and copies every row of `source` into it, checking that all arrived.
void replace_copy(Session& s, const QString& source, const QString& target)
{
    // The old rows go first, so that the target ends up with the rows of one year and nothing left
    // from the closing before.
    kiv::db::RowWriter::delete_all(s, target);
    const qint64 selected
        = s.scalar(QStringLiteral("select count(*) from %1").arg(source)).integer();
    const qint64 copied = closing::copy_rows(s, source, target);
    // The source is emptied by the later step `empty_archives`, so a copy with fewer rows than
    // were counted has to stop the run here, while the rollback still restores the target.
    if (copied != selected)
        throw StepError(QStringLiteral("Do tabulky %1 se zapsalo %2 z %3 řádků tabulky %4.")
                            .arg(target)
                            .arg(copied)
                            .arg(selected)
                            .arg(source));
}

// The entitlement of an employee in the staff below 70 days: the remainder plus the new days.
void holiday_roll_over(ClosingRun& run, const Decimal& new_days)
{
    Session& s = run.session;
    // Rows are written back by `_recno`; `cprac` serves only for the error text and the reported
    // point, where a null becomes 0.
    const ResultSet rs = s.query(QStringLiteral(
        "select _recno, cprac, ukon_pv, dovnar, dovcer, dovkra from kmen order by _recno"));
    // The limit itself is excluded: a `dovnar` of 69.5 is rolled over, one of 70 is left alone.
    const Decimal limit(70);
    // Only these fields are written: an update through the master's view writes every field
    // and index of the row.
    kiv::db::RowWriter writer(s, QStringLiteral("kmen"),
        { QStringLiteral("dovnar"), QStringLiteral("dovcer"), QStringLiteral("dovkra") });
    const Value none(Decimal(0));
    for (int r = 0; r < rs.row_count(); ++r) {
        const qint64 cprac = rs.value(r, 1).is_null() ? 0 : rs.value(r, 1).number().whole();
        // A row with a nonzero `ukon_pv`, or with `dovnar` at the limit or above, keeps all three
        // fields as they are; its `dovcer` and `dovkra` are not reset either.
        if (dec(rs.value(r, 2)) != Decimal() || !(dec(rs.value(r, 3)) < limit))
            continue;
        // With `dovnar` 25, `dovcer` 18, `dovkra` 2 and 20 new days the result is 25 - 18 - 2 + 20
        // = 25. An overdrawn balance is carried over too: 20 - 22 - 0 + 20 = 18.
        const Value dovnar(
            dec(rs.value(r, 3)) - dec(rs.value(r, 4)) - dec(rs.value(r, 5)) + new_days);
        check_fits(s, QStringLiteral("dovnar"), dovnar, cprac);
        // The two subtracted fields are set to zero in the same write as the new entitlement,
        // since they are already counted in it and would otherwise be subtracted again at the next
        // closing.
        writer.update(rs.value(r, 0).integer(), { dovnar, none, none });
        run.reached(QStringLiteral("holiday:%1").arg(cprac));
    }
}

void yearly_counters(ClosingRun& run)
{
    Session& s = run.session;
    const Value none(Decimal(0));
    // These five fields are zeroed on every row of `kmen`, without the conditions that the holiday
    // step applies.
    kiv::db::RowWriter(s, QStringLiteral("kmen"),
        { QStringLiteral("celkemph"), QStringLiteral("nahrdob"), QStringLiteral("doplhv"),
            QStringLiteral("zalhv"), QStringLiteral("premielz") })
        .update_all({ none, none, none, none, none });
    // `hod_end` is zeroed for a narrower group: employees whose `druh_pom` is 7 and those with a
    // part of kind "DP" in `cprap`. For the others it keeps its value across the year.
    s.exec(QStringLiteral("update kmen set hod_end = 0 where druh_pom = ? or cprac in "
                          "(select cprac from cprap where trim(typpp) = 'DP')"),
        { Value(Decimal(7)) });
}

void empty_archives(ClosingRun& run)
{
    // Must run after the steps `pvlold` and `dnpold`, which take over `archpvl` and `archdnp`. The
    // steps here make no such copy of `archcpp` and `archabs`.
    for (const char* table : { "archdnp", "archcpp", "archabs", "archpvl" })
        kiv::db::RowWriter::delete_all(run.session, QString::fromLatin1(table));
}

void new_period(ClosingRun& run)
{
    Session& s = run.session;
    // The period is read again from the table; `ruzaverka` has already checked it inside the same
    // transaction, so the year converts and has four digits.
    const QString obsah1 = stored_period(s);
    const int year = obsah1.mid(2, 4).toInt();
    // "132024" gives "012025"; the padding keeps the year at four places, so the fixed positions
    // used by `period_refusal` stay right.
    const QString next = QStringLiteral("01%1").arg(year + 1, 4, 10, QLatin1Char('0'));
    // Just the first "VO" row by `_recno` is changed, even if there are more. Whatever follows the
    // sixth character of the stored text is kept.
    s.exec(QStringLiteral("update minfo set obsah1 = ? where _recno = (select _recno from minfo "
                          "where trim(klic) = 'VO' order by _recno limit 1)"),
        { next + obsah1.mid(6) });
}

} // namespace

QString year_backup_path(const QString& data_folder, const QString& year)
{
    // The folder is made absolute and cleaned before going up one level, so that a relative path
    // or a trailing slash still leads to its parent. A data folder "/mzdy/data" and the year 2024
    // give "/mzdy/zaloha/ruzaverka_2024.zip".
    QDir parent(QDir::cleanPath(QFileInfo(data_folder).absoluteFilePath()));
    parent.cdUp();
    return parent.absoluteFilePath(QStringLiteral("zaloha/ruzaverka_%1.zip").arg(year));
}

std::optional<Decimal> parse_new_holiday(const QString& typed)
{
    const QString t = typed.trimmed();
    // A point is refused before the comma is turned into one; otherwise "2.5" would be accepted as
    // well as "2,5".
    if (t.isEmpty() || t.contains(u'.'))
        return std::nullopt;
    QString normal = t;
    normal.replace(u',', u'.');
    return Decimal::parse(normal);
}

YearClosingHooks default_year_closing_hooks()
{
    YearClosingHooks hooks;
    // The run itself was allowed only with the right, so the fills are given it.
    hooks.tax_settlement = [](ClosingRun& run) {
        // Rows of an earlier year (or of none) go; a row of the closed year is refilled in place.
        run.session.exec(QStringLiteral("delete from rvd where substr(coalesce(dovo, ''), 3, 4) "
                                        "<> ?"),
            { kiv::db::Value(QString::number(run.period.year())) });
        // `fill_all` hands back its refusals as a result, so they are turned into an exception
        // here, one per line; without that the closing would go on and commit with the settlement
        // unfilled.
        const FillAllResult r = fill_all(run.session, kiv::personnel::Rights { true, false });
        if (!r.ok)
            throw closing::StepError(r.refusals.join(u'\n'));
    };
    hooks.pension_records = [](ClosingRun& run) {
        // The year comes from the run's period, so a closing done in January still fills the
        // records of the closed year; today's date is passed separately.
        social::naplneldp(run.session, true, run.period.year(), QDate::currentDate());
    };
    return hooks;
}

std::vector<ClosingStep> year_closing_steps(const Decimal& new_days, const YearClosingHooks& hooks)
{
    // The two fills stand first, while the archives still hold the year's rows. An `id` is what
    // the hook points and `failed_step` report, the second text is what the clerk reads.
    std::vector<ClosingStep> steps;
    if (hooks.tax_settlement)
        steps.push_back({ QStringLiteral("tax_settlement"), QStringLiteral("roční zúčtování daně"),
            hooks.tax_settlement });
    if (hooks.pension_records)
        steps.push_back({ QStringLiteral("pension_records"),
            QStringLiteral("evidenční listy důchodového pojištění"), hooks.pension_records });
    steps.push_back({ QStringLiteral("pvlold"), QStringLiteral("výplatní lístky minulého roku"),
        [](ClosingRun& run) {
            replace_copy(run.session, QStringLiteral("archpvl"), QStringLiteral("pvlold"));
        } });
    // `new_days` is captured by value because the step runs after this function has returned.
    steps.push_back({ QStringLiteral("holiday"), QStringLiteral("převod dovolené"),
        [new_days](ClosingRun& run) { holiday_roll_over(run, new_days); } });
    steps.push_back(
        { QStringLiteral("counters"), QStringLiteral("roční čítače"), &yearly_counters });
    steps.push_back({ QStringLiteral("dnpold"), QStringLiteral("nemocenské dávky minulého roku"),
        [](ClosingRun& run) {
            replace_copy(run.session, QStringLiteral("archdnp"), QStringLiteral("dnpold"));
        } });
    steps.push_back({ QStringLiteral("empty_archives"), QStringLiteral("výmaz ročních archivů"),
        &empty_archives });
    // Until this last step the stored period still reads month 13, so the steps before it find the
    // year being closed.
    steps.push_back(
        { QStringLiteral("new_period"), QStringLiteral("nové výplatní období"), &new_period });
    return steps;
}

QString year_closing_report(const QString& hlchyb)
{
    if (hlchyb.trimmed().isEmpty())
        return QStringLiteral("Závěrka skončila bez chyb");
    QString t = hlchyb;
    // Trailing white space is cut so that the closing words stand on the very next line: an error
    // text ending in two line breaks is followed by just one.
    while (!t.isEmpty() && t.back().isSpace())
        t.chop(1);
    return t + QStringLiteral("\nzávěrka skončila ");
}

YearClosingOutcome ruzaverka(Session& s, common::MessagePort& m, const YearClosingRequest& request)
{
    YearClosingOutcome out;
    // Shows the text and returns a copy of the outcome with the same text in `hlchyb`. If the
    // backup is already made, the copy carries `backup_file` too. It does not roll back: callers
    // inside the transaction do that first.
    const auto refuse = [&](const QString& text) {
        m.message(text, title, MessageIcon::stop);
        out.hlchyb = text;
        return out;
    };
    const auto reached = [&](const QString& point) {
        if (request.hook)
            request.hook(point);
    };
    if (!request.gloprkiv)
        return refuse(QString::fromUtf16(personnel::no_right_text));
    // The begin further down has to open the outermost level, so that the commit at the end is the
    // run's own and a rollback undoes nothing of a caller's.
    if (s.transaction_level() != 0)
        return refuse(QStringLiteral("Uzávěrku nelze spustit uprostřed jiné rozpracované "
                                     "změny dat."));
    // A first look at the period without holding the data set, so that the clerk is not asked
    // about a year that cannot be closed.
    try {
        if (const QString why = period_refusal(stored_period(s)); !why.isEmpty())
            return refuse(why);
    } catch (const std::exception& e) {
        return refuse(QStringLiteral("Uzávěrka se nezdařila: %1").arg(error_text(e)));
    }
    if (!m.confirm_destructive(
            QStringLiteral("Opravdu provést roční uzávěrku ? "), title, MessageIcon::information)) {
        out.hlchyb = QString::fromUtf16(closing::cancelled_text);
        return out;
    }

    const int base = s.transaction_level();
    // Unwinds every level above `base`, including one a step may have opened and left behind when
    // it threw. Errors of the rollback itself are swallowed, so that the first error is the one
    // the clerk sees.
    const auto rollback = [&] {
        try {
            while (s.transaction_level() > base)
                s.rollback();
        } catch (...) {
        }
    };
    try {
        // The data set is held for writing from here to the end of the run.
        try {
            s.begin();
        } catch (const kiv::db::DbError&) {
            return refuse(QString::fromUtf16(closing::data_set_busy_text));
        }
        // Read again now that the transaction is open: another station may have closed the year
        // while the question was on the screen.
        const QString obsah1 = stored_period(s);
        if (const QString why = period_refusal(obsah1); !why.isEmpty()) {
            rollback();
            return refuse(why);
        }
        const QString year = obsah1.mid(2, 4);
        try {
            // The check comes before the backup, so that a data set failing it is neither archived
            // nor changed.
            s.check_integrity();
        } catch (const kiv::db::DbError& e) {
            rollback();
            return refuse(e.message()
                + QStringLiteral("\nUzávěrka nebyla provedena, data zůstala beze změny."));
        }

        m.message(QStringLiteral("Nejprve poběží záloha dat \nTato operace může trvat několik "
                                 "minut\n"),
            title, MessageIcon::information);
        const QString data_folder = closing::data_folder_of(s);
        const QString archive = year_backup_path(data_folder, year);
        m.show_wait(
            QDir::toNativeSeparators(data_folder) + QStringLiteral(" -co se bude archivovat"));
        m.show_wait(QDir::toNativeSeparators(archive) + QStringLiteral(" -kam se bude archivovat"));
        // Made inside the open transaction and before the first step, so the archive holds the
        // state that the steps start from.
        const closing::BackupResult backup = closing::make_backup(s, archive);
        m.clear_wait();
        if (!backup.ok) {
            rollback();
            return refuse(backup.message
                + QStringLiteral("\nUzávěrka nebyla provedena, data zůstala beze změny."));
        }
        // Set before the next question, so that the outcome names the archive even when the clerk
        // stops there; the archive is not deleted in that case.
        out.backup_file = backup.file;
        reached(QStringLiteral("backup_done"));

        // Yes goes on to rewrite the year's data: "Ne" is the default.
        if (!m.confirm_destructive(
                QStringLiteral("Chcete pokračovat?"), title, MessageIcon::information)) {
            rollback();
            out.hlchyb = QString::fromUtf16(closing::cancelled_text);
            return out;
        }

        // Repeats the question until a number is typed. A blank answer is tested first because
        // `parse_new_holiday` gives the same empty result for blank and for malformed text, and
        // the two must end differently.
        std::optional<Decimal> new_days;
        for (;;) {
            const QString typed = m.input_box({ QStringLiteral("Zadejte počet dní nové dovolené"),
                QStringLiteral("Zadání"), {} });
            // Storno and an empty answer give no number of days: the run stops before any
            // change rather than give every employee none.
            if (typed.trimmed().isEmpty()) {
                rollback();
                m.message(QString::fromUtf16(no_new_holiday_text), title, MessageIcon::information);
                out.hlchyb = QString::fromUtf16(no_new_holiday_text);
                return out;
            }
            new_days = parse_new_holiday(typed);
            if (new_days)
                break;
            m.message(QStringLiteral("Zadejte počet dní číslem, desetinná místa oddělte čárkou."),
                QStringLiteral("Zadání"), MessageIcon::warning);
        }

        const int year_number = year.toInt();
        // The period object is December of the closed year, since 13 is no calendar month; the
        // stored month goes along as the text "13".
        ClosingRun run { s, m, personnel::Period::of(12, year_number), QStringLiteral("13"),
            obsah1.left(6), personnel::nastav(s), QString(), request.hook };
        // A step list supplied by the request replaces the standard one entirely, and
        // `request.hooks` is then not used.
        const std::vector<ClosingStep> steps = request.steps
            ? request.steps(*new_days)
            : year_closing_steps(*new_days, request.hooks);
        for (const ClosingStep& step : steps) {
            m.show_wait(QStringLiteral("Roční uzávěrka: %1").arg(step.name));
            try {
                // Reported inside the inner try, so an exception from the hook counts as a failure
                // of this step and takes the same way back.
                reached(QStringLiteral("step:") + step.id);
                step.run(run);
            } catch (const std::exception& e) {
                m.clear_wait();
                // The rollback precedes the message, which tells the clerk that the changes have
                // been undone.
                rollback();
                out.failed_step = step.id;
                return refuse(QStringLiteral("Roční uzávěrka se nezdařila v kroku „%1“: %2\n"
                                             "Všechny změny uzávěrky byly vráceny, výplatní "
                                             "období zůstává 13/%3.")
                                  .arg(step.name, error_text(e), year));
            }
        }
        m.clear_wait();
        // Still within the outer try: an exception here or from the commit ends in the rollback
        // below.
        reached(QStringLiteral("before_commit"));
        s.commit();
        out.closed = true;
    } catch (const std::exception& e) {
        // The error may come while a wait text is showing, for instance during the backup, so it
        // is cleared before the message.
        m.clear_wait();
        rollback();
        return refuse(QStringLiteral("Uzávěrka se nezdařila: %1\nData zůstala beze změny.")
                          .arg(error_text(e)));
    }
    // Outside the try on purpose of order: the data are already committed, so an exception from
    // this hook must not reach the handler that reports them unchanged.
    reached(QStringLiteral("committed"));
    m.message(QStringLiteral("Nezapomeňte aktualizovat kalendář pro nový rok!"), title,
        MessageIcon::stop);
    return out;
}

} // namespace kiv::yearend
