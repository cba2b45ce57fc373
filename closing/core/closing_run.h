// The monthly closing run `vypocet`: the trial closing (guards and the completeness check) and
// the real closing (guards, confirmation, the data set taken for writing, the checked backup,
// the completeness check, then the ordered steps that carry the month into history).
//
// The real closing holds the data set for writing from its confirmation to its end: one write
// transaction, so other PCs' writes wait and are refused instead of being swept into the
// archive unseen. The deletions the clerk accepts in the completeness check are written at once
// into it; the steps after the check run in a savepoint of it. Any error in a step rolls the
// steps back (the accepted deletions stay), says in Czech which step failed and leaves the
// period as it was. Nothing is committed before the very end, so killing the process at any
// moment leaves the data set as before the closing or as after it.
//
// The steps are an ordered list of named steps (real_closing_steps()); a later part of the
// closing plugs its step in there.
#pragma once

#include "closing/core/completeness.h"
#include "personnel/core/snapshot.h"
#include "common/message_port.h"
#include "personnel/core/period.h"
#include "platform/db/session.h"
#include "platform/decimal/decimal.h"

#include <QString>
#include <functional>
#include <vector>

namespace kiv::closing {

using kiv::decimal::Decimal;

enum class ClosingKind { none = 0, trial = 1, real = 2 }; // the form's `typuz`

// Points the run passes, reported to ClosingRequest::hook: "backup_done", "check_done",
// "step:<id>" before each step, points of the steps' own ("carry_over:<cprac>"),
// "before_commit" and "committed". Tests stop or fail the run there; a hook that throws fails
// the run as an error of the step it stands in would.
using ClosingHook = std::function<void(const QString& point)>;

// What a step of the real closing works with. The session holds the closing's transaction.
struct ClosingRun
{
    kiv::db::Session& session;
    common::MessagePort& messages;
    personnel::Period period; // the month being closed
    QString vo; // its month, "01" to "12"
    QString vyub; // month and year, "MMYYYY"
    personnel::CompanySnapshot snapshot; // the settings, taken once the data set is held
    QString employer; // `gloprmajitel`, the employer's name
    ClosingHook hook;

    void reached(const QString& point) const
    {
        if (hook)
            hook(point);
    }
};

struct ClosingStep
{
    QString id; // for hooks and logs: "carry_over"
    QString name; // Czech, named in the message when it fails
    // Does the step's work; throws (kiv::db::DbError, StepError or any std::exception) on
    // failure. Asks the clerk nothing.
    std::function<void(ClosingRun&)> run;
};

// An error a step reports in Czech.
class StepError : public std::runtime_error
{
public:
    explicit StepError(const QString& message)
        : std::runtime_error(message.toStdString())
        , message_(message)
    {
    }
    const QString& message() const { return message_; }

private:
    QString message_;
};

// The Czech text of an error a closing run caught: the message of a database error or of a
// StepError, else the exception's own text.
QString error_text(const std::exception& e);

// The open period as the closing runs read it: `obsah1` of the settings row "VO".
QString stored_period(kiv::db::Session& s);

// The steps of the real closing after the completeness check, in their order.
std::vector<ClosingStep> real_closing_steps();

struct ClosingRequest
{
    ClosingKind kind = ClosingKind::trial;
    CheckedKinds kinds;
    bool gloprkiv = false; // the right to change payroll data
    QString employer; // `gloprmajitel`
    std::vector<ClosingStep> steps; // empty: real_closing_steps()
    ClosingHook hook;
};

struct ClosingOutcome
{
    ClosingKind kind = ClosingKind::none;
    // The error text of the run (`hlchyb`): the completeness check's lines, or why the run was
    // refused, stopped or failed; empty when the run ended without any.
    QString hlchyb;
    bool closed = false; // a real closing that reached its end
    QString backup_file; // the backup written, when one was
    QString failed_step; // the id of the step that failed
};

// `vypocet`: runs the closing of the open month; every question and message goes through
// `messages`.
ClosingOutcome vypocet(
    kiv::db::Session& session, common::MessagePort& messages, const ClosingRequest& request);

// The text of page "Hlášení" after a run: "Zkušební závěrka skončila bez chyb" or "Závěrka
// skončila bez chyb" when `hlchyb` is empty, else the trimmed text and on a line of its own
// "Zkušební závěrka skončila " or "závěrka skončila ".
QString closing_report(ClosingKind kind, const QString& hlchyb);

// Texts of the run that are our own (not the clerk's established messages).
QString other_users_warning(const QList<kiv::db::SessionInfo>& others);
inline constexpr const char16_t* data_set_busy_text
    = u"Data právě zapisuje jiný uživatel, uzávěrku nyní nelze provést. Zkuste ji prosím "
      u"zopakovat za chvíli.";
inline constexpr const char16_t* cancelled_text = u"Uzávěrka nebyla provedena, přerušeno.";
QString step_failed_text(const ClosingStep& step, const QString& detail,
    const personnel::Period& period, bool deletions_kept);

} // namespace kiv::closing
