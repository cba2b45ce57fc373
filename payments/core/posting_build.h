// The build of the month's accounting document: every source posted by its rules, the lines
// numbered, the old document replaced, all in one transaction under a lock on `upol`, so that
// an error keeps the old document and two users never build at once. Also the rewrite of the
// rules' variable symbols at sites with the marker file `qv.poz`.
#pragma once

#include "payments/core/posting_engine.h"
#include "personnel/core/period.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace kiv::db {
class Session;
}

namespace kiv::payments {

struct BuildResult
{
    bool built = false; // false: nothing changed, `message` says why
    QString message; // the refusal, or the failed step
    QStringList rule_errors; // each faulty rule once
    int lines = 0;
    bool balanced = true; // total debit equals total credit
    QList<Imbalance> imbalances; // the unit/journal/document groups that do not balance
    bool month_13 = false; // built with the month "13": the caller shows month_13_text()
};

// "Doklad není vyrovnaný detailní informace na tlačítku rozdíl "
QString unbalanced_text();
// The warning before a build in month "13".
QString month_13_text();

// The rules in the rule list's order of entry.
QList<PostingRule> read_rules(kiv::db::Session& session);
// The document's lines in stored order.
QList<DocumentLine> read_document(kiv::db::Session& session);

// Builds the document for the month `mesic` (the lines' `mes`) over the open period `period`.
// `progress` is told each source's wait text; `step_hook` is called with the name of each
// step before it runs (tests make it throw). Needs `gloprkiv`.
BuildResult build_document(kiv::db::Session& session, const QString& mesic,
    const personnel::Period& period, bool gloprkiv,
    const std::function<void(const QString&)>& progress = {},
    const std::function<void(const QString&)>& step_hook = {});

// What the posting form takes on opening: its caption with the period, the month to post and
// the open period (nothing without the settings row "VO"); the marker `qv.poz` is applied.
struct PostingOpening
{
    QString caption;
    QString mesic;
    std::optional<personnel::Period> period;
    int rules_rewritten = 0;
};
PostingOpening open_posting(
    kiv::db::Session& session, const QString& program_folder, bool gloprkiv);

// Whether the site marker `qv.poz` lies in the program's own folder (only there does it count:
// a marker elsewhere on the search path or in the working folder changes nothing).
bool qv_marker(const QString& program_folder);

// When `qv.poz` exists in `program_folder`, every rule with a variable symbol gets `mesic` as
// its variable symbol (stored). Gives the number of rules rewritten; without `gloprkiv`
// nothing is rewritten.
int apply_vs_marker(
    kiv::db::Session& session, const QString& program_folder, const QString& mesic, bool gloprkiv);

} // namespace kiv::payments
