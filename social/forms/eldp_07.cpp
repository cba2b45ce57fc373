/*
 * Builds the 2007 form's record screen, asks for the answers its fills need and tests the
 * small-scale flags and the district office code. Typed values go through accept when entered and
 * again through check_before_store, since a later change of the code can make an accepted flag
 * wrong. For a fill, the answers are collected into a Fill2007, passed to the core and followed by
 * a report of the flags it refused. For the export, prepare_export has to run before write_file,
 * which uses the sequence number it leaves in `sqnr_`.
 */
#include "social/forms/eldp_07.h"

#include "common/app_context.h"
#include "common/message_port.h"
#include "libs/click_label.h"
#include "libs/form_context.h"
#include "libs/work_area.h"
#include "personnel/core/settings_store.h"
#include "platform/db/error.h"
#include "platform/os/shell.h"
#include "social/core/eldp07.h"
#include "social/core/eldp_file.h"
#include "social/core/reldp.h"

#include <QAbstractItemView>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace kiv::social::forms {

using kiv::common::MessageAnswer;
using kiv::common::MessageButtons;
using kiv::common::MessageIcon;
using kiv::db::Value;

// Shared by all instances and replaceable, so that links and documents can be opened in another
// way. It may also be empty; both click handlers test for that before the call.
std::function<bool(const QString&)> eldp_07::open_target
    = [](const QString& target) { return os::open_with_default_program(target); };

eldp_07::eldp_07(common::AppContext& context, QWidget* parent)
    : RecordScreen(context, RecordForm::form2007, "eldp_07", parent)
{
    // Read once when the screen opens and handed to every fill from here, so a later change of the
    // office name in the settings shows only after the screen is opened again.
    possz_ = kiv::personnel::read_settings(data()).row_p1.text5.trimmed();

    auto* layout = new QVBoxLayout(content());
    layout->setContentsMargins(0, 0, 0, 0);
    auto* top = new QHBoxLayout;
    QGroupBox* head = build_head({ { QStringLiteral("yar"), QStringLiteral("Rok") },
        { QStringLiteral("typ"), QStringLiteral("Druh") },
        { QStringLiteral("dre"), QStringLiteral("Datum") },
        { QStringLiteral("kossz"), QStringLiteral("Kód OSSZ") },
        { QStringLiteral("possz"), QStringLiteral("OSSZ") } });
    Cbotyp = new libs::cbo(head);
    Cbotyp->setObjectName(QStringLiteral("Cbotyp"));
    for (const RecordKind& kind : record_kinds())
        Cbotyp->addItem(kind.text);
    // The closed list stays narrow so that the person's boxes keep their room; the open list
    // shows the kinds whole.
    Cbotyp->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    Cbotyp->setMinimumContentsLength(10);
    // The width is measured from the last kind's text, which has to be the longest for all of them
    // to fit. The list of kinds must not be empty, as back() needs an element.
    Cbotyp->view()->setMinimumWidth(
        Cbotyp->fontMetrics().horizontalAdvance(record_kinds().back().text) + 40);
    // The cast is unchecked and relies on build_head giving its group box a grid layout.
    static_cast<QGridLayout*>(head->layout())->addWidget(Cbotyp, 1, 2);
    // `activated` is sent only when the user picks an entry, so the reset to index 0 in
    // after_store does not run this handler.
    connect(Cbotyp, &QComboBox::activated, this, [this](int index) {
        // The heading chooses nothing; the list does not follow the record.
        if (!editing() || index <= 0 || index >= record_kinds().size())
            return;
        edited_record().set(QStringLiteral("typ"), Value(record_kinds().at(index).code));
        // Setting the record does not redraw the box bound to `typ`, so it is refreshed by hand.
        boxes.value(QStringLiteral("typ"))->Refresh();
    });
    top->addWidget(head);
    top->addWidget(build_person(true), 1);
    layout->addLayout(top);
    layout->addWidget(
        build_rows([this](const QString& row, QWidget* parent) { return flag_box(row, parent); }));
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(build_employer(false), 1);
    auto* links = new QVBoxLayout;
    Lblhelp = new libs::ClickLabel(help_label_text, content(), [this] { Lblhelp_Click(); });
    Lblhelp->setObjectName(QStringLiteral("Lblhelp"));
    Lblodkaz = new libs::ClickLabel(forms_page_caption, content(), [this] { Lblodkaz_Click(); });
    Lblodkaz->setObjectName(QStringLiteral("Lblodkaz"));
    Lblodkaz->setToolTip(forms_page_address);
    links->addWidget(Lblhelp);
    links->addWidget(Lblodkaz);
    links->addStretch(1);
    bottom->addLayout(links);
    layout->addLayout(bottom);
    finish_building();
}

libs::txt* eldp_07::flag_box(const QString& row, QWidget* parent)
{
    libs::txt* box = record_box(QStringLiteral("zmr") + row, parent);
    // Remembered by row letter so that accept_flag can put the focus back into the box at fault.
    flags.insert(row, box);
    return box;
}

bool eldp_07::accept(const QString& field, const Value& value)
{
    // Cutting the first three letters leaves the row: "zmra" gives "a", which accept_flag joins
    // again to `coda`.
    if (field.startsWith(u"zmr"))
        return accept_flag(field.mid(3), value.text());
    // The office code is taken only as three digits.
    if (field == u"kossz")
        return accept_district_code(value.text().trimmed());
    return true;
}

bool eldp_07::accept_flag(const QString& row, const QString& flag)
{
    // The flag is judged against the code in the record being edited, not the stored one, so
    // unsaved changes count. An empty reason means that the flag is accepted.
    const QString why
        = small_scale_refusal(edited_record().value(QStringLiteral("cod") + row).text(), flag);
    if (why.isEmpty())
        return true;
    context().messages.message(why, record_screen_title, MessageIcon::stop);
    note_refused_input();
    libs::keep_focus_in(flags.value(row));
    return false;
}

bool eldp_07::accept_district_code(const QString& code)
{
    // An empty code is allowed, as a record may be saved before the office is known. Both callers
    // trim the text first.
    if (code.isEmpty() || district_code_ok(code))
        return true;
    context().messages.message(district_code_refused, record_screen_title, MessageIcon::stop);
    note_refused_input();
    libs::keep_focus_in(boxes.value(QStringLiteral("kossz")));
    return false;
}

bool eldp_07::check_before_store()
{
    // A code changed after its flag was typed is tested again here.
    for (const QString& row : period_rows) {
        const QString flag = edited_record().value(QStringLiteral("zmr") + row).text();
        // Stops at the first refusal, so the user gets one message and the focus stays in that one
        // box.
        if (!accept_flag(row, flag))
            return false;
    }
    return accept_district_code(edited_record().value(QStringLiteral("kossz")).text().trimmed());
}

void eldp_07::after_store()
{
    // Back to the heading, because the list does not follow the record and a kind left showing
    // could be taken for that of the record on screen.
    Cbotyp->setCurrentIndex(0);
}

void eldp_07::editing_changed(bool on)
{
    Cbotyp->set_read_only(!on);
}

// Any answer other than yes counts as "N", so the result is never empty.
QString eldp_07::ask_small_scale()
{
    return context().messages.message(small_scale_question, record_screen_title,
               MessageIcon::information, MessageButtons::yes_no, 1)
            == MessageAnswer::yes
        ? QStringLiteral("A")
        : QStringLiteral("N");
}

QString eldp_07::ask_district_code()
{
    // The code is not tested here; the fill itself refuses a malformed one with a DbError before
    // it changes any record.
    return context().messages.input_box({ district_code_prompt, {}, {}, false }).trimmed();
}

void eldp_07::report(const QList<FlagRefusal>& refused)
{
    // Nothing refused means no message; without this test the text would still say that the flag
    // was left unset.
    if (!refused.isEmpty())
        context().messages.message(
            flag_refusals_text(refused), record_screen_title, MessageIcon::stop);
}

void eldp_07::fill_one(int cprac, int year)
{
    Fill2007 answers;
    answers.zmra = ask_small_scale();
    answers.kossz = ask_district_code();
    answers.possz = possz_;
    // All questions are asked before the fill starts, so its transaction is never held open while
    // a dialog waits for the user.
    report(fill_record_2007(data(), right(), cprac, year, context().clock.today(), answers));
}

void eldp_07::fill_every(int year, const FillProgress& progress)
{
    Fill2007 answers;
    answers.kossz = ask_district_code();
    answers.zmra = ask_small_scale();
    answers.possz = possz_;
    const QList<FlagRefusal> refused
        = fill_all_2007(data(), right(), year, context().clock.today(), answers, progress);
    // The progress text is removed before the report, which may open a message that waits for the
    // user.
    context().messages.clear_wait();
    report(refused);
}

bool eldp_07::prepare_export()
{
    // Stored in the member because write_file takes no arguments. False means that the number was
    // refused and the user has been told.
    sqnr_ = context().messages.input_box({ sequence_prompt, {}, {}, false }).trimmed();
    if (sequence_number_ok(sqnr_))
        return true;
    context().messages.message(sequence_refused, record_screen_title, MessageIcon::stop);
    return false;
}

int eldp_07::write_file()
{
    return write_eldp07_file(data(), right(), employer(), sqnr_, context().clock.today());
}

void eldp_07::Lblhelp_Click()
{
    // Only the form's own document from the program's help folder; nothing else is opened.
    const QString path = help_document_path(libs::help_folder());
    // An empty path means that there is no document to open, and the click then does nothing.
    if (!path.isEmpty() && open_target)
        open_target(path);
}

void eldp_07::Lblodkaz_Click()
{
    if (open_target)
        open_target(forms_page_address);
}

libs::BaseForm* open_eldp_07(common::AppContext& context)
{
    if (!context.session)
        return nullptr;
    auto* form = new eldp_07(context);
    libs::open_work_form(form);
    return form;
}

} // namespace kiv::social::forms
