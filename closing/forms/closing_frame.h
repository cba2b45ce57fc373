// The frame the month and the year closing forms share: the row of the run buttons with the
// print button at its right, the pages without tabs under it, the first of them "Hlášení" with
// the error text of the last run, and the preparing of a print with its refusal shown. The
// forms put their own buttons, checks and print pages into it.
#pragma once

#include "libs/forms.h"
#include "prints/core/print.h"

#include <functional>
#include <optional>

class QVBoxLayout;

namespace kiv::common {
class AppContext;
}

namespace kiv::closing::forms {

class ClosingFrame : public libs::frm9_prazdny
{
    Q_OBJECT
public:
    const QString& hlchyb() const { return hlchyb_; }

    void Cmdtisk_Click(); // the print button: shows the page "Tisk"

    libs::cmd* Cmdtisk;
    libs::pgf* Pgf1; // "Hlášení" first, tabs hidden
    libs::edt* Edthlchyb; // the error text

protected:
    ClosingFrame(common::AppContext& context, QWidget* parent);

    // The content's layout with the row of `runs`, a stretch and the print button `Cmdtisk`
    // captioned `print_caption`, each button created on the content in this order.
    QVBoxLayout* add_run_row(const QList<libs::cmd*>& runs, const QString& print_caption);
    // The pages under what `layout` holds so far, with the page "Hlášení" and its error text;
    // returns that page's layout.
    QVBoxLayout* add_pages(QVBoxLayout* layout);

    // The pane of the previous run is emptied before the next run asks anything.
    void clear_report();
    // The run's error text and the report the pane shows, on the page "Hlášení".
    void show_report(const QString& hlchyb, const QString& report);

    // A print prepared over the settings `print_context` reads, nothing when it failed (an
    // exception is handled as from `where`) or was refused (its reason shown, when it has one).
    std::optional<prints::PrintRun> prepare_print(const prints::PrintDecl& decl,
        const std::function<prints::PrintContext()>& print_context, const QString& where);

    common::AppContext& context_;
    QString hlchyb_;

private:
    QString report_;
};

} // namespace kiv::closing::forms
