/*
 * Builds the widgets the closing forms share and keeps the last run's error text for them. A form
 * calls `add_run_row` first, which creates the content's layout, and passes that layout to
 * `add_pages`; clearing or showing a report needs the pages to exist. The report lives in a member
 * that the read-only pane reads when it is refreshed.
 */
#include "closing/forms/closing_frame.h"

#include "common/app_context.h"
#include "common/message_port.h"

#include <QHBoxLayout>
#include <QTabBar>
#include <QVBoxLayout>

namespace kiv::closing::forms {

ClosingFrame::ClosingFrame(common::AppContext& context, QWidget* parent)
    : frm9_prazdny(parent)
    , context_(context)
{
}

QVBoxLayout* ClosingFrame::add_run_row(const QList<libs::cmd*>& runs, const QString& print_caption)
{
    // The layout is installed on the content, which can hold just one, so this runs once per form.
    auto* layout = new QVBoxLayout(content());
    auto* row = new QHBoxLayout;
    Cmdtisk = new libs::cmd(print_caption, content());
    Cmdtisk->setObjectName(QStringLiteral("Cmdtisk"));
    for (libs::cmd* b : runs)
        row->addWidget(b);
    row->addStretch(1);
    row->addWidget(Cmdtisk);
    layout->addLayout(row);
    connect(Cmdtisk, &QPushButton::clicked, this, [this] { Cmdtisk_Click(); });
    return layout;
}

QVBoxLayout* ClosingFrame::add_pages(QVBoxLayout* layout)
{
    Pgf1 = new libs::pgf(content());
    Pgf1->setObjectName(QStringLiteral("Pgf1"));
    // With the tabs hidden, pages change only through code.
    Pgf1->tabBar()->hide();
    layout->addWidget(Pgf1, 1);

    libs::pag* hlaseni = Pgf1->add_page(QStringLiteral("Hlášení"));
    auto* h = new QVBoxLayout(hlaseni);
    h->addWidget(new libs::lbl(QStringLiteral("Hlášení chyb"), hlaseni));
    Edthlchyb = new libs::edt(hlaseni);
    Edthlchyb->setObjectName(QStringLiteral("Edthlchyb"));
    Edthlchyb->setReadOnly(true);
    // The pane reads `report_` through the getter and its setter drops any input, so each change
    // of `report_` needs a `Refresh`.
    Edthlchyb->bind(libs::ControlSource::custom(
        db::FieldType::memo, [this] { return db::Value(report_); }, [](const db::Value&) {}));
    h->addWidget(Edthlchyb, 1);
    return h;
}

void ClosingFrame::clear_report()
{
    hlchyb_.clear();
    report_.clear();
    Edthlchyb->Refresh();
}

void ClosingFrame::show_report(const QString& hlchyb, const QString& report)
{
    hlchyb_ = hlchyb;
    report_ = report;
    Pgf1->setCurrentIndex(0);
    Edthlchyb->Refresh();
}

void ClosingFrame::Cmdtisk_Click()
{
    // Index 1 is the page the form adds right after `add_pages`.
    Pgf1->setCurrentIndex(1);
}

std::optional<prints::PrintRun> ClosingFrame::prepare_print(const prints::PrintDecl& decl,
    const std::function<prints::PrintContext()>& print_context, const QString& where)
{
    prints::PrintRun run;
    // The settings are read inside the `try` too, so a failure there is reported like one in the
    // print itself.
    try {
        // Every print takes the settings as they are now.
        const prints::PrintContext pc = print_context();
        run = prints::prepare_print(decl, *session(), pc, context_.messages);
    } catch (...) {
        // The handler works on the exception in flight, so it has to be called inside the `catch`.
        context_.errors.handle_current_exception(where);
        return std::nullopt;
    }
    if (run.status != prints::PrintRun::Status::ready) {
        // A step that told its own reason leaves the text empty.
        if (!run.message.text.isEmpty())
            context_.messages.message(
                run.message.text, QStringLiteral("Hlášení"), run.message.icon);
        return std::nullopt;
    }
    return std::optional<prints::PrintRun>(std::move(run));
}

} // namespace kiv::closing::forms
