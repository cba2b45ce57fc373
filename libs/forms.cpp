/*
 * Runs the common life of the forms: settings loaded on construction, controls started and filled
 * on the first show, tables closed on destruction. BaseForm holds the selected table, on which
 * saving, change checks and the choice of order act. The classes derived from it add buttons, then
 * navigation, search and editing, then a grid; their handlers pass the work on and afterwards
 * return the focus to the list. A form that belongs to a `frs` hands its release to the set, which
 * closes and deletes its living members together.
 */
#include "libs/forms.h"

#include "common/app_context.h"
#include "common/message_port.h"
#include "libs/form_context.h"
#include "libs/record_find.h"
#include "libs/work_area.h"
#include "platform/db/session.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMdiSubWindow>
#include <QVBoxLayout>

namespace kiv::libs {

using common::MessageAnswer;
using common::MessageButtons;
using common::MessageIcon;

// --- BaseForm -------------------------------------------------------------------------------

BaseForm::BaseForm(QWidget* parent)
    : QDialog(parent)
{
    setAttribute(Qt::WA_AlwaysShowToolTips);
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);
    // During construction this call reaches BaseForm's own Load, not one of a derived class; the
    // settings are therefore ready before a derived constructor body runs.
    Load();
}

BaseForm::~BaseForm()
{
    // The form closes what it opened; unstored edits of its tables are discarded.
    for (db::Cursor& c : opened_)
        c.close();
}

void BaseForm::Load()
{
    common::AppContext* context = app_context();
    settings_ = EnvironmentSettings::load({}, context ? &context->errors : nullptr);
}

// A session given by set_session goes before the one of the application context. The result is
// null when neither exists, so callers test it.
db::Session* BaseForm::session() const
{
    if (session_)
        return session_;
    common::AppContext* context = app_context();
    return context ? context->session.get() : nullptr;
}

void BaseForm::set_session(db::Session* session)
{
    session_ = session;
}

db::Cursor BaseForm::open_table(const QString& table, db::BufferMode mode)
{
    db::Session* s = session();
    if (!s)
        throw std::logic_error("the form has no set of open tables");
    db::Cursor c = s->open(table, mode);
    // Remembered so that the destructor closes it; a cursor opened by other means is not closed
    // there.
    opened_.append(c);
    return c;
}

int BaseForm::ulozit(const std::optional<QString>& table_name, bool no_messages)
{
    // A row just marked deleted still counts as the current row, so its deletion is stored.
    RSET deleted(settings_, setting::deleted, false);
    // `deleted` lives until the return, so the setting is put back after the save, even when the
    // save throws.
    db::Cursor table = selected_;
    return libs::ulozit(table, messages(), table_name, no_messages);
}

bool BaseForm::zmeny() const
{
    return libs::zmeny(selected_);
}

void BaseForm::refreshq()
{
    // Painting is held back while the controls change one by one, so the form is redrawn once at
    // the end.
    setUpdatesEnabled(false);
    Refresh();
    setUpdatesEnabled(true);
}

void BaseForm::Refresh()
{
    refresh_controls(this);
}

void BaseForm::start()
{
    if (started_)
        return;
    // Set before the work, since showEvent calls start on each show and a second call must do
    // nothing. The controls are initialised first, so the form's Init finds them ready, and
    // Refresh comes last to show what both have set up.
    started_ = true;
    init_controls(this);
    Init();
    Refresh();
}

void BaseForm::Init()
{
    // The attribute is set once a form has an icon of its own; such a form keeps it, others take
    // the main window's.
    if (!testAttribute(Qt::WA_SetWindowIcon) && main_window())
        setWindowIcon(main_window()->windowIcon());
}

void BaseForm::showEvent(QShowEvent* event)
{
    start();
    // A form in a window of its own shows its caption whole.
    if (isWindow())
        ready_window(this);
    QDialog::showEvent(event);
}

void BaseForm::keyPressEvent(QKeyEvent* event)
{
    // Esc does not close a form; its own buttons do.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void BaseForm::release()
{
    if (form_set_)
        form_set_->release();
    else
        close_self();
}

void BaseForm::close_self()
{
    // In the work area the form sits inside a sub window, and it is this frame that has to be
    // closed; elsewhere the form closes itself.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
        sub->close();
    else
        close();
}

// Asks first, then marks and saves inside one transaction, and reports the outcome only after that
// transaction has ended. The early exits and the normal end all give the focus back to the list
// control, if the form has one.
DeleteOutcome BaseForm::delete_with_confirmation(db::Cursor table, const QString& name)
{
    auto focus_back = [this] {
        if (QWidget* list = list_control())
            list->setFocus(Qt::OtherFocusReason);
    };
    common::MessagePort& port = messages();
    if (delete_barred()) {
        port.message(QStringLiteral("Provedený záznam nelze mazat"), QStringLiteral("Hlášení"),
            MessageIcon::information);
        focus_back();
        return DeleteOutcome::barred;
    }
    if (!port.confirm_destructive(
            QStringLiteral("Vymazat záznam :") + name.trimmed() + QStringLiteral(" ? "),
            QStringLiteral("Hlášení"), MessageIcon::stop)) {
        focus_back();
        return DeleteOutcome::declined;
    }
    // ulozit() takes no table but saves the selected one, so `table` must be selected before the
    // deletion is marked.
    select(table);
    int result = ulozit_stored;
    QString refusal;
    try {
        // Local to the try block, so it is gone before the catch block or the refusal message
        // runs. Without a session the work is done with no transaction.
        std::optional<db::Transaction> transaction;
        if (db::Session* s = session())
            transaction.emplace(*s);
        // An empty text means the row was marked and may be saved; any other text is the reason
        // for refusing, and then neither the save nor the commit is reached.
        refusal = mark_for_deletion(table);
        if (refusal.isEmpty()) {
            result = ulozit();
            if (transaction)
                transaction->commit();
        }
    } catch (...) {
        // Rolled back; a deletion mark left in the buffer is taken back, so the record stays.
        try {
            // Changed and deleted together mean a mark not yet stored, which is the one to take
            // back. A failure in here is swallowed so that the user still gets the message below.
            if (table.is_open() && table.is_deleted() && table.changed())
                table.recall();
        } catch (...) {
        }
        port.beep();
        port.message(QStringLiteral("Operace se nezdařila, neboť jiný uživatel uzamknul "
                                    "příslušné záznamy!\n\nZkuste, prosím, operaci zopakovat "
                                    "později."),
            QStringLiteral("Hlášení - operace se nezdařila"), MessageIcon::information,
            MessageButtons::ok, 1, 10);
        focus_back();
        return DeleteOutcome::failed;
    }
    if (!refusal.isEmpty()) {
        // Told once the transaction has ended: no message waits while it is held.
        port.message(refusal, QStringLiteral("Hlášení"), MessageIcon::information);
        focus_back();
        return DeleteOutcome::barred;
    }
    focus_back();
    // Reached after a save that was refused as well as after a successful one, so an override must
    // not assume that the row is gone.
    after_delete();
    return result == ulozit_stored ? DeleteOutcome::deleted : DeleteOutcome::refused;
}

// --- frm ------------------------------------------------------------------------------------

frm::frm(QWidget* parent)
    : BaseForm(parent)
{
}

// --- frm9_prazdny ---------------------------------------------------------------------------

frm9_prazdny::frm9_prazdny(QWidget* parent)
    : BaseForm(parent)
{
    setWindowFlag(Qt::WindowMinimizeButtonHint, false);
    auto* layout = new QVBoxLayout(this);
    content_ = new QWidget(this);
    layout->addWidget(content_, 1);
    button_row_ = new QHBoxLayout;
    layout->addLayout(button_row_);
    // Derived forms insert their buttons before this stretch, which keeps Cmdclose1 at the right
    // edge.
    button_row_->addStretch(1);
    Cmdclose1 = new cmdclose(this);
    Cmdclose1->setObjectName(QStringLiteral("Cmdclose1"));
    button_row_->addWidget(Cmdclose1);
}

// --- frm9bez_gridu --------------------------------------------------------------------------

frm9bez_gridu::frm9bez_gridu(QWidget* parent)
    : frm9_prazdny(parent)
{
    auto named = [](QWidget* w, const char* name) {
        w->setObjectName(QString::fromLatin1(name));
        return w;
    };
    Cmdnew1 = new cmdnew(this);
    Cmdedit1 = new cmdedit(this);
    Cmddelete1 = new cmddelete(this);
    Cmdfind1 = new cmdfind(this);
    Cbo1 = new cbo(this);
    Cmdtop1 = new cmdtop(this);
    Cmdskipminus1 = new cmdskipminus(this);
    Cmdskipplus1 = new cmdskipplus(this);
    Cmdbottom1 = new cmdbottom(this);
    const QList<QWidget*> row { named(Cmdnew1, "Cmdnew1"), named(Cmdedit1, "Cmdedit1"),
        named(Cmddelete1, "Cmddelete1"), named(Cmdfind1, "Cmdfind1"), named(Cbo1, "Cbo1"),
        named(Cmdtop1, "Cmdtop1"), named(Cmdskipminus1, "Cmdskipminus1"),
        named(Cmdskipplus1, "Cmdskipplus1"), named(Cmdbottom1, "Cmdbottom1") };
    // The nine controls take positions 0 to 8 and push the stretch to 9 and Cmdclose1 to 10.
    for (int i = 0; i < row.size(); ++i)
        button_row()->insertWidget(i, row[i]);

    // One empty entry, nothing chosen: a find refuses until the form lists its orders.
    Cbo1->addItem(QString());
    Cbo1->setCurrentIndex(-1);
    Cbo1->setMinimumContentsLength(12);

    // The clicks go to methods of the form, which wrap the button's own action with what the form
    // has to do around it.
    Cmdnew1->set_click([this] { Cmdnew1_Click(); });
    Cmdedit1->set_click([this] { Cmdedit1_Click(); });
    Cmddelete1->set_click([this] { Cmddelete1_Click(); });
    Cmdfind1->set_click([this] { Cmdfind1_Click(); });
    Cmdtop1->set_click([this] { Cmdtop1_Click(); });
    Cmdskipplus1->set_click([this] { Cmdskipplus1_Click(); });
    Cmdskipminus1->set_click([this] { Cmdskipminus1_Click(); });
    Cmdbottom1->set_click([this] { Cmdbottom1_Click(); });
    connect(Cbo1, &cbo::Valid, this, [this] { Cbo1_Valid(); });
}

// Replaces the entries, the empty one from the constructor included; the tag becomes the entry's
// data and is later handed to set_order. With choose_first and two orders the index is 0, with an
// empty list it stays -1.
void frm9bez_gridu::set_orders(const QList<std::pair<QString, QString>>& orders, bool choose_first)
{
    Cbo1->clear();
    for (const auto& [caption, tag] : orders)
        Cbo1->addItem(caption, tag);
    Cbo1->setCurrentIndex(choose_first && !orders.isEmpty() ? 0 : -1);
}

bool frm9bez_gridu::order_chosen() const
{
    // Both tests are needed: -1 means nothing is chosen, while the constructor's blank entry has
    // index 0 and still does not count as an order.
    return Cbo1->currentIndex() >= 0 && !Cbo1->currentText().trimmed().isEmpty();
}

// Empty both when no order is chosen and when the chosen entry carries no data; order_chosen()
// tells the two apart.
QString frm9bez_gridu::chosen_tag() const
{
    if (!order_chosen())
        return {};
    const QVariant data = Cbo1->currentData();
    return data.isValid() ? data.toString() : QString();
}

void frm9bez_gridu::apply_chosen_order()
{
    db::Cursor table = selected();
    if (!table.is_open() || !order_chosen())
        return;
    // The order is set before the move, so that first() lands on the first row of the new order;
    // Refresh then shows that row.
    table.set_order(chosen_tag());
    table.first();
    Refresh();
    focus_list();
}

void frm9bez_gridu::focus_list()
{
    // The grid is preferred because it can put the focus on its first column. A form with neither
    // grid nor list control keeps its focus where it is.
    if (grd* grid = list_grid())
        grid->focus_first_column();
    else if (QWidget* list = list_control())
        list->setFocus(Qt::OtherFocusReason);
}

void frm9bez_gridu::Cmddelete1_Click()
{
    delete_with_confirmation(selected(), record_name());
}

void frm9bez_gridu::Cmdfind1_Click()
{
    db::Cursor table = selected();
    // The settings go along because the find switches exact comparison off for a while. The form
    // is refreshed whatever the find returns.
    find_by_expression(table, messages(), settings(), order_chosen());
    Refresh();
    focus_list();
}

void frm9bez_gridu::Cmdtop1_Click()
{
    // The button's own Click does the work and the form only adds the return of the focus; the
    // three handlers below follow the same pattern.
    Cmdtop1->Click();
    focus_list();
}

void frm9bez_gridu::Cmdskipplus1_Click()
{
    Cmdskipplus1->Click();
    focus_list();
}

void frm9bez_gridu::Cmdskipminus1_Click()
{
    Cmdskipminus1->Click();
    focus_list();
}

void frm9bez_gridu::Cmdbottom1_Click()
{
    Cmdbottom1->Click();
    focus_list();
}

// --- frm9 -----------------------------------------------------------------------------------

frm9::frm9(QWidget* parent)
    : frm9bez_gridu(parent)
{
    // The grid fills the content area without margins, above the button row that the base classes
    // have built.
    auto* layout = new QVBoxLayout(content());
    layout->setContentsMargins(0, 0, 0, 0);
    Grd1 = new grd(content());
    Grd1->setObjectName(QStringLiteral("Grd1"));
    layout->addWidget(Grd1);
}

// --- frmgrid --------------------------------------------------------------------------------

frmgrid::frmgrid(QWidget* parent)
    : frm(parent)
{
    setWindowTitle(QStringLiteral("Form with Grid"));
    // This form does not descend from frm9_prazdny, so it builds its own layout and close button.
    // No click handlers are set here: the buttons keep their own behaviour.
    auto* layout = new QVBoxLayout(this);
    Grd1 = new grd(this);
    Grd1->setObjectName(QStringLiteral("Grd1"));
    layout->addWidget(Grd1, 1);
    auto* row = new QHBoxLayout;
    layout->addLayout(row);
    Cmdtop1 = new cmdtop(this);
    Cmdtop1->setObjectName(QStringLiteral("Cmdtop1"));
    Cmdskipminus1 = new cmdskipminus(this);
    Cmdskipminus1->setObjectName(QStringLiteral("Cmdskipminus1"));
    Cmdskipplus1 = new cmdskipplus(this);
    Cmdskipplus1->setObjectName(QStringLiteral("Cmdskipplus1"));
    Cmdbottom1 = new cmdbottom(this);
    Cmdbottom1->setObjectName(QStringLiteral("Cmdbottom1"));
    Cmdfind1 = new cmdfind(this);
    Cmdfind1->setObjectName(QStringLiteral("Cmdfind1"));
    Cmdclose1 = new cmdclose(this);
    Cmdclose1->setObjectName(QStringLiteral("Cmdclose1"));
    for (QWidget* w :
        QList<QWidget*> { Cmdtop1, Cmdskipminus1, Cmdskipplus1, Cmdbottom1, Cmdfind1 })
        row->addWidget(w);
    row->addStretch(1);
    row->addWidget(Cmdclose1);
}

// --- frs ------------------------------------------------------------------------------------

frs::frs(QObject* parent)
    : QObject(parent)
{
}

void frs::add(BaseForm* form)
{
    // The back pointer makes BaseForm::release of this form release the whole set instead of
    // closing one form.
    form->form_set_ = this;
    forms_.append(form);
}

QList<BaseForm*> frs::forms() const
{
    // Forms destroyed in the meantime have become null and are left out. The result is a separate
    // list, so release() can walk it while forms close.
    QList<BaseForm*> out;
    for (const QPointer<BaseForm>& f : forms_)
        if (f)
            out.append(f);
    return out;
}

void frs::release()
{
    // Hidden secondary forms must go too: a form left alive would count as open for the
    // one-form rule for the rest of the run.
    for (BaseForm* form : forms()) {
        form->close_self();
        // Deletion waits for the event loop, because the form whose release() led here may still
        // be running its own code; the set itself goes the same way.
        form->deleteLater();
    }
    deleteLater();
}

// --- ASTOPFORM ------------------------------------------------------------------------------

ASTOPFORM::ASTOPFORM(QWidget* parent)
    : QWidget(parent, Qt::Window)
{
}

} // namespace kiv::libs
