/*
 * Two dialogs that gather an employee and a few entries, get rows and variables from the
 * certificate functions, and pass both to `print_report` as paper-only output. The income
 * confirmation loads and prints within one click. The credit sheet takes two steps: the
 * computation stores its rows and variables in the form and fills the amount fields, and the print
 * later combines the stored data with whatever the fields then hold. Choosing an employee there
 * locks the print until the next successful computation. Both dialogs use the session in their
 * constructors, so the openers at the end check it first.
 */
#include "prints/forms/certificates.h"

#include "common/app_context.h"
#include "common/format.h"
#include "inputs/core/month13_guard.h"
#include "libs/work_area.h"
#include "prints/core/certificates.h"
#include "prints/core/print.h"
#include "prints/core/range.h"
#include "libs/report_output/print_report.h"

#include <QGridLayout>

namespace kiv::prints::forms {

namespace {

using kiv::common::MessageAnswer;
using kiv::common::MessageButtons;
using kiv::common::MessageIcon;
using kiv::decimal::Decimal;

// Heads the message boxes of both forms; the printed sheets do not use it.
const QString title = QStringLiteral("Hlášení");

// The employee list of both forms: number, first name and surname.
libs::cbo* employee_box(kiv::db::Session& session, QWidget* parent, bool surname_first)
{
    auto* box = new libs::cbo(parent);
    box->setObjectName(QStringLiteral("Cbocp"));
    // The employee number travels as item data, so the forms read it with `currentData()` and the
    // wording of the item can change freely.
    for (const EmployeeEntry& e : certificate_employees(session)) {
        const QString names = surname_first ? e.prijmeni + QStringLiteral("  ") + e.jmeno
                                            : e.jmeno + QStringLiteral("  ") + e.prijmeni;
        box->addItem(QString::number(e.cprac) + QStringLiteral("  ") + names, e.cprac);
    }
    // A combo box selects its first item as soon as it is filled; without this reset an employee
    // would appear chosen before the user picked one.
    box->setCurrentIndex(-1);
    return box;
}

// Expects the month in two digits followed by the year: "032024" becomes "03/2024". For display
// only; the queries take the period without the slash.
QString period_text(const QString& vo)
{
    return vo.left(2) + u'/' + vo.mid(2, 4);
}

} // namespace

// --- potvr_prijem --------------------------------------------------------------------------

potvr_prijem::potvr_prijem(common::AppContext& context, QWidget* parent)
    : frm9_prazdny(parent)
    , context_(context)
{
    setObjectName(QStringLiteral("potvr_prijem"));
    setWindowTitle(QStringLiteral("Potvrzení o příjmu"));
    kiv::db::Session& s = *context_.session;
    auto* grid = new QGridLayout(content());
    grid->addWidget(new libs::lbl(QStringLiteral("Zaměstnanec"), content()), 0, 0);
    Cbocp = employee_box(s, content(), false);
    grid->addWidget(Cbocp, 0, 1, 1, 2);
    // `cp_` follows the box only when `Valid` fires, and the print uses `cp_`, not the box. With
    // no item selected the empty item data converts to 0.
    connect(Cbocp, &libs::cbo::Valid, this, [this] { cp_ = Cbocp->currentData().toInt(); });

    grid->addWidget(new libs::lbl(QStringLiteral("Období od-do"), content()), 1, 0);
    Cbood = new libs::cbo(content());
    Cbood->setObjectName(QStringLiteral("Cbood"));
    Cbodo = new libs::cbo(content());
    Cbodo->setObjectName(QStringLiteral("Cbodo"));
    // Read once and put into both boxes, so the two ends of the range offer the same periods in
    // the same order.
    const QStringList periods = archived_periods(s);
    Cbood->addItems(periods);
    Cbodo->addItems(periods);
    Cbood->setCurrentIndex(-1);
    Cbodo->setCurrentIndex(-1);
    connect(Cbood, &libs::cbo::Valid, this, [this] { od_ = Cbood->currentText().trimmed(); });
    connect(Cbodo, &libs::cbo::Valid, this, [this] { do_ = Cbodo->currentText().trimmed(); });
    grid->addWidget(Cbood, 1, 1);
    grid->addWidget(Cbodo, 1, 2);
    grid->setRowStretch(2, 1);

    Cmdprint1 = new libs::cmdprint(this);
    Cmdprint1->setObjectName(QStringLiteral("Cmdprint1"));
    Cmdprint1->setEnabled(context_.globals.gloprkiv);
    button_row()->insertWidget(0, Cmdprint1);
    connect(Cmdprint1, &QAbstractButton::clicked, this, [this] { Cmdprint1_Click(); });
}

void potvr_prijem::Cmdprint1_Click()
{
    // The right is checked here too, not only by the disabled button.
    if (const auto refusal = confirmation_refusal(context_.globals.gloprkiv, cp_, od_, do_)) {
        context_.messages.message(*refusal, title, MessageIcon::information);
        return;
    }
    // Declared outside the `try` because the question and the print below still need them.
    kiv::db::ResultSet rows;
    kiv::report::Variables variables;
    try {
        variables = certificate_variables(*context_.session);
        rows = confirmation_rows(*context_.session, cp_, od_, do_);
    } catch (...) {
        context_.errors.handle_current_exception(QStringLiteral("potvr_prijem.tisk"));
        return;
    }
    // An empty result is no error, but it ends here so that the user is not asked about a sheet
    // that will not be printed.
    if (rows.row_count() == 0) {
        context_.messages.message(nothing_to_print, title, MessageIcon::information);
        return;
    }
    // Asked on each print; any answer other than yes counts as no.
    pozadal_ = context_.messages.message(tax_settlement_question, title, MessageIcon::information,
                   MessageButtons::yes_no)
        == MessageAnswer::yes;
    variables.insert(QStringLiteral("pozadal"), pozadal_);
    variables.insert(QStringLiteral("od"), period_text(od_));
    variables.insert(QStringLiteral("do"), period_text(do_));
    variables.insert(QStringLiteral("gloprmajitel"), context_.globals.gloprmajitel);
    report_output::print_report({ this, variables, {} }, rows, QStringLiteral("TPOTVR_PRIJEM"),
        {}, report_output::ReportOffer::paper_only);
}

// --- zapoctovy_list ------------------------------------------------------------------------

zapoctovy_list::zapoctovy_list(common::AppContext& context, QWidget* parent)
    : frm9_prazdny(parent)
    , context_(context)
{
    setObjectName(QStringLiteral("zapoctovy_list"));
    setWindowTitle(QStringLiteral("Zápočtový list"));
    kiv::db::Session& s = *context_.session;
    auto* grid = new QGridLayout(content());
    // Shared by reference with the `box` helper below. It moves on only after the last widget of a
    // row is placed, so label and field stay side by side.
    int row = 0;
    grid->addWidget(new libs::lbl(QStringLiteral("Číslo zaměstnance"), content()), row, 0);
    Cbocp = employee_box(s, content(), true);
    grid->addWidget(Cbocp, row, 1);
    Lbljmeno = new libs::lbl(QString(), content());
    grid->addWidget(Lbljmeno, row++, 2);
    // `Cmdprint1` is created further down, so nothing before that point may make this box emit
    // `Valid`.
    connect(Cbocp, &libs::cbo::Valid, this, [this] {
        cp_ = Cbocp->currentData().toInt();
        for (const EmployeeEntry& e : certificate_employees(*context_.session))
            if (e.cprac == cp_)
                Lbljmeno->setText(e.prijmeni + u' ' + e.jmeno);
        // The stored rows belong to the employee they were computed for; leaving the button
        // enabled would print them under another name.
        Cmdprint1->setEnabled(false);
    });
    // Adds one captioned field on the next free row and returns it, so the order of the calls is
    // the order on the form.
    const auto box = [&](const QString& caption, const char* name) {
        grid->addWidget(new libs::lbl(caption, content()), row, 0);
        auto* t = new libs::txt(content());
        t->setObjectName(QString::fromLatin1(name));
        grid->addWidget(t, row++, 1, 1, 2);
        return t;
    };
    Txtukonceni = box(QStringLiteral("Datum ukončení"), "Txtukonceni");
    Txtukonceni->setText(common::format_date(QDate::currentDate()));
    Txthruba = box(QStringLiteral("Hrubá průměrná mzda"), "Txthruba");
    Txtcista = box(QStringLiteral("Čistá průměrná mzda"), "Txtcista");
    Txtodstupne = box(QStringLiteral("Vyplacené odstupné"), "Txtodstupne");
    // Starting values only; a successful computation overwrites them.
    for (libs::txt* t : { Txthruba, Txtcista, Txtodstupne })
        t->setText(QStringLiteral("0"));
    Txtduvod = box(QStringLiteral("Důvod ukončení"), "Txtduvod");
    Txtvystavil = box(QStringLiteral("Vystavil"), "Txtvystavil");
    Txtsdeleni = box(QStringLiteral("Sdělení zaměstnavatele"), "Txtsdeleni");
    grid->setRowStretch(row, 1);

    Cmdvypocist = new libs::cmd(QStringLiteral("Vypočíst"), this);
    Cmdvypocist->setObjectName(QStringLiteral("Cmdvypocist"));
    Cmdvypocist->setToolTip(QStringLiteral("Vypočte  data pro zápočtový list"));
    Cmdvypocist->setStatusTip(QStringLiteral("Vypočte  data pro zápočtový list"));
    Cmdvypocist->setEnabled(context_.globals.gloprkiv);
    button_row()->insertWidget(0, Cmdvypocist);
    connect(Cmdvypocist, &QAbstractButton::clicked, this, [this] { Cmdvypocist_Click(); });
    Cmdprint1 = new libs::cmdprint(this);
    Cmdprint1->setObjectName(QStringLiteral("Cmdprint1"));
    Cmdprint1->setEnabled(false);
    button_row()->insertWidget(1, Cmdprint1);
    connect(Cmdprint1, &QAbstractButton::clicked, this, [this] { Cmdprint1_Click(); });
}

void zapoctovy_list::Cmdvypocist_Click()
{
    const std::optional<QDate> ukonceni = common::parse_date(Txtukonceni->text());
    if (!ukonceni) {
        context_.messages.message(QStringLiteral("Datum ukončení není platné datum."), title,
            MessageIcon::information);
        return;
    }
    CreditSheetRun run;
    try {
        // The right is checked in the computation, not only by the disabled button.
        run = compute_credit_sheet(*context_.session, context_.globals.gloprkiv, cp_, *ukonceni);
    } catch (...) {
        context_.errors.handle_current_exception(QStringLiteral("zapoctovy_list.vypocet"));
        return;
    }
    // A refusal comes back as a value, while failures arrive as exceptions above.
    if (run.refusal) {
        context_.messages.message(*run.refusal, title, MessageIcon::information);
        return;
    }
    // Reached only after every early return, so a refused or failed run leaves the earlier rows,
    // variables and amounts as they were.
    c_1_ = std::move(run.sheet.rows);
    variables_ = std::move(run.sheet.variables);
    // The print reads these fields back, so the averages go out without decimals, as shown here,
    // unless the user edits them.
    Txthruba->setText(run.sheet.hruba.to_text(0));
    Txtcista->setText(run.sheet.cista.to_text(0));
    Txtodstupne->setText(run.sheet.odstupne.to_text(2));
    Cmdprint1->setEnabled(true);
}

// A blank field counts as zero. An empty optional means the user has already seen the message and
// the focus is on the field, so the caller just returns.
std::optional<Decimal> zapoctovy_list::amount_of(libs::txt* box, const QString& caption)
{
    const QString text = box->text().trimmed();
    if (text.isEmpty())
        return Decimal();
    QString error;
    if (const auto value = common::parse_number(text, 2, &error))
        return value;
    context_.messages.message(caption + QStringLiteral(": ") + error, title, MessageIcon::information);
    box->setFocus();
    return std::nullopt;
}

void zapoctovy_list::Cmdprint1_Click()
{
    // Only a finished computation enables the print.
    if (!Cmdprint1->isEnabled() || c_1_.row_count() == 0)
        return;
    // Checked one at a time, so only the first wrong amount is reported.
    const auto hruba = amount_of(Txthruba, QStringLiteral("Hrubá průměrná mzda"));
    if (!hruba)
        return;
    const auto cista = amount_of(Txtcista, QStringLiteral("Čistá průměrná mzda"));
    if (!cista)
        return;
    const auto odstupne = amount_of(Txtodstupne, QStringLiteral("Vyplacené odstupné"));
    if (!odstupne)
        return;
    // Works on a copy: the computed variables stay intact and the sheet can be printed again with
    // other field contents.
    kiv::report::Variables variables = variables_;
    variables.insert(QStringLiteral("gloprmajitel"), context_.globals.gloprmajitel);
    // A termination date changed after the computation prints as typed when it is a date.
    variables.insert(QStringLiteral("ukonceni"),
        common::parse_date(Txtukonceni->text()).value_or(QDate()));
    // `QVariant` has no built-in conversion from the project's `Decimal`, hence `fromValue`.
    variables.insert(QStringLiteral("hruba"), QVariant::fromValue(*hruba));
    variables.insert(QStringLiteral("cista"), QVariant::fromValue(*cista));
    variables.insert(QStringLiteral("odstupne"), QVariant::fromValue(*odstupne));
    variables.insert(QStringLiteral("duvod"), Txtduvod->text().trimmed());
    variables.insert(QStringLiteral("vystavil"), Txtvystavil->text().trimmed());
    variables.insert(QStringLiteral("sdeleni"), Txtsdeleni->text().trimmed());
    // The same stored rows can serve several prints, so each one starts from the first row.
    c_1_.first();
    report_output::print_report({ this, variables, {} }, c_1_, QStringLiteral("TZAPOCT_LIST"), {},
        report_output::ReportOffer::paper_only);
}

// --- openers -------------------------------------------------------------------------------

libs::BaseForm* open_potvr_prijem(common::AppContext& context)
{
    // The order matters: the guard dereferences the session, and so does the form's constructor. A
    // null return means that no form was opened.
    if (!context.session || !kiv::inputs::month13_guard(*context.session, context.messages))
        return nullptr;
    auto* form = new potvr_prijem(context);
    libs::open_work_form(form);
    return form;
}

libs::BaseForm* open_zapoctovy_list(common::AppContext& context)
{
    // Same condition as above, needed here because the constructor reads the employee list at
    // once.
    if (!context.session || !kiv::inputs::month13_guard(*context.session, context.messages))
        return nullptr;
    auto* form = new zapoctovy_list(context);
    libs::open_work_form(form);
    return form;
}

} // namespace kiv::prints::forms
