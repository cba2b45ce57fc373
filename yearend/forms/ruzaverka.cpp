/*
 * Builds the year-closing screen and hands its clicks to the closing run and to the report output.
 * A run clears the old report, passes the session with a request, and shows the returned error
 * text. A print button carries only its caption, which is looked up again at the click to find the
 * declaration, prepare the rows and pick the output. Both paths do nothing without a session.
 */
#include "yearend/forms/ruzaverka.h"

#include "common/app_context.h"
#include "libs/report_output/print_report.h"
#include "libs/work_area.h"
#include "platform/report/result_set_source.h"
#include "yearend/core/year_prints.h"

#include <QGridLayout>
#include <QVBoxLayout>

namespace kiv::yearend::forms {

ruzaverka::ruzaverka(common::AppContext& context, QWidget* parent)
    : ClosingFrame(context, parent)
{
    setObjectName(QStringLiteral("ruzaverka"));
    setWindowTitle(QStringLiteral("Roční uzávěrka"));
    if (context.session)
        set_session(context.session.get());
    // Cmdostra is created in build(), so the enabling below has to come after it.
    build();
    // Without the right the run stays disabled (the run refuses all the same).
    Cmdostra->setEnabled(context.globals.gloprkiv);
}

void ruzaverka::build()
{
    Cmdostra = new libs::cmd(QStringLiteral("Ostrá uzávěrka"), content());
    Cmdostra->setObjectName(QStringLiteral("Cmdostra"));
    QVBoxLayout* layout = add_run_row({ Cmdostra }, QStringLiteral("TISK JEN PŘED UZÁVĚRKOU !!!"));
    connect(Cmdostra, &QPushButton::clicked, this, [this] { Cmdostra_Click(); });
    add_pages(layout);

    libs::pag* tisk = Pgf1->add_page(QStringLiteral("Tisk"));
    auto* t = new QVBoxLayout(tisk);
    t->addWidget(new libs::lbl(QStringLiteral("Tiskové sestavy"), tisk));
    auto* grid = new QGridLayout;
    for (const prints::PrintDecl& p : year_prints()) {
        auto* b = new libs::cmd(p.caption, tisk);
        // The list size is read before the append, so names count from 1: the first button is
        // Cmdtisk1.
        b->setObjectName(QStringLiteral("Cmdtisk%1").arg(print_buttons.size() + 1));
        b->setToolTip(p.tooltip);
        b->setStatusTip(p.tooltip);
        // The caption is captured by value because p ends with the loop pass; it is also the key
        // print() searches by.
        connect(b, &QPushButton::clicked, this, [this, caption = p.caption] { print(caption); });
        // Fills two columns row by row: the fourth button sees size 3 and lands in row 1, column
        // 1.
        grid->addWidget(b, int(print_buttons.size()) / 2, int(print_buttons.size()) % 2);
        print_buttons.append(b);
    }
    t->addLayout(grid);
    t->addStretch(1);
    Cmdhlaseni = new libs::cmd(QStringLiteral("Hlášení chyb"), tisk);
    Cmdhlaseni->setObjectName(QStringLiteral("Cmdhlaseni"));
    connect(Cmdhlaseni, &QPushButton::clicked, this, [this] { Pgf1->setCurrentIndex(0); });
    t->addWidget(Cmdhlaseni, 0, Qt::AlignLeft);
    Pgf1->setCurrentIndex(0);
}

void ruzaverka::Cmdostra_Click()
{
    if (!session())
        return;
    clear_report();
    YearClosingRequest request;
    request.gloprkiv = context_.globals.gloprkiv;
    request.hook = run_hook;
    // The qualifier is needed, since plain ruzaverka inside this class names the class itself.
    const YearClosingOutcome out = yearend::ruzaverka(*session(), context_.messages, request);
    show_report(out.hlchyb, year_closing_report(out.hlchyb));
}

void ruzaverka::print(const QString& caption)
{
    const prints::PrintDecl* decl = year_print(caption);
    if (!session() || !decl)
        return;
    // The context comes from a callback, so settings are read when prepare_print calls it; the
    // session was checked above.
    const std::optional<prints::PrintRun> run = prepare_print(
        *decl, [this] { return year_print_context(*session(), context_.globals.gloprmajitel); },
        QStringLiteral("ruzaverka.") + caption);
    if (!run)
        return;
    report::ResultSetSource rows(run->data.rows);
    rows.set_prints_when_empty(run->print_empty);
    const report_output::PrintContext output { this, run->variables, {} };
    // Paper-only prints pass an empty output name; the others supply one for the file choice.
    if (decl->output == prints::Output::paper)
        report_output::print_report(
            output, rows, run->layout, {}, report_output::ReportOffer::paper_only);
    else
        report_output::print_report(output, rows, run->layout, decl->output_name,
            report_output::ReportOffer::paper_or_file);
}

libs::BaseForm* open_ruzaverka(common::AppContext& context)
{
    if (!context.session)
        return nullptr;
    auto* form = new ruzaverka(context);
    libs::open_work_form(form);
    return form;
}

} // namespace kiv::yearend::forms
