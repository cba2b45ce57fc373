#include "yearend/forms/ruzaverka.h"

#include "common/app_context.h"
#include "libs/work_area.h"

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
    hlchyb_.clear();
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

libs::BaseForm* open_ruzaverka(common::AppContext& context)
{
    if (!context.session)
        return nullptr;
    auto* form = new ruzaverka(context);
    libs::open_work_form(form);
    return form;
}

} // namespace kiv::yearend::forms
