/*
 * Builds the widgets common to the entry forms in steps that the derived form calls. `add_list`
 * lays out the content, `new_panel` makes the entry panel, and `create_record_buttons` must run
 * before `place_record_buttons`, which uses the created buttons. `show_employee` fills boxes made
 * by `add_list`, so it has to come after it.
 */
#include "inputs/forms/employee_rows_form.h"

#include "inputs/forms/form_support.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace kiv::inputs::forms {

QVBoxLayout* EmployeeRowsForm::add_list(
    db::Cursor rows, const QList<db::GridColumn>& columns, int min_height)
{
    // Constructing the layout on the content installs it there. A widget takes one layout, so this
    // runs once per form; the form adds what belongs under the list to the returned layout.
    auto* layout = new QVBoxLayout(content());
    layout->setContentsMargins(0, 0, 0, 0);

    auto* panel = new QHBoxLayout;
    Txtcprac = new libs::txt(content());
    Txtcprac->setObjectName(QStringLiteral("Txtcprac"));
    Txtcprac->setReadOnly(true);
    Txtcprac->setMaximumWidth(80);
    Txtjmeno = new libs::txt(content());
    Txtjmeno->setObjectName(QStringLiteral("Txtjmeno"));
    Txtjmeno->setReadOnly(true);
    panel->addWidget(caption(QStringLiteral("Číslo"), Txtcprac, content()));
    panel->addWidget(Txtcprac);
    panel->addWidget(caption(QStringLiteral("Příjmení a jméno"), Txtjmeno, content()));
    // Stretch 1 gives the name the width left over, while the number box stays at 80 pixels or
    // less.
    panel->addWidget(Txtjmeno, 1);
    layout->addLayout(panel);

    Grd1 = new libs::grd(content());
    Grd1->setObjectName(QStringLiteral("Grd1"));
    Grd1->set_cursor(rows, columns);
    Grd1->setMinimumHeight(min_height);
    layout->addWidget(Grd1, 1);
    return layout;
}

QGridLayout* EmployeeRowsForm::new_panel()
{
    Cnt1 = new libs::cnt(content());
    Cnt1->setObjectName(QStringLiteral("Cnt1"));
    return new QGridLayout(Cnt1);
}

void EmployeeRowsForm::create_record_buttons()
{
    Cmdnew1 = new libs::cmdnew(this);
    Cmdedit1 = new libs::cmdedit(this);
    Cmdsave1 = new libs::cmdsave(this);
    Cmdstorno1 = new libs::cmdstorno(this);
    Cmddelete1 = new libs::cmddelete(this);
    Cmdfind1 = new libs::cmdfind(this);
    Cmdtop1 = new libs::cmdtop(this);
    Cmdskipminus1 = new libs::cmdskipminus(this);
    Cmdskipplus1 = new libs::cmdskipplus(this);
    Cmdbottom1 = new libs::cmdbottom(this);
}

void EmployeeRowsForm::place_record_buttons(QWidget* after_find, const char* after_find_name)
{
    QList<std::pair<QWidget*, const char*>> buttons {
        { Cmdnew1, "Cmdnew1" },
        { Cmdedit1, "Cmdedit1" },
        { Cmdsave1, "Cmdsave1" },
        { Cmdstorno1, "Cmdstorno1" },
        { Cmddelete1, "Cmddelete1" },
        { Cmdfind1, "Cmdfind1" },
    };
    if (after_find)
        buttons.append({ after_find, after_find_name });
    // The moves come after the optional button: without it `Cmdtop1` gets index 6, with it the
    // extra button takes 6 and `Cmdtop1` becomes 7.
    buttons.append({
        { Cmdtop1, "Cmdtop1" },
        { Cmdskipminus1, "Cmdskipminus1" },
        { Cmdskipplus1, "Cmdskipplus1" },
        { Cmdbottom1, "Cmdbottom1" },
    });
    for (int i = 0; i < buttons.size(); ++i) {
        buttons[i].first->setObjectName(QString::fromLatin1(buttons[i].second));
        // Inserting at `i` counts from the left end, so buttons already in the row are pushed
        // behind these.
        button_row()->insertWidget(i, buttons[i].first);
    }
    // The actions are virtual, so a click runs the derived form's version.
    Cmdnew1->set_click([this] { Cmdnew1_Click(); });
    Cmdedit1->set_click([this] { Cmdedit1_Click(); });
    Cmdsave1->set_click([this] { Cmdsave1_Click(); });
    Cmdstorno1->set_click([this] { Cmdstorno1_Click(); });
    Cmddelete1->set_click([this] { Cmddelete1_Click(); });
    Cmdfind1->set_click([this] { Cmdfind1_Click(); });
    for (libs::PictureButton* b : navigation())
        b->set_click([this, b] { navigate(b); });
}

QList<libs::PictureButton*> EmployeeRowsForm::navigation() const
{
    return { Cmdtop1, Cmdskipminus1, Cmdskipplus1, Cmdbottom1 };
}

void EmployeeRowsForm::show_employee(int cprac, const QString& prijmeni, const QString& jmeno)
{
    Txtcprac->setText(cprac == 0 ? QString() : QString::number(cprac));
    Txtjmeno->setText(employee_name(prijmeni, jmeno));
}

QString employee_name(const QString& prijmeni, const QString& jmeno)
{
    // The outer trim drops the joining space when one part is empty: "Abc " and "" give "Abc", and
    // two empty names give an empty text.
    return (prijmeni.trimmed() + u' ' + jmeno.trimmed()).trimmed();
}

} // namespace kiv::inputs::forms
