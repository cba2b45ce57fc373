/*
 * Lays out the older form's record screen and connects its actions to the core functions that fill
 * records and write the file. The constructor assembles the sections from builders of RecordScreen
 * plus its own box of excluded periods; the overrides pass on the session, the right and today's
 * date from the context's clock. Rules and checks are left to the core, whose exceptions pass
 * through here uncaught.
 */
#include "social/forms/eldp.h"

#include "common/app_context.h"
#include "libs/work_area.h"
#include "social/core/eldp_file.h"
#include "social/core/reldp.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace kiv::social::forms {

eldp::eldp(common::AppContext& context, QWidget* parent)
    : RecordScreen(context, RecordForm::older, "eldp", parent)
{
    auto* layout = new QVBoxLayout(content());
    layout->setContentsMargins(0, 0, 0, 0);
    auto* top = new QHBoxLayout;
    top->addWidget(build_head({ { QStringLiteral("yar"), QStringLiteral("Rok") },
        { QStringLiteral("typ"), QStringLiteral("Druh") },
        { QStringLiteral("dre"), QStringLiteral("Datum") } }));
    top->addWidget(build_person(false), 1);
    layout->addLayout(top);
    layout->addWidget(build_rows({}));
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(build_excluded());
    bottom->addWidget(build_employer(true), 1);
    layout->addLayout(bottom);
    finish_building();
}

QWidget* eldp::build_excluded()
{
    auto* g = new QGroupBox(QStringLiteral("Vyloučené doby"), content());
    auto* grid = new QGridLayout(g);
    grid->addWidget(new libs::lbl(QStringLiteral("Kód"), g), 0, 1);
    grid->addWidget(new libs::lbl(QStringLiteral("Od"), g), 0, 2);
    grid->addWidget(new libs::lbl(QStringLiteral("Do"), g), 0, 3);
    // The number of the period is both the grid row and the end of the field names, so period 2
    // shows `cod2`, `fro2` and `to2` in row 2, below the headings in row 0.
    for (int p = 1; p <= 2; ++p) {
        grid->addWidget(new libs::lbl(QStringLiteral("%1.").arg(p), g), p, 0);
        grid->addWidget(record_box(QStringLiteral("cod%1").arg(p), g), p, 1);
        grid->addWidget(record_box(QStringLiteral("fro%1").arg(p), g), p, 2);
        grid->addWidget(record_box(QStringLiteral("to%1").arg(p), g), p, 3);
    }
    // Row 3 is empty and takes the spare height, which keeps the rows above together.
    grid->setRowStretch(3, 1);
    return g;
}

void eldp::fill_one(int cprac, int year)
{
    fill_record(data(), right(), cprac, year, context().clock.today());
}

void eldp::fill_every(int year, const FillProgress& progress)
{
    fill_all(data(), right(), year, context().clock.today(), progress);
}

int eldp::write_file()
{
    return write_eldp_file(data(), right(), employer(), context().clock.today(),
        [this](const QString& text) { context().messages.show_wait(text); });
}

libs::BaseForm* open_eldp(common::AppContext& context)
{
    // Without a session there are no data to show, so callers must be ready for a null result.
    if (!context.session)
        return nullptr;
    auto* form = new eldp(context);
    libs::open_work_form(form);
    return form;
}

} // namespace kiv::social::forms
