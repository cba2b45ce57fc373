#include "yearend/forms/ruzaverka.h"

#include "common/app_context.h"
#include "libs/work_area.h"
#include "platform/report/result_set_source.h"
#include "libs/report_output/print_report.h"
#include "yearend/core/year_prints.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QTabBar>
#include <QVBoxLayout>

namespace kiv::yearend::forms {

ruzaverka::ruzaverka(common::AppContext& context, QWidget* parent)
    : frm9_prazdny(parent)
    , context_(context)
{
    setObjectName(QStringLiteral("ruzaverka"));
    setWindowTitle(QStringLiteral("Roční uzávěrka"));
    if (context.session)
        set_session(context.session.get());
    build();
    // Without the right the run stays disabled (the run refuses all the same).
    Cmdostra->setEnabled(context.globals.gloprkiv);
}

void ruzaverka::build()
{
    auto* layout = new QVBoxLayout(content());
    auto* buttons = new QHBoxLayout;
    Cmdostra = new libs::cmd(QStringLiteral("Ostrá uzávěrka"), content());
    Cmdostra->setObjectName(QStringLiteral("Cmdostra"));
    Cmdtisk = new libs::cmd(QStringLiteral("TISK JEN PŘED UZÁVĚRKOU !!!"), content());
    Cmdtisk->setObjectName(QStringLiteral("Cmdtisk"));
    buttons->addWidget(Cmdostra);
    buttons->addStretch(1);
    buttons->addWidget(Cmdtisk);
    layout->addLayout(buttons);
    connect(Cmdostra, &QPushButton::clicked, this, [this] { Cmdostra_Click(); });
    connect(Cmdtisk, &QPushButton::clicked, this, [this] { Cmdtisk_Click(); });

    Pgf1 = new libs::pgf(content());
    Pgf1->setObjectName(QStringLiteral("Pgf1"));
    Pgf1->tabBar()->hide();
    layout->addWidget(Pgf1, 1);

    libs::pag* hlaseni = Pgf1->add_page(QStringLiteral("Hlášení"));
    auto* h = new QVBoxLayout(hlaseni);
    h->addWidget(new libs::lbl(QStringLiteral("Hlášení chyb"), hlaseni));
    Edthlchyb = new libs::edt(hlaseni);
    Edthlchyb->setObjectName(QStringLiteral("Edthlchyb"));
    Edthlchyb->setReadOnly(true);
    Edthlchyb->bind(libs::ControlSource::custom(
        db::FieldType::memo, [this] { return db::Value(report_); }, [](const db::Value&) {}));
    h->addWidget(Edthlchyb, 1);

    libs::pag* tisk = Pgf1->add_page(QStringLiteral("Tisk"));
    auto* t = new QVBoxLayout(tisk);
    t->addWidget(new libs::lbl(QStringLiteral("Tiskové sestavy"), tisk));
    auto* grid = new QGridLayout;
    for (const prints::PrintDecl& p : year_prints()) {
        auto* b = new libs::cmd(p.caption, tisk);
        b->setObjectName(QStringLiteral("Cmdtisk%1").arg(print_buttons.size() + 1));
        b->setToolTip(p.tooltip);
        b->setStatusTip(p.tooltip);
        connect(b, &QPushButton::clicked, this, [this, caption = p.caption] { print(caption); });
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
    // The pane of the previous run is emptied before this run asks anything.
    hlchyb_.clear();
    report_.clear();
    Edthlchyb->Refresh();
    YearClosingRequest request;
    request.gloprkiv = context_.globals.gloprkiv;
    request.hook = run_hook;
    const YearClosingOutcome out = yearend::ruzaverka(*session(), context_.messages, request);
    hlchyb_ = out.hlchyb;
    report_ = year_closing_report(hlchyb_);
    Pgf1->setCurrentIndex(0);
    Edthlchyb->Refresh();
}

void ruzaverka::Cmdtisk_Click()
{
    Pgf1->setCurrentIndex(1);
}

void ruzaverka::print(const QString& caption)
{
    const prints::PrintDecl* decl = year_print(caption);
    if (!session() || !decl)
        return;
    prints::PrintRun run;
    try {
        // Every print takes the settings as they are now.
        const prints::PrintContext pc
            = year_print_context(*session(), context_.globals.gloprmajitel);
        run = prints::prepare_print(*decl, *session(), pc, context_.messages);
    } catch (...) {
        context_.errors.handle_current_exception(QStringLiteral("ruzaverka.") + caption);
        return;
    }
    if (run.status != prints::PrintRun::Status::ready) {
        if (!run.message.text.isEmpty())
            context_.messages.message(
                run.message.text, QStringLiteral("Hlášení"), run.message.icon);
        return;
    }
    report::ResultSetSource rows(run.data.rows);
    rows.set_prints_when_empty(run.print_empty);
    const report_output::PrintContext output { this, run.variables, {} };
    if (decl->output == prints::Output::paper)
        report_output::print_report(
            output, rows, run.layout, {}, report_output::ReportOffer::paper_only);
    else
        report_output::print_report(output, rows, run.layout, decl->output_name,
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
