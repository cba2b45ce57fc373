/*
 * Collects the user's choices in members and turns them into one print run when the button is
 * pressed. Each control writes its member as soon as a choice is made, so the button handler reads
 * the members and not the controls. The handler checks them, takes a fresh settings snapshot,
 * fills a PrintContext and leaves the rest to run_print. The period in obdobi_ comes from vyub_ in
 * the current mode and from Cboobd in the archive mode.
 */
#include "prints/forms/t_mzdy.h"

#include "common/app_context.h"
#include "inputs/core/month13_guard.h"
#include "libs/form_context.h"
#include "libs/work_area.h"
#include "personnel/core/settings_store.h"
#include "prints/core/catalogue.h"
#include "prints/forms/range_boxes.h"
#include "prints/forms/run_print.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace kiv::prints::forms {

t_mzdy::t_mzdy(common::AppContext& context, QWidget* parent)
    : frm9_prazdny(parent)
    , context_(context)
{
    setObjectName(QStringLiteral("t_mzdy"));
    // Must precede the choose_mode call below, which copies vyub_ into obdobi_ as the period of
    // the current mode.
    vyub_ = catalogue_snapshot(kiv::personnel::read_settings(session())).vyub();
    setWindowTitle(catalogue_caption(vyub_));

    auto* layout = new QHBoxLayout(content());
    // The legend: the thirty captions in two columns, their tool tips on them.
    auto* legend = new QGridLayout;
    const auto& prints = catalogue_prints();
    for (int i = 0; i < int(prints.size()); ++i) {
        auto* caption = new libs::lbl(prints[std::size_t(i)].caption, content());
        caption->setToolTip(prints[std::size_t(i)].tooltip);
        caption->setStatusTip(prints[std::size_t(i)].tooltip);
        // Fills the first column downwards, then the second: index 17 goes to row 2 of column 1.
        legend->addWidget(caption, i % 15, i / 15);
    }
    layout->addLayout(legend, 3);

    auto* choices = new QVBoxLayout;
    choices->addWidget(new libs::lbl(QStringLiteral("Volba sestavy"), content()));
    Cbo1 = new libs::cbo(content());
    Cbo1->setObjectName(QStringLiteral("Cbo1"));
    for (const PrintDecl& p : prints)
        Cbo1->addItem(QString::number(p.number), p.number);
    Cbo1->setCurrentIndex(-1);
    // The number is read from the item's data, not from its text. With nothing chosen the data is
    // invalid and toInt gives 0, the same as the initial sestava_.
    connect(Cbo1, &libs::cbo::Valid, this, [this] { sestava_ = Cbo1->currentData().toInt(); });
    choices->addWidget(Cbo1);

    auto* range = new QGroupBox(content());
    auto* range_layout = new QGridLayout(range);
    add_employee_range(range_layout, 0, range, session(), Cbood, Cbodo, odcprac_, docprac_);
    Opg1 = period_options(range, [this](PeriodMode mode) { choose_mode(mode); });
    range_layout->addWidget(Opg1, 2, 0, 1, 2);
    range_layout->addWidget(new libs::lbl(QStringLiteral("Období"), range), 3, 0);
    Cboobd = archived_period_box(range, session(), obdobi_);
    range_layout->addWidget(Cboobd, 3, 1);
    // The option shown as chosen is the one in force.
    choose_mode(PeriodMode::current);
    choices->addWidget(range);
    choices->addStretch(1);
    layout->addLayout(choices, 1);

    Cmdprint1 = new libs::cmdprint(this);
    Cmdprint1->setObjectName(QStringLiteral("Cmdprint1"));
    button_row()->insertWidget(0, Cmdprint1);
    connect(Cmdprint1, &QAbstractButton::clicked, this, [this] { Cmdprint1_Click(); });
}

kiv::db::Session& t_mzdy::session() const
{
    return *context_.session;
}

void t_mzdy::choose_mode(PeriodMode mode)
{
    // Kept beside the period text because the print receives both: the mode and the period it
    // applies to.
    mode_ = mode;
    choose_period_mode(mode, vyub_, Cboobd, obdobi_);
}

void t_mzdy::Cmdprint1_Click()
{
    RangeChoice choice;
    // The form offers both a print number and a period, so both are declared to the shared range
    // checks.
    choice.has_report_choice = choice.has_period = true;
    choice.report = sestava_;
    choice.obdobi = obdobi_;
    choice.od = odcprac_;
    choice.po = docprac_;
    if (!range_accepted(choice, context_.messages))
        return;
    // Looked up only after the checks have passed. The result is dereferenced for run_print, so
    // sestava_ must be a catalogue number by this point.
    const PrintDecl* print = catalogue_print(sestava_);
    PrintContext pc;
    // The snapshot is taken anew for every print, so each sees the settings as they are now.
    pc.settings = catalogue_snapshot(kiv::personnel::read_settings(session()));
    // A later click on the current-month option takes its period from this refreshed value.
    vyub_ = pc.settings.vyub();
    pc.mode = mode_;
    pc.obdobi = obdobi_;
    pc.range = { odcprac_, docprac_ };
    pc.company = context_.globals.gloprmajitel;

    // The error name carries the print's number, so a failure in print 12 is reported as
    // t_mzdy.t12.
    run_print(this, context_, *print, pc, QStringLiteral("t_mzdy.t%1").arg(sestava_));
}

libs::BaseForm* open_t_mzdy(common::AppContext& context)
{
    // Without a session the guard is not called, and no form is created; the constructor reads
    // settings and lists through the session at once.
    if (!context.session || !kiv::inputs::month13_guard(*context.session, context.messages))
        return nullptr;
    auto* form = new t_mzdy(context);
    libs::open_work_form(form);
    return form;
}

} // namespace kiv::prints::forms
