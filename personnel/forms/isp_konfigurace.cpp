/*
 * Shows a survey flag and four classification codes, stores them on closing and exports the survey
 * data. The constructor reads both sources once and keeps what it read in `original_` and
 * `shown_`, the baselines for finding changes. `typed` collects the codes from the boxes for the
 * export and for the store alike. Closing settles the flag first and the codes second, and the
 * form is released only when neither is refused.
 */
#include "personnel/forms/isp_konfigurace.h"

#include "common/app_context.h"
#include "common/message_port.h"
#include "libs/work_area.h"
#include "personnel/core/minfo_table.h"
#include "personnel/core/settings_store.h"
#include "personnel/forms/settings_save.h"
#include "platform/db/session.h"

#include <QDir>
#include <QFileDialog>
#include <QGridLayout>

namespace kiv::personnel::forms {

using kiv::common::MessageIcon;

isp_konfigurace::isp_konfigurace(common::AppContext& context, QWidget* parent)
    : frm9_prazdny(parent)
    , context_(context)
{
    setObjectName(QStringLiteral("isp_konfigurace"));
    setWindowTitle(QStringLiteral("ISP KONFIGURACE"));
    choose_folder = [this] {
        return QFileDialog::getExistingDirectory(this, QStringLiteral("Cesta pro export"));
    };
    auto* grid = new QGridLayout(content());
    const kiv::db::TableDecl mi = personnel::mi_table();
    // Makes an unbound box, so its limit is set by hand from the width of the column that will
    // hold the text.
    const auto box = [&](const QString& name, int width) {
        auto* t = new libs::txt(content());
        t->lautomaxlength = false;
        t->setObjectName(name);
        t->set_max_length(width);
        return t;
    };
    Txtvyd = box(QStringLiteral("Txtvyd"), minfo_table().field_named(u"kod1").width);
    Txtokres = box(QStringLiteral("Txtokres"), mi.field_named(u"okres").width);
    Txttyphosp = box(QStringLiteral("Txttyphosp"), mi.field_named(u"typhosp").width);
    Txtokec = box(QStringLiteral("Txtokec"), mi.field_named(u"okec").width);
    Txtpforma = box(QStringLiteral("Txtpforma"), mi.field_named(u"pforma").width);
    const std::pair<const char16_t*, libs::txt*> rows[] = {
        { u"Je firma zařazena do statistického zjišťování průměrného výdělku(A/N)", Txtvyd },
        { u"Kód okresu", Txtokres }, { u"Kód typu hospodaření", Txttyphosp },
        { u"Kód odvětvové klasifikace ekonomických činností", Txtokec },
        { u"Kód právní formy organizace", Txtpforma } };
    int r = 0;
    for (const auto& [caption, control] : rows) {
        grid->addWidget(new libs::lbl(QString::fromUtf16(caption), content()), r, 0);
        grid->addWidget(control, r++, 1);
    }
    Cmdexport = new libs::cmd(QStringLiteral("Export"), content());
    Cmdexport->setObjectName(QStringLiteral("Cmdexport"));
    button_row()->insertWidget(0, Cmdexport);
    connect(Cmdexport, &QPushButton::clicked, this, [this] { Cmdexport_Click(); });
    Cmdclose1->set_click([this] { Cmdclose1_Click(); });

    original_ = read_settings(*session());
    Txtvyd->setText(original_.row_vo.kod1.trimmed());
    const auto codes = personnel::read_survey_codes(*session());
    // `has_mi_` remembers whether a survey row was found. Without one the code boxes stay empty
    // and disabled, the export gets no codes and closing stores none.
    has_mi_ = codes.has_value();
    shown_ = codes.value_or(personnel::SurveyCodes {});
    Txtokres->setText(shown_.okres);
    Txttyphosp->setText(shown_.typhosp);
    Txtokec->setText(shown_.okec);
    Txtpforma->setText(shown_.pforma);
    const bool may = context_.globals.gloprkiv;
    // The flag comes from the settings and not from the survey row, so its box needs only the
    // right; the four codes need the row as well.
    for (libs::txt* t : { Txtvyd, Txtokres, Txttyphosp, Txtokec, Txtpforma })
        t->setEnabled(may && (t == Txtvyd || has_mi_));
}

personnel::SurveyCodes isp_konfigurace::typed() const
{
    // The values are given by position, so their order must match the members of `SurveyCodes`.
    return { Txtokres->text(), Txttyphosp->text(), Txtokec->text(), Txtpforma->text() };
}

void isp_konfigurace::Cmdexport_Click()
{
    const QString folder = choose_folder();
    if (folder.isEmpty())
        return; // a cancelled choice writes nothing
    context_.messages.show_wait(QStringLiteral("Čekejte prosím"));
    // The codes are passed as they stand in the boxes now, including edits that closing has not
    // stored yet.
    const auto out = personnel::export_survey(
        *session(), folder, has_mi_ ? std::optional(typed()) : std::nullopt);
    // Cleared before the result is looked at, so the wait text goes away after a failure as well
    // as after a success.
    context_.messages.clear_wait();
    if (!out.ok) {
        context_.messages.beep();
        context_.messages.message(
            QStringLiteral("Operace se nezdařila, operaci zopakujte!\n") + out.error,
            QStringLiteral("Hlášení - operace se nezdařila"), MessageIcon::information,
            kiv::common::MessageButtons::ok, 1, 10);
        return;
    }
    context_.messages.message(QStringLiteral("Data byla vyexportovaná "),
        QStringLiteral("Hlášení"), MessageIcon::information);
}

void isp_konfigurace::Cmdclose1_Click()
{
    // Without the right nothing is compared or stored, and the form just closes.
    if (context_.globals.gloprkiv) {
        Settings edited = original_;
        // Trimmed on both sides of the comparison below, so padding in the stored column does not
        // count as a change.
        edited.row_vo.kod1 = Txtvyd->text().trimmed();
        // Only a changed flag is written, over the stored row.
        if (edited.row_vo.kod1 != original_.row_vo.kod1.trimmed()) {
            // `settle_settings_store` chooses the `Force` the store runs with, so the write is
            // handed over as a callback. `write_settings` gets the settings as read beside the
            // edited ones.
            const SaveEnd end = settle_settings_store(context_.messages, [&](kiv::db::Force f) {
                Outcome o;
                o.store = write_settings(*session(), original_, edited, f);
                o.ok = o.store.ok();
                return o;
            });
            // The form stays open with the typed values, and the codes are not touched.
            if (end != SaveEnd::stored)
                return;
        }
        if (has_mi_) {
            // Both the codes as read and the codes as typed are passed, so the callee can tell
            // which of them changed.
            const auto out = personnel::store_survey_codes(
                *session(), context_.globals.gloprkiv, shown_, typed());
            if (!out.ok) {
                context_.messages.message(
                    out.error, QStringLiteral("Hlášení"), MessageIcon::information);
                return;
            }
        }
    }
    release();
}

libs::BaseForm* open_isp_konfigurace(common::AppContext& context, QWidget* parent)
{
    auto* form = new isp_konfigurace(context, parent);
    libs::open_work_form(form);
    return form;
}

} // namespace kiv::personnel::forms
