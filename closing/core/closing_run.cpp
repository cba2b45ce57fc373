/*
 * Decides whether the open month may be closed and drives the run from the first guard to the last
 * commit. A trial stops after the completeness check and opens no transaction itself. A real run
 * works on two levels: the outer transaction holds the data set from the confirmation on and
 * collects the accepted deletions, and a savepoint inside it holds the steps. Which level is
 * rolled back decides what survives a failure. Refusals go through one lambda, so the message
 * shown and `hlchyb` agree.
 */
#include "closing/core/closing_run.h"

#include "closing/core/archives.h"
#include "closing/core/backup.h"
#include "personnel/core/rights.h"
#include "platform/db/error.h"

#include <QDir>
#include <QStringList>

namespace kiv::closing {

using common::MessageAnswer;
using common::MessageButtons;
using common::MessageIcon;
using kiv::db::Session;

namespace {

const QString title = QStringLiteral("Hlášení");

// The refusals of the open period, in their order; empty when the month may be closed.
QString period_refusal(Session& s, QString& vo, QString& vyub)
{
    // `vo` and `vyub` are filled even when the period is refused. The caller uses them only after
    // an empty answer.
    const QString obsah1 = stored_period(s);
    vo = obsah1.left(2);
    vyub = obsah1.left(6);
    // Tested before from_vo(), so month 13 gets the message about the year closing and not the one
    // about an invalid period.
    if (vo == u"13")
        return QStringLiteral("Pozor,musíte provést roční uzávěrku!");
    if (!personnel::Period::from_vo(vyub))
        return QStringLiteral("V nastavení (minfo, řádek VO) chybí platné výplatní období, "
                              "uzávěrku nelze provést.");
    const QString archived = last_archived_period(s);
    // Only the months are compared: with `vo` "05", a last archived period beginning "05" is
    // refused and one beginning "04" passes. Month "01" also needs an archive without rows.
    if ((!archived.isEmpty() && archived.left(2) == vo) || (vo == u"01" && archpvl_has_rows(s)))
        return QStringLiteral("Pozor,chyba v provádění uzávěrky!");
    return {};
}

// Rolls back whatever levels the run opened unless they were closed.
class Levels
{
public:
    // Remembers the level found at the start. vypocet() builds it at level 0, so whichever way it
    // leaves, the destructor undoes what was not committed.
    explicit Levels(Session& s)
        : s_(s)
        , base_(s.transaction_level())
    {
    }
    ~Levels() { rollback(); }
    void rollback()
    {
        // Errors are swallowed because this also runs from the destructor, where a throw during
        // unwinding would end the program. The try encloses the loop, so a failing rollback() ends
        // it instead of repeating forever.
        try {
            while (s_.transaction_level() > base_)
                s_.rollback();
        } catch (...) {
        }
    }

private:
    Session& s_;
    int base_;
};

} // namespace

QString error_text(const std::exception& e)
{
    if (const auto* db = dynamic_cast<const kiv::db::DbError*>(&e))
        return db->message();
    // StepError is asked for its own QString: its what() holds UTF-8, which the local 8-bit
    // conversion below could garble on a system with another code page.
    if (const auto* step = dynamic_cast<const StepError*>(&e))
        return step->message();
    return QString::fromLocal8Bit(e.what());
}

QString stored_period(Session& s)
{
    const kiv::db::Value v = s.scalar(
        QStringLiteral("select obsah1 from minfo where trim(klic) = 'VO' order by _recno limit 1"));
    return v.is_null() ? QString() : v.text();
}

QString closing_report(ClosingKind kind, const QString& hlchyb)
{
    const bool trial = kind == ClosingKind::trial;
    if (hlchyb.trimmed().isEmpty())
        return trial ? QStringLiteral("Zkušební závěrka skončila bez chyb")
                     : QStringLiteral("Závěrka skončila bez chyb");
    return hlchyb.trimmed() + u'\n'
        + (trial ? QStringLiteral("Zkušební závěrka skončila ")
                 : QStringLiteral("závěrka skončila "));
}

QString other_users_warning(const QList<kiv::db::SessionInfo>& others)
{
    QStringList who;
    for (const kiv::db::SessionInfo& o : others) {
        const QString entry
            = o.user.isEmpty() ? o.computer : QStringLiteral("%1 (%2)").arg(o.user, o.computer);
        // Several sessions of one user on one computer are named once.
        if (!who.contains(entry))
            who << entry;
    }
    return QStringLiteral("Pozor, s daty právě pracují další uživatelé: %1.\nJejich zápisy budou "
                          "po dobu uzávěrky odmítnuty.")
        .arg(who.join(QStringLiteral(", ")));
}

QString step_failed_text(const ClosingStep& step, const QString& detail,
    const personnel::Period& period, bool deletions_kept)
{
    QString text = QStringLiteral("Uzávěrka se nezdařila v kroku „%1“: %2\nVšechny změny "
                                  "uzávěrky byly vráceny, výplatní období %3 zůstává otevřené.")
                       .arg(step.name, detail, period.shown());
    if (deletions_kept)
        text += QStringLiteral(" Výmazy potvrzené při kontrole zůstaly zapsány.");
    return text;
}

ClosingOutcome vypocet(Session& s, common::MessagePort& m, const ClosingRequest& request)
{
    ClosingOutcome out;
    out.kind = request.kind;
    // Any kind other than `real` takes the trial path.
    const bool real = request.kind == ClosingKind::real;
    // Works on the shared `out` and returns a copy, so fields set earlier, such as `backup_file`
    // and `failed_step`, stay in the outcome of a refused run.
    const auto refuse = [&](const QString& text, MessageIcon icon = MessageIcon::stop) {
        m.message(text, title, icon);
        out.hlchyb = text;
        return out;
    };
    const auto reached = [&](const QString& point) {
        if (request.hook)
            request.hook(point);
    };

    if (!request.gloprkiv)
        return refuse(QString::fromUtf16(personnel::no_right_text));
    // Inside an open transaction the begin() below would be a mere savepoint, and the final
    // commits would leave the closing dependent on the outer transaction.
    if (s.transaction_level() != 0)
        return refuse(QStringLiteral("Uzávěrku nelze spustit uprostřed jiné rozpracované "
                                     "změny dat."));

    QString vo, vyub;
    if (const QString why = period_refusal(s, vo, vyub); !why.isEmpty())
        return refuse(why);

    Levels levels(s);
    try {
        if (real) {
            QList<kiv::db::SessionInfo> others;
            for (const kiv::db::SessionInfo& o : s.other_sessions(QStringLiteral("kiv")))
                if (!o.same_process) // this program's own further sets of open tables
                    others << o;
            if (!others.isEmpty())
                m.message(other_users_warning(others), title, MessageIcon::warning);
            if (!m.confirm_destructive(QStringLiteral("Opravdu provést uzávěrku ? "), title,
                    MessageIcon::information)) {
                // The clerk's own refusal is only recorded; no stop message follows it.
                out.hlchyb = QString::fromUtf16(cancelled_text);
                return out;
            }
            // The data set is held for writing from here to the end of the run.
            try {
                s.begin();
            } catch (const kiv::db::DbError&) {
                return refuse(QString::fromUtf16(data_set_busy_text));
            }
            // Another PC may have closed the month while the clerk was answering.
            if (const QString why = period_refusal(s, vo, vyub); !why.isEmpty()) {
                // The hold is released before the message appears, so other PCs are not kept
                // waiting by it. When the period passes, `vo` and `vyub` now carry what was read
                // under the hold, and the backup and the steps use these values.
                levels.rollback();
                return refuse(why);
            }

            // A damaged data set is neither backed up nor closed.
            try {
                s.check_integrity();
            } catch (const kiv::db::DbError& e) {
                levels.rollback();
                return refuse(e.message()
                    + QStringLiteral("\nUzávěrka nebyla provedena, data zůstala beze změny."));
            }

            m.message(QStringLiteral("Nejprve poběží záloha dat \nTato operace může trvat "
                                     "několik minut\n"),
                title, MessageIcon::information);
            const QString data_folder = data_folder_of(s);
            m.show_wait(
                QDir::toNativeSeparators(data_folder) + QStringLiteral(" -co se bude archivovat "));
            m.show_wait(QDir::toNativeSeparators(closing_backup_path(data_folder, vo))
                + QStringLiteral(" -kam se bude archivovat"));
            const BackupResult backup = make_closing_backup(s, vo);
            m.clear_wait();
            if (!backup.ok) {
                levels.rollback();
                return refuse(backup.message
                    + QStringLiteral("\nUzávěrka nebyla provedena, data zůstala beze změny."));
            }
            // Set as soon as the archive exists, so a run that fails later still names its backup.
            out.backup_file = backup.file;
            reached(QStringLiteral("backup_done"));
        }

        const CompletenessResult check = provaz(s, m, request.kinds, out.hlchyb);
        // `parts_cleared` can be left out: it grows only together with `payslips_deleted`.
        const bool deletions = check.payslips_deleted + check.parts_deleted > 0;
        reached(QStringLiteral("check_done"));
        bool go_on = false;
        if (check.prizup) {
            // Yes goes on to close the month: "Ne" is the default.
            go_on = m.confirm_destructive(
                QStringLiteral("Chcete pokračovat?"), title, MessageIcon::information);
            if (!go_on)
                out.hlchyb = QString::fromUtf16(cancelled_text);
        } else {
            m.message(
                QStringLiteral("Z důvodu chyb nelze pokračovat !!"), title, MessageIcon::stop);
            // provaz() adds no line for an empty payslip table. Without this text closing_report()
            // would take the blank `hlchyb` for a run without errors.
            if (out.hlchyb.trimmed().isEmpty())
                out.hlchyb = QStringLiteral("Soubor výplatních lístků je prazdný !!");
        }
        // For a trial the answer above only affects `hlchyb`; there is no transaction to end.
        if (!real)
            return out;
        // Leaving without the commit would let `levels` roll the accepted deletions back.
        if (!go_on) {
            // The accepted deletions stay.
            s.commit();
            return out;
        }

        // Dereferencing from_vo() relies on period_refusal() having rejected a `vyub` that gives
        // no period.
        ClosingRun run { s, m, *personnel::Period::from_vo(vyub), vo, vyub, personnel::nastav(s),
            request.employer, request.hook };
        const std::vector<ClosingStep> steps
            = request.steps.empty() ? real_closing_steps() : request.steps;
        // Second level: the savepoint that lets the steps be undone without the deletions.
        s.begin();
        for (const ClosingStep& step : steps) {
            m.show_wait(QStringLiteral("Uzávěrka: %1").arg(step.name));
            try {
                // Reported inside the try, so a throwing hook fails this step as an error of its
                // own would.
                reached(QStringLiteral("step:") + step.id);
                step.run(run);
            } catch (const std::exception& e) {
                m.clear_wait();
                // The order matters: rollback() drops the savepoint, then commit() ends the outer
                // transaction with the deletions in it. Should either throw, the outer handler
                // rolls back everything still open.
                s.rollback(); // the steps; the accepted deletions stay
                s.commit();
                out.failed_step = step.id;
                return refuse(step_failed_text(step, error_text(e), run.period, deletions));
            }
        }
        m.clear_wait();
        reached(QStringLiteral("before_commit"));
        // The first commit only merges the savepoint into the outer transaction; the second makes
        // the month's changes and the deletions permanent together.
        s.commit();
        s.commit();
        out.closed = true;
    } catch (const std::exception& e) {
        m.clear_wait();
        levels.rollback();
        QString text = QStringLiteral("Uzávěrka se nezdařila: %1").arg(error_text(e));
        // True of a real run, whose deletions were rolled back with the rest. In a trial each
        // accepted deletion was already committed by itself, so the sentence is left out.
        if (real)
            text += QStringLiteral("\nData zůstala beze změny.");
        return refuse(text);
    }
    // Outside the try: an exception from the hook here reaches the caller and the closing stays
    // committed.
    reached(QStringLiteral("committed"));
    m.message(
        QStringLiteral("Uzávěrka proběhla.\nVýčet chyb v okně "), title, MessageIcon::information);
    return out;
}

} // namespace kiv::closing
