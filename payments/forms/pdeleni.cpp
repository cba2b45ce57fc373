/*
 * Shows the division rows in an editable grid, passes changes to the core functions and then reads
 * the rows again from the database. The current row lives in three places, the view's current
 * index, the model's row list and the cursor deleni_; the record number links them, and reload()
 * and move() bring them together. A typed value runs from DivisionModel::setData through the
 * change callback to set_division_field, and the stored signal then queues the reload. The voucher
 * window is a child dialog whose two boxes write into mes_ and denik_, which the voucher is built
 * from.
 */
#include "payments/forms/pdeleni.h"

#include "common/app_context.h"
#include "common/message_port.h"
#include "libs/buttons.h"
#include "libs/form_context.h"
#include "payments/core/infokiv.h"
#include "payments/core/posting_document.h"
#include "platform/db/error.h"
#include "platform/db/session.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QVBoxLayout>

namespace kiv::payments::forms {

using common::MessageAnswer;
using common::MessageButtons;
using common::MessageIcon;

namespace {

const QString hlaseni = QStringLiteral("Hlášení");

// What reload() makes current besides a record number.
constexpr std::int64_t keep_current = 0;
// Shares its parameter with record numbers, which therefore must not be negative. It has no branch
// of its own in reload(): row_of(-1) finds nothing, and the fallback then picks row 0.
constexpr std::int64_t first_row = -1;
// Tested by name in reload(): with 5 rows it gives row 4, with none it gives -1 and no row is
// selected.
constexpr std::int64_t last_row = -2;

// The column numbers must follow the order of division_fields() and division_captions(), because
// setData takes the field name from the same index. The text is also what setData compares a typed
// value with, so a new number format here changes which edits count as unchanged.
QString row_value(const DivisionRow& r, int column)
{
    switch (column) {
    case 0:
        return QString::number(r.cprac);
    case 1:
        return r.polozka_d;
    case 2:
        return r.proc.to_text(2);
    case 3:
        return r.kc_d.to_text(2);
    case 4:
        return r.ucetj_d;
    case 5:
        return r.strd_d;
    case 6:
        return r.ucet_d;
    case 7:
        return r.celkem.to_text(2);
    }
    return {};
}

// Columns whose text data() aligns to the right; the numbers must be kept in step with
// row_value().
bool numeric_column(int column)
{
    return column == 0 || column == 2 || column == 3 || column == 7;
}

} // namespace

// --- DivisionModel -----------------------------------------------------------------------------

DivisionModel::DivisionModel(QObject* parent)
    : QAbstractTableModel(parent)
{
}

// The reset makes the view drop its current index, so a caller that wants to keep the row or
// column has to read them first, as reload() does.
void DivisionModel::set_rows(QList<DivisionRow> rows)
{
    beginResetModel();
    rows_ = std::move(rows);
    endResetModel();
}

// Searches from the top, so the cost grows with the number of rows; callers must test for -1
// before using the result as an index.
int DivisionModel::row_of(std::int64_t recno) const
{
    for (int i = 0; i < rows_.size(); ++i)
        if (rows_[i].recno == recno)
            return i;
    return -1;
}

int DivisionModel::rowCount(const QModelIndex& parent) const
{
    // A valid parent means a cell, and cells of a table have no children; the same holds for the
    // columns.
    return parent.isValid() ? 0 : int(rows_.size());
}

int DivisionModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(division_fields().size());
}

QVariant DivisionModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rows_.size())
        return {};
    // Display and edit share one text, so the editor opens with exactly what the cell showed.
    if (role == Qt::DisplayRole || role == Qt::EditRole)
        return row_value(rows_[index.row()], index.column());
    if (role == Qt::TextAlignmentRole && numeric_column(index.column()))
        return QVariant(Qt::AlignRight | Qt::AlignVCenter);
    return {};
}

// Sends one typed value to the change callback. rows_ is not touched here: the cell shows its old
// value until the reload that follows stored() brings the new one from the database.
bool DivisionModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != Qt::EditRole || !editable_ || !index.isValid() || index.row() >= rows_.size()
        || !change_)
        return false;
    const QString typed = value.toString();
    // An editor closed without a change ends here, so nothing is written and no message can
    // appear.
    if (typed == row_value(rows_[index.row()], index.column()))
        return false;
    const std::int64_t recno = rows_[index.row()].recno;
    // A non-empty answer is the reason for a refusal, which the callback has already shown; here
    // it only keeps stored() from being emitted.
    if (!change_(recno, division_fields().at(index.column()), typed).isEmpty())
        return false;
    emit stored(recno);
    return true;
}

Qt::ItemFlags DivisionModel::flags(const QModelIndex& index) const
{
    // Without the editable flag the view opens no editor; setData tests editable_ again for calls
    // that do not come from the view.
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    if (editable_ && index.isValid())
        f |= Qt::ItemIsEditable;
    return f;
}

QVariant DivisionModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Horizontal)
        return division_captions().value(section);
    // Row headers count from 1, so section 0 shows 1.
    return section + 1;
}

// --- "Účtování" --------------------------------------------------------------------------------

DivisionVoucherWindow::DivisionVoucherWindow(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    // The flags given to QDialog leave the title bar without a close button, so Cmdkonec is the
    // visible way out.
    setObjectName(QStringLiteral("Frmuctovani"));
    setWindowTitle(QStringLiteral("Účtování"));
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    top->addWidget(new libs::lbl(QStringLiteral("Měsíc"), this));
    Txtmes = new libs::txt(this);
    Txtmes->setObjectName(QStringLiteral("Txtmes"));
    Txtmes->lautomaxlength = false;
    Txtmes->set_max_length(2);
    Txtmes->setMaximumWidth(40);
    top->addWidget(Txtmes);
    top->addWidget(new libs::lbl(QStringLiteral("Deník"), this));
    Txtdenik = new libs::txt(this);
    Txtdenik->setObjectName(QStringLiteral("Txtdenik"));
    Txtdenik->lautomaxlength = false;
    Txtdenik->set_max_length(1);
    Txtdenik->setMaximumWidth(30);
    top->addWidget(Txtdenik);
    Cmdvytvorit = new libs::cmd(QStringLiteral("Vytvořit doklad"), this);
    Cmdvytvorit->setObjectName(QStringLiteral("Cmdvytvorit"));
    top->addWidget(Cmdvytvorit);
    top->addStretch(1);
    layout->addLayout(top);
    Grdupol = new ListView(this);
    Grdupol->setObjectName(QStringLiteral("Grdupol"));
    layout->addWidget(Grdupol, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch(1);
    Cmdkonec = new libs::cmd(QStringLiteral(" Konec"), this);
    Cmdkonec->setObjectName(QStringLiteral("Cmdkonec"));
    bottom->addWidget(Cmdkonec);
    layout->addLayout(bottom);
    // Hiding keeps the window object, its typed month and journal and its lines for the next
    // opening.
    connect(Cmdkonec, &QPushButton::clicked, this, &QWidget::hide);
    resize(760, 420);
}

void DivisionVoucherWindow::show_lines(db::ResultSet lines)
{
    // The set goes into the member before the grid gets its address; the parameter itself ends
    // with this call.
    lines_ = std::move(lines);
    lines_.first();
    Grdupol->show_set(&lines_,
        { { QStringLiteral("ucetj"), QStringLiteral("Ucetj") },
            { QStringLiteral("kod"), QStringLiteral("Kod") },
            { QStringLiteral("mes"), QStringLiteral("Mes") },
            { QStringLiteral("cdok"), QStringLiteral("Cdok") },
            { QStringLiteral("cpol"), QStringLiteral("Cpol") },
            { QStringLiteral("ucet"), QStringLiteral("Ucet") },
            { QStringLiteral("strd"), QStringLiteral("Strd") },
            { QStringLiteral("md"), QStringLiteral("Md") },
            { QStringLiteral("dl"), QStringLiteral("Dl") },
            { QStringLiteral("text"), QStringLiteral("Text") } });
}

// --- pdeleni -----------------------------------------------------------------------------------

pdeleni::pdeleni(QWidget* parent)
    : frm9_prazdny(parent)
{
    // The constructor only builds and connects widgets. The database is first read in Init(), so
    // nothing here may need a session.
    setObjectName(QStringLiteral("pdeleni"));
    setWindowTitle(QStringLiteral("Rozdělění mzdy pro více subjektů"));
    auto* layout = new QHBoxLayout(content());
    Grd1 = new QTableView(content());
    Grd1->setObjectName(QStringLiteral("Grd1"));
    // The grid is the model's parent and deletes it; model_ is only a plain pointer to it.
    model_ = new DivisionModel(Grd1);
    Grd1->setModel(model_);
    // AnyKeyPressed lets the clerk start typing over a cell without opening the editor first.
    Grd1->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
        | QAbstractItemView::AnyKeyPressed);
    Grd1->verticalHeader()->setDefaultSectionSize(Grd1->fontMetrics().height() + 6);
    Grd1->setMinimumWidth(640);
    layout->addWidget(Grd1, 1);

    auto* legend = new QGroupBox(QStringLiteral("Legenda kódů"), content());
    legend->setObjectName(QStringLiteral("Legenda"));
    auto* legend_layout = new QVBoxLayout(legend);
    // The legend is built from the core's own list of items, so an item added there appears here
    // without a change to the form.
    for (const DivisionItem& item : division_items())
        legend_layout->addWidget(new libs::lbl(item.legend, legend));
    legend_layout->addStretch(1);
    layout->addWidget(legend);

    // Returns the widget it has named, so that naming and listing can happen in the one
    // initializer below.
    auto named = [](QWidget* w, const char* name) {
        w->setObjectName(QString::fromLatin1(name));
        return w;
    };
    Cmdnovy = new libs::cmdnew(this);
    Cmdnovy->setText(QStringLiteral("  &Nový"));
    Cmdvymazat = new libs::cmddelete(this);
    Cmdvymazat->setText(QStringLiteral(" Vymazat"));
    Cmdtop1 = new libs::cmdtop(this);
    Cmdskipminus1 = new libs::cmdskipminus(this);
    Cmdskipplus1 = new libs::cmdskipplus(this);
    Cmdbottom1 = new libs::cmdbottom(this);
    Cmdaktualizace = new libs::cmd(QStringLiteral("Aktualizace"), this);
    Cmdkontrola = new libs::cmd(QStringLiteral("Kotrola  na %"), this);
    Cmdkopie = new libs::cmd(QStringLiteral("KOPIE Č.prac"), this);
    Cmddoklad = new libs::cmd(QStringLiteral("Účet.doklad"), this);
    Cmdclose1->setText(QStringLiteral(" Konec"));
    const QList<QWidget*> row { named(Cmdnovy, "Cmdnovy"), named(Cmdvymazat, "Cmdvymazat"),
        named(Cmdtop1, "Cmdtop1"), named(Cmdskipminus1, "Cmdskipminus1"),
        named(Cmdskipplus1, "Cmdskipplus1"), named(Cmdbottom1, "Cmdbottom1"),
        named(Cmdaktualizace, "Cmdaktualizace"), named(Cmdkontrola, "Cmdkontrola"),
        named(Cmdkopie, "Cmdkopie"), named(Cmddoklad, "Cmddoklad") };
    // Inserting at positions 0 to 9 keeps the order of the list and pushes whatever the base form
    // has already put into the row behind these buttons.
    for (int i = 0; i < row.size(); ++i)
        button_row()->insertWidget(i, row[i]);

    Cmdnovy->set_click([this] { Cmdnovy_Click(); });
    Cmdvymazat->set_click([this] { Cmdvymazat_Click(); });
    // The four navigation buttons differ only in the step they pass; move() lines up the cursor
    // before the step and the grid after it.
    Cmdtop1->set_click([this] { move([](db::Cursor& c) { libs::go_top(c); }); });
    Cmdbottom1->set_click([this] { move([](db::Cursor& c) { libs::go_bottom(c); }); });
    Cmdskipminus1->set_click(
        [this] { move([](db::Cursor& c) { libs::skip_minus(c, libs::messages()); }); });
    Cmdskipplus1->set_click(
        [this] { move([](db::Cursor& c) { libs::skip_plus(c, libs::messages()); }); });
    connect(Cmdaktualizace, &QPushButton::clicked, this, [this] { Cmdaktualizace_Click(); });
    connect(Cmdkontrola, &QPushButton::clicked, this, [this] { Cmdkontrola_Click(); });
    connect(Cmdkopie, &QPushButton::clicked, this, [this] { Cmdkopie_Click(); });
    connect(Cmddoklad, &QPushButton::clicked, this, [this] { Cmddoklad_Click(); });

    Frmuctovani = new DivisionVoucherWindow(this);
    Frmuctovani->hide();
    // textEdited fires for typing only, not for setText(), so Init() has to set mes_ and denik_
    // itself as well as the boxes.
    connect(
        Frmuctovani->Txtmes, &QLineEdit::textEdited, this, [this](const QString& t) { mes_ = t; });
    connect(Frmuctovani->Txtdenik, &QLineEdit::textEdited, this,
        [this](const QString& t) { denik_ = t; });
    connect(Frmuctovani->Cmdvytvorit, &QPushButton::clicked, this, [this] { Cmdvytvorit_Click(); });

    // Runs inside setData. A refusal and a database error end in the same message, and the
    // returned text tells the model that the value was not stored. The session is dereferenced
    // without a test because Refresh() turns editing on only when there is one.
    model_->set_change([this](std::int64_t recno, const QString& field, const QString& typed) {
        QString why;
        try {
            const DivisionChange c = set_division_field(*session(), recno, field, typed, right());
            if (c.ok)
                return QString();
            why = c.message;
        } catch (const db::DbError& e) {
            why = e.message();
        }
        libs::messages().message(why, hlaseni, MessageIcon::stop);
        return why;
    });
    // Read again after the store, once the editor has let go of the cell.
    connect(model_, &DivisionModel::stored, this, [this](std::int64_t recno) {
        // The form is the context object, so a call still waiting in the queue is dropped if the
        // form is destroyed first.
        QMetaObject::invokeMethod(
            this, [this, recno] { reload(recno); }, Qt::QueuedConnection);
    });
}

pdeleni::~pdeleni() = default;

// Gives false when there is no application context. It is read anew at each call, and the result
// also goes to the core functions that change data.
bool pdeleni::right() const
{
    const common::AppContext* context = libs::app_context();
    return context && context->globals.gloprkiv;
}

void pdeleni::Init()
{
    frm9_prazdny::Init();
    if (!session())
        return; // no data set chosen: nothing to show
    try {
        const DivisionOpening opening = open_division(*session());
        mes_ = opening.mes;
        denik_ = opening.denik;
        Frmuctovani->Txtmes->setText(mes_);
        Frmuctovani->Txtdenik->setText(denik_);
        // The cursor has to be open before reload(), which moves it to the current row only when
        // it is open.
        deleni_ = open_table(QStringLiteral("kmen_deleni"));
        select(deleni_);
        deleni_.first();
        // Nothing is current yet, so current_recno() gives 0, no row matches and the first row is
        // chosen.
        reload();
    } catch (const db::DbError& e) {
        libs::messages().message(e.message(), hlaseni, MessageIcon::stop);
    }
    // Stands after the try block so that the buttons and the editable flag are set even when
    // opening the data failed.
    Refresh();
    focus_grid();
}

std::int64_t pdeleni::current_recno() const
{
    const QModelIndex i = Grd1->currentIndex();
    // The index is tested against the row list too, so 0 comes back instead of a read past the
    // end; reload() takes that same 0 as keep_current.
    if (!i.isValid() || i.row() >= model_->rows().size())
        return 0;
    return model_->rows()[i.row()].recno;
}

// Replaces all rows and restores the current one by record number, since row positions can shift
// between two reads. If the record is gone, the first row is taken; if the table is empty, no
// index is set and the cursor stays where it was.
void pdeleni::reload(std::int64_t current)
{
    if (!session())
        return;
    // The column and the current record number are read before set_rows(), whose reset clears the
    // current index. Without a current index column() is -1, which becomes 0.
    const int column = std::max(0, Grd1->currentIndex().column());
    if (current == keep_current)
        current = current_recno();
    model_->set_rows(division_rows(*session()));
    int row = current == last_row ? model_->rowCount() - 1 : model_->row_of(current);
    if (row < 0 && model_->rowCount() > 0)
        row = 0;
    if (row >= 0) {
        Grd1->setCurrentIndex(model_->index(row, column));
        if (deleni_.is_open())
            deleni_.go_to(model_->rows()[row].recno);
    }
    Grd1->resizeColumnsToContents();
}

void pdeleni::Refresh()
{
    frm9_prazdny::Refresh();
    // Editing needs both the right and an open session.
    const bool r = right() && session();
    // Moving, the percentage check and opening the voucher window are left out of the list, so
    // they stay usable without the right. The explicit element type is needed because the buttons
    // have different classes.
    for (QWidget* w : std::initializer_list<QWidget*> {
             Cmdnovy, Cmdvymazat, Cmdaktualizace, Cmdkopie, Frmuctovani->Cmdvytvorit })
        w->setEnabled(r);
    model_->set_editable(r);
}

// Keeps the row and changes only the column; without a current row it just sets the focus.
void pdeleni::focus_grid(int column)
{
    QModelIndex i = Grd1->currentIndex();
    if (i.isValid() && i.column() != column)
        Grd1->setCurrentIndex(model_->index(i.row(), column));
    Grd1->setFocus(Qt::OtherFocusReason);
}

void pdeleni::move(const std::function<void(db::Cursor&)>& step)
{
    if (!deleni_.is_open())
        return;
    // A click in the grid moves the view's index but not the cursor, so the cursor is first
    // brought to the visible row. Without this the step would start from the row of the last
    // reload or move.
    if (const std::int64_t at = current_recno())
        deleni_.go_to(at);
    step(deleni_);
    // A step past either end leaves the grid on the row it had. The same happens when the cursor
    // lands on a record that the model does not hold.
    if (!deleni_.eof() && !deleni_.bof()) {
        const int row = model_->row_of(deleni_.recno());
        if (row >= 0)
            Grd1->setCurrentIndex(model_->index(row, std::max(0, Grd1->currentIndex().column())));
    }
    Grd1->setFocus(Qt::OtherFocusReason);
}

void pdeleni::Cmdnovy_Click()
{
    common::MessagePort& port = libs::messages();
    DivisionChange c;
    try {
        c = add_division_row(*session(), right());
    } catch (const db::DbError& e) {
        // The error text goes into c.message so that the one branch below reports it like a
        // refusal by the core.
        c.message = e.message();
    }
    if (!c.ok) {
        port.message(c.message, hlaseni, MessageIcon::stop);
        return;
    }
    // The new record becomes current, and the focus goes to column 0, the employee number, ready
    // for typing.
    reload(c.recno);
    focus_grid(0);
}

void pdeleni::Cmdvymazat_Click()
{
    common::MessagePort& port = libs::messages();
    const std::int64_t recno = current_recno();
    if (recno == 0)
        return;
    // row_of() cannot give -1 here, because the record number was just taken from the same row
    // list. The copy supplies the employee number for the question.
    const DivisionRow r = model_->rows()[model_->row_of(recno)];
    if (!port.confirm_destructive(
            QStringLiteral("Vymazat záznam :") + QString::number(r.cprac) + QStringLiteral(" ? "),
            hlaseni, MessageIcon::stop)) {
        focus_grid();
        return;
    }
    DivisionChange c;
    try {
        c = delete_division_row(*session(), recno, right());
    } catch (const db::DbError& e) {
        c.message = e.message();
    }
    if (!c.ok)
        port.message(c.message, hlaseni, MessageIcon::stop);
    // The row after the deleted one becomes current, or the last.
    const int at = model_->row_of(recno);
    // The neighbour is looked up in the old rows, which still hold the deleted record until
    // reload(). With records 5, 8 and 9, deleting 8 moves to 9 and deleting 9 moves to 8. Deleting
    // the only record leaves 0, and reload() then finds no row to select.
    std::int64_t next = 0;
    if (at + 1 < model_->rows().size())
        next = model_->rows()[at + 1].recno;
    else if (at > 0)
        next = model_->rows()[at - 1].recno;
    // After a refusal the record still exists, so it stays current.
    reload(c.ok ? next : recno);
    focus_grid();
}

void pdeleni::Cmdaktualizace_Click()
{
    common::MessagePort& port = libs::messages();
    if (port.confirm_destructive(QStringLiteral("Přepsat stávající data novými daty ? "), hlaseni,
            MessageIcon::information)) {
        const common::AppContext* context = libs::app_context();
        // The main folder from the globals goes first and the program folder stands in when that
        // is empty; without a context the core gets an empty path.
        const QString folder = context
            ? (context->globals.gcmaindir.isEmpty() ? context->program_folder
                                                    : context->globals.gcmaindir)
            : QString();
        DivisionUpdateResult r;
        try {
            r = update_division(*session(), folder, right());
        } catch (const db::DbError& e) {
            r.message = e.message();
        }
        if (!r.done) {
            port.message(r.message, hlaseni, MessageIcon::stop);
        } else {
            // Each employee number that was not found gets a message of its own, before the
            // closing message that the update is done.
            for (int cprac : std::as_const(r.not_found))
                port.message(
                    not_found_text(cprac), hlaseni, MessageIcon::none, MessageButtons::ok, 1, 2);
            port.message(
                update_done_text(), hlaseni, MessageIcon::information, MessageButtons::ok, 1, 3);
        }
    }
    // Reached after a declined question and a failed update too, so the grid goes back to its
    // first row in those cases as well.
    reload(first_row);
    focus_grid();
}

void pdeleni::Cmdkontrola_Click()
{
    common::MessagePort& port = libs::messages();
    QString failed;
    try {
        // The check reads the rows afresh from the database instead of using the model's copy. An
        // empty text means that the shares passed; a database error uses the same variable and is
        // shown in the same way.
        failed = check_percentages(division_rows(*session()));
    } catch (const db::DbError& e) {
        failed = e.message();
    }
    if (failed.isEmpty())
        port.show_wait(check_done_text());
    else
        port.message(failed, hlaseni, MessageIcon::information);
}

void pdeleni::Cmdkopie_Click()
{
    common::MessagePort& port = libs::messages();
    // Tested before the three questions, so that a clerk without the right is not asked for input
    // that would then be refused.
    if (!right()) {
        port.message(QString::fromUtf16(no_right_text), hlaseni, MessageIcon::stop);
        return;
    }
    const QString cprac
        = port.input_box({ QStringLiteral("Zadejte číslo zam. pro kopii"), QString(), QString() });
    // A blank answer ends the copy without a message and before anything is written; the next two
    // questions work the same way.
    if (cprac.trimmed().isEmpty())
        return;
    const QString old_code
        = port.input_box({ QStringLiteral("Zadejte starý kód pro výběr"), QString(), QString() });
    if (old_code.trimmed().isEmpty())
        return;
    const QString new_code
        = port.input_box({ QStringLiteral("Zadejte nový kód pro výběr"), QString(), QString() });
    if (new_code.trimmed().isEmpty())
        return;
    DivisionChange c;
    try {
        // Trimming served only the test for blank answers; the core receives the texts as typed.
        c = copy_division(*session(), cprac, old_code, new_code, right());
    } catch (const db::DbError& e) {
        c.message = e.message();
    }
    if (!c.ok) {
        port.message(c.message, hlaseni, MessageIcon::stop);
        return;
    }
    reload(last_row);
    focus_grid();
}

void pdeleni::Cmddoklad_Click()
{
    if (session()) {
        try {
            // The lines are read at each opening. If the read fails, show_lines() is not called
            // and the window opens with the lines it had before.
            Frmuctovani->show_lines(document_print_rows(*session()));
        } catch (const db::DbError& e) {
            libs::messages().message(e.message(), hlaseni, MessageIcon::stop);
        }
    }
    // show() does not block, so the form stays usable beside the window.
    Frmuctovani->show();
    // Centred over the screen's main window.
    const QPoint centre = mapToGlobal(rect().center());
    // Placed after show(), when the window has its real size. With the centre at 800, 500 and a
    // window of 760 by 420 the top left corner goes to 420, 290.
    Frmuctovani->move(centre - QPoint(Frmuctovani->width() / 2, Frmuctovani->height() / 2));
    Frmuctovani->raise();
    Frmuctovani->activateWindow();
}

void pdeleni::Cmdvytvorit_Click()
{
    common::MessagePort& port = libs::messages();
    if (!port.confirm_destructive(QStringLiteral("Vytvořit nový doklad a stávající vymazat ?"),
            hlaseni, MessageIcon::information))
        return;
    VoucherResult r;
    try {
        // The month and journal come from mes_ and denik_, which hold the opening values until the
        // clerk types into the boxes.
        r = build_division_voucher(*session(), mes_, denik_, right());
    } catch (const db::DbError& e) {
        r.message = e.message();
    }
    if (!r.built)
        port.message(r.message, hlaseni, MessageIcon::stop);
    // A separate try block, so the lines are read again even when the build failed and the window
    // shows what the database now holds.
    try {
        Frmuctovani->show_lines(document_print_rows(*session()));
    } catch (const db::DbError& e) {
        port.message(e.message(), hlaseni, MessageIcon::stop);
    }
    Frmuctovani->Grdupol->setFocus(Qt::OtherFocusReason);
}

} // namespace kiv::payments::forms
