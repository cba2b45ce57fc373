/*
 * Lets the user pick the open or an archived month, an employee range and a kind of employment,
 * and prints that kind's rows. The boxes feed private members, and the print step reads those
 * members, so the last accepted choice counts even when a box shows something else. A click first
 * packs them into a RangeChoice for the checks and, once these pass, into a PrintContext for
 * run_print.
 */
#include "prints/forms/t_mzostatni.h"

#include "common/app_context.h"
#include "libs/work_area.h"
#include "personnel/core/settings_store.h"
#include "prints/core/by_kind.h"
#include "prints/forms/range_boxes.h"
#include "prints/forms/run_print.h"

#include <QGridLayout>
#include <QVBoxLayout>

namespace kiv::prints::forms {

namespace {

const QString kind_prompt = QStringLiteral("Druh pracovního poměru");

} // namespace

t_mzostatni::t_mzostatni(common::AppContext& context, QWidget* parent)
    : frm9_prazdny(parent)
    , context_(context)
{
    setObjectName(QStringLiteral("t_mzostatni"));
    setWindowTitle(by_kind_title);
    auto* layout = new QGridLayout(content());

    Opg1 = period_options(content(), [this](PeriodMode mode) { choose_mode(mode); });
    layout->addWidget(Opg1, 0, 0, 1, 2);

    // The two bounds are not assigned anywhere in this class: they start at 0 and are handed to
    // the helper together with the boxes.
    add_employee_range(layout, 1, content(), session(), Cbood, Cbodo, odcprac_, docprac_);

    layout->addWidget(new libs::lbl(QStringLiteral("Období"), content()), 3, 0);
    Cboobd = archived_period_box(content(), session(), obdobi_);
    layout->addWidget(Cboobd, 3, 1);
    // The option shown as chosen is the one in force.
    choose_mode(PeriodMode::current);

    layout->addWidget(new libs::lbl(QStringLiteral("Typ mzdy"), content()), 4, 0);
    Cbotyp = new libs::cbo(content());
    Cbotyp->setObjectName(QStringLiteral("Cbotyp"));
    Cbotyp->addItem(kind_prompt, -1);
    for (const EmploymentKind& k : employment_kinds())
        Cbotyp->addItem(k.text, k.druh_pom);
    Cbotyp->setCurrentIndex(0);
    // The prompt item changes nothing: the kind chosen before stays in force.
    connect(Cbotyp, &libs::cbo::Valid, this, [this] {
        // The kind list is searched again by number, so a number without a kind changes nothing.
        // Number and text are set together, which keeps the printed kind text in step with the
        // kind that selects the rows.
        const int kind = Cbotyp->currentData().toInt();
        if (const EmploymentKind* k = employment_kind(kind); k && Cbotyp->currentIndex() > 0) {
            druh_pom_ = k->druh_pom;
            druh_pomt_ = k->text;
        }
    });
    layout->addWidget(Cbotyp, 4, 1);
    layout->setRowStretch(5, 1);

    Cmdprint1 = new libs::cmdprint(this);
    Cmdprint1->setObjectName(QStringLiteral("Cmdprint1"));
    button_row()->insertWidget(0, Cmdprint1);
    connect(Cmdprint1, &QAbstractButton::clicked, this, [this] { Cmdprint1_Click(); });
}

kiv::db::Session& t_mzostatni::session() const
{
    return *context_.session;
}

void t_mzostatni::choose_mode(PeriodMode mode)
{
    // The open month is looked up again at each call, while another mode passes an empty period.
    // Cboobd is handed on here, so the constructor may call this only after it has built that box.
    mode_ = mode;
    choose_period_mode(mode,
        mode == PeriodMode::current ? current_period_or_unset(session()) : QString(), Cboobd,
        obdobi_);
}

void t_mzostatni::Cmdprint1_Click()
{
    RangeChoice choice;
    // This form has both a period and a kind to check, so both flags are set. A kind box never
    // used leaves the kind at -1.
    choice.has_period = choice.has_kind = true;
    choice.obdobi = obdobi_;
    choice.od = odcprac_;
    choice.po = docprac_;
    choice.kind = druh_pom_;
    if (!range_accepted(choice, context_.messages))
        return;
    // The settings are read only after the checks have passed, so a refused choice costs no read,
    // and each print sees the settings as they are at the click.
    PrintContext pc;
    pc.settings = catalogue_snapshot(kiv::personnel::read_settings(session()));
    pc.mode = mode_;
    pc.obdobi = obdobi_;
    pc.range = { odcprac_, docprac_ };
    pc.druh_pom = druh_pom_;
    pc.druh_pomt = druh_pomt_;
    pc.company = context_.globals.gloprmajitel;
    run_print(this, context_, by_kind_print(), pc, QStringLiteral("t_mzostatni.tisk"));
}

libs::BaseForm* open_t_mzostatni(common::AppContext& context)
{
    // The constructor dereferences the session, so a null one has to be caught before the form is
    // built. The caller then gets nullptr and no window opens.
    if (!context.session)
        return nullptr;
    auto* form = new t_mzostatni(context);
    libs::open_work_form(form);
    return form;
}

} // namespace kiv::prints::forms
