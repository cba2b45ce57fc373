/*
 * Lets the user pick a settlement print, an employee range and a year, then prints the result to
 * paper or file. The choices are kept in members as the controls change, and the print click reads
 * those members, not the combo boxes; only the year is read from its box at that moment. The click
 * goes through refusal check, preparation and status check, and stops at the first that fails. The
 * constructor needs an open session, which the opener checks beforehand.
 */
#include "yearend/forms/t_rocni_zuctovani.h"

#include "common/app_context.h"
#include "libs/employee_range.h"
#include "libs/work_area.h"
#include "prints/core/range.h"
#include "libs/report_output/print_report.h"
#include "yearend/core/settlement_prints.h"

#include <QDate>
#include <QGridLayout>

namespace kiv::yearend::forms {

namespace {

using kiv::common::MessageIcon;

const QString title = QStringLiteral("Hlášení");

} // namespace

t_rocni_zuctovani::t_rocni_zuctovani(common::AppContext& context, QWidget* parent)
    : frm9_prazdny(parent)
    , context_(context)
{
    setObjectName(QStringLiteral("t_rocni_zuctovani"));
    setWindowTitle(QStringLiteral("Tisk sestav ročního zúčtování"));
    kiv::db::Session& s = *context_.session;

    auto* grid = new QGridLayout(content());
    grid->addWidget(new libs::lbl(QStringLiteral("Volba sestavy"), content()), 0, 0);
    Cbosestava = new libs::cbo(content());
    Cbosestava->setObjectName(QStringLiteral("Cbosestava"));
    // The attached number, not the list position, selects the print: the first entry has index 0
    // but yields 1.
    Cbosestava->addItem(QStringLiteral("1. Potvrzení o příjmu roční"), 1);
    Cbosestava->addItem(QStringLiteral("2. Doklad o výpočtu roční daně"), 2);
    Cbosestava->addItem(QStringLiteral("3. Rekapituace zúčtování"), 3);
    // Starts with nothing selected, matching sestava_ = 0, until Valid is emitted.
    Cbosestava->setCurrentIndex(-1);
    connect(Cbosestava, &libs::cbo::Valid, this,
        [this] { sestava_ = Cbosestava->currentData().toInt(); });
    grid->addWidget(Cbosestava, 0, 1, 1, 2);

    grid->addWidget(new libs::lbl(QStringLiteral("Výběr zaměstnance od  do"), content()), 1, 0);
    // Must run before the boxes are placed in the grid, as Cbood and Cbodo are set nowhere else in
    // this class; the same holds for the range members passed along.
    libs::employee_range_boxes(
        content(), kiv::prints::employee_numbers(s), Cbood, Cbodo, odcprac_, docprac_);
    grid->addWidget(Cbood, 1, 1);
    grid->addWidget(Cbodo, 1, 2);

    Txtrok = new libs::txt(content());
    Txtrok->setObjectName(QStringLiteral("Txtrok"));
    Txtrok->setText(QString::number(QDate::currentDate().year()));
    grid->addWidget(Txtrok, 2, 1);
    grid->setRowStretch(3, 1);

    Cmdprint1 = new libs::cmdprint(this);
    Cmdprint1->setObjectName(QStringLiteral("Cmdprint1"));
    button_row()->insertWidget(0, Cmdprint1);
    connect(Cmdprint1, &QAbstractButton::clicked, this, [this] { Cmdprint1_Click(); });
}

void t_rocni_zuctovani::Cmdprint1_Click()
{
    // Runs before any rows are loaded; with no print chosen it receives 0 as the first argument.
    if (const auto refusal = settlement_print_refusal(sestava_, odcprac_, docprac_)) {
        context_.messages.message(*refusal, title, MessageIcon::information);
        return;
    }
    const kiv::prints::PrintDecl print = settlement_print(sestava_, odcprac_, docprac_);
    kiv::prints::PrintContext pc;
    pc.company = context_.globals.gloprmajitel;
    kiv::prints::PrintRun run;
    try {
        run = kiv::prints::prepare_print(print, *context_.session, pc, context_.messages);
    } catch (...) {
        // Has to be called inside the catch block, while the exception is current. The label
        // carries the print number, so print 2 gives "t_rocni_zuctovani.t2".
        context_.errors.handle_current_exception(QStringLiteral("t_rocni_zuctovani.t%1").arg(sestava_));
        return;
    }
    // Stored before the status check, so a run that is not ready also updates the count; a refusal
    // or an exception leaves the previous one.
    pocet_ = run.data.rows.row_count();
    if (run.status != kiv::prints::PrintRun::Status::ready) {
        context_.messages.message(run.message.text, title, run.message.icon);
        return;
    }
    // The layouts read the screen's choices as `poform` did.
    kiv::report::Variables variables = run.variables;
    // Added to a copy, so run.variables stays as prepared. The year goes in as text, the print
    // number and range as integers.
    variables.insert(QStringLiteral("gloprmajitel"), context_.globals.gloprmajitel);
    variables.insert(QStringLiteral("rok"), rok());
    variables.insert(QStringLiteral("sestava"), sestava_);
    variables.insert(QStringLiteral("odcprac"), odcprac_);
    variables.insert(QStringLiteral("docprac"), docprac_);
    report_output::print_report({ this, variables, {} }, run.data.rows, run.layout,
        print.output_name, report_output::ReportOffer::paper_or_file);
}

libs::BaseForm* open_t_rocni_zuctovani(common::AppContext& context)
{
    if (!context.session)
        return nullptr;
    auto* form = new t_rocni_zuctovani(context);
    libs::open_work_form(form);
    return form;
}

} // namespace kiv::yearend::forms
