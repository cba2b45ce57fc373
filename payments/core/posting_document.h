// The accounting document `upol` as its screen and the other writers of the document use it:
// its lines with their record numbers, a correction of one field of one line (needs
// `gloprkiv`), whether it balances as it now stands, the unbalanced groups (`upolqnat`) and
// the rows of its print (`c_tisk`).
#pragma once

#include "payments/core/posting_engine.h"
#include "platform/db/result_set.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

namespace kiv::db {
class Session;
}

namespace kiv::payments {

// Replaces every line of `upol` by `lines`, in their order. Runs inside the caller's
// transaction while the caller holds the table lock on `upol`, as every writer of the document
// must (the build, the voucher of the division of wage costs). `after_delete` runs between
// the deletion of the old lines and the writing of the new ones.
void write_document(kiv::db::Session& session, const QList<DocumentLine>& lines,
    const std::function<void()>& after_delete = {});

// The ten fields the screen shows and corrects, in the grid's order.
const QStringList& document_fields();

struct DocumentRow
{
    std::int64_t recno = 0;
    DocumentLine line;
};
// The live lines of `upol` in stored order.
QList<DocumentRow> document_rows(kiv::db::Session& session);

// A correction typed into the grid: `field` of the line `recno` set to `typed`. Amounts take a
// decimal comma or point and at most two decimals; a text longer than its field is refused,
// never cut. Refused without `gloprkiv`, while another user builds the document, or when the
// line was changed or removed meanwhile. Empty when stored, else the Czech reason.
QString correct_document_line(kiv::db::Session& session, std::int64_t recno, const QString& field,
    const QString& typed, bool gloprkiv);

// Whether the document as it now stands balances (total debit equals total credit).
bool document_balanced(kiv::db::Session& session);

// `upolqnat`: the groups of unit, journal and document whose debit and credit differ, with
// the columns ucetj, kod, cdok, md, dl.
kiv::db::ResultSet document_differences(kiv::db::Session& session);

// `c_tisk`: every field of every live line, in stored order.
kiv::db::ResultSet document_print_rows(kiv::db::Session& session);

// The legend page "Popis položek": the caption of a payroll amount and the text to write into
// a rule's data field to post it (empty: none); `hours` rows stand under "Hodiny :".
struct LegendRow
{
    QString caption;
    QString data_field;
    QString tool_tip;
    bool hours = false;
};
const QList<LegendRow>& legend_rows();

} // namespace kiv::payments
