/*
 * Prints the postings of agreement work for an employee range and one of two kinds of agreement.
 * The kind box sets a number, a text and a calculation code together, and the print click checks
 * the range and kind, runs the calculation the code selects and sends its rows to the report. A
 * failed or empty calculation ends the click before the report is reached.
 */
#include "prints/forms/t_uctovani.h"

#include "personnel/core/snapshot.h"
#include "common/app_context.h"
#include "libs/work_area.h"
#include "prints/core/agreement_postings.h"
#include "prints/core/print.h"
#include "prints/forms/range_boxes.h"
#include "libs/report_output/print_report.h"

#include <QGridLayout>

namespace kiv::prints::forms {

namespace {

using kiv::common::MessageIcon;

const QString title = QStringLiteral("Hlášení");

} // namespace

t_uctovani::t_uctovani(common::AppContext& context, QWidget* parent)
    : frm9_prazdny(parent)
    , context_(context)
{
    setObjectName(QStringLiteral("t_uctovani"));
    setWindowTitle(QStringLiteral("Tisk účtování pro pracovní poměr DP,DČ"));
    kiv::db::Session& s = *context_.session;
    // The period is read once, when the form is built, and later goes to the report as a variable.
    // It is not passed to the calculations.
    vyub_ = kiv::personnel::nastav(s).obdobi;

    auto* grid = new QGridLayout(content());
    add_employee_range(grid, 0, content(), s, Cbood, Cbodo, odcprac_, docprac_);

    grid->addWidget(new libs::lbl(QStringLiteral("Typ mzdy"), content()), 2, 0);
    Cbodruh = new libs::cbo(content());
    Cbodruh->setObjectName(QStringLiteral("Cbodruh"));
    Cbodruh->addItems({ QStringLiteral("Druh pracovního poměru"), QStringLiteral("dohoda o PP"),
        QStringLiteral("dohoda o PČ") });
    // choose_kind works with the position in this list, so the two kinds must stay at indexes 1
    // and 2 behind the heading.
    Cbodruh->setCurrentIndex(0);
    connect(Cbodruh, &libs::cbo::Valid, this, [this] { choose_kind(Cbodruh->currentIndex()); });
    grid->addWidget(Cbodruh, 2, 1);
    grid->setRowStretch(3, 1);

    Cmdprint1 = new libs::cmdprint(this);
    Cmdprint1->setObjectName(QStringLiteral("Cmdprint1"));
    button_row()->insertWidget(0, Cmdprint1);
    connect(Cmdprint1, &QAbstractButton::clicked, this, [this] { Cmdprint1_Click(); });
}

void t_uctovani::choose_kind(int index)
{
    // The heading item changes nothing.
    if (index == 1) {
        // The three members belong together and must change together: index 2, for example, gives
        // kind 8, the text "dohoda o PČ" and calculation 4. With index 0 or no selection the
        // earlier kind stays in force.
        druh_pom_ = 7;
        druh_pomt_ = QStringLiteral("dohoda o PP");
        vypoc_ = 3;
    } else if (index == 2) {
        druh_pom_ = 8;
        druh_pomt_ = QStringLiteral("dohoda o PČ");
        vypoc_ = 4;
    }
}

void t_uctovani::Cmdprint1_Click()
{
    RangeChoice choice;
    choice.od = odcprac_;
    choice.po = docprac_;
    choice.has_kind = true;
    // In this form 0 means that no kind has been picked, so it is turned into -1 for the check.
    // The has_period flag is not set, because the form offers no choice of period.
    choice.kind = druh_pom_ == 0 ? -1 : druh_pom_;
    if (!range_accepted(choice, context_.messages))
        return;
    kiv::db::ResultSet c_tisk;
    try {
        // The code selects the calculation, and only the second branch shows a wait notice, which
        // it clears itself when the calculation succeeds.
        if (vypoc_ == 3) {
            c_tisk = vypocet3(*context_.session, { odcprac_, docprac_ });
        } else {
            context_.messages.show_wait(QStringLiteral("Provádí se příprava "));
            c_tisk = vypocet4(*context_.session, { odcprac_, docprac_ });
            context_.messages.clear_wait();
        }
    } catch (...) {
        // An exception from vypocet4 skips the clearing above, so the notice is removed here
        // before the error is handled. The source name carries the code, for example
        // "t_uctovani.vypocet4".
        context_.messages.clear_wait();
        context_.errors.handle_current_exception(
            QStringLiteral("t_uctovani.vypocet%1").arg(vypoc_));
        return;
    }
    // The count is stored before the empty test, so pocet() gives 0 after an empty result. A
    // calculation that failed leaves the earlier count in place.
    pocet_ = c_tisk.row_count();
    if (pocet_ == 0) {
        context_.messages.message(nothing_to_print, title, MessageIcon::information);
        return;
    }
    kiv::report::Variables variables;
    variables.insert(QStringLiteral("gloprmajitel"), context_.globals.gloprmajitel);
    variables.insert(QStringLiteral("vyub"), vyub_);
    variables.insert(QStringLiteral("druh_pomt"), druh_pomt_);
    variables.insert(QStringLiteral("odcprac"), odcprac_);
    variables.insert(QStringLiteral("docprac"), docprac_);
    report_output::print_report({ this, variables, {} }, c_tisk, QStringLiteral("T_MUCTOVANI"), {},
        report_output::ReportOffer::paper_only);
}

libs::BaseForm* open_t_uctovani(common::AppContext& context)
{
    // The constructor reads the period and fills the employee boxes from the session, so it must
    // not run without one.
    if (!context.session)
        return nullptr;
    auto* form = new t_uctovani(context);
    libs::open_work_form(form);
    return form;
}

} // namespace kiv::prints::forms
