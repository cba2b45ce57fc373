/*
 * Gives the forms' Qt widgets a common life: bound to a ControlSource, they show its value on
 * Refresh() and store the user's change through store_value(). init_controls() and
 * refresh_controls() walk the widgets below a form, skipping nested windows and the inner parts of
 * compound widgets. Init() reaches a container after its contents, Refresh() before them. Writes
 * hang on signals of the user's action, so that showing a value does not store it again. A source
 * has to be bound before Init(), which may take a text's length limit from it.
 */
#include "libs/controls.h"

#include "common/app_context.h"
#include "common/message_port.h"
#include "libs/form_context.h"
#include "platform/db/error.h"
#include "platform/decimal/decimal.h"

#include <QAbstractItemView>
#include <QButtonGroup>
#include <QContextMenuEvent>
#include <QDialog>
#include <QDialogButtonBox>
#include <QKeyEvent>
#include <QMetaProperty>
#include <QMouseEvent>
#include <QPixmap>
#include <QPointer>
#include <QScrollArea>
#include <QStackedWidget>
#include <QStyleOptionFrame>
#include <QTabBar>
#include <QVBoxLayout>

namespace kiv::libs {

using db::FieldType;
using db::Value;
using decimal::Decimal;

namespace {

// QLineEdit's own "no limit".
constexpr int line_edit_unlimited = 32767;

// A widget whose children are its own parts, not controls placed inside it.
bool is_compound(QWidget* w)
{
    // A QScrollArea is also a QAbstractScrollArea, so it must be let through before the test
    // below; otherwise the controls placed in it would be passed over.
    if (qobject_cast<QScrollArea*>(w))
        return false;
    return qobject_cast<QAbstractSpinBox*>(w) || qobject_cast<QComboBox*>(w)
        || qobject_cast<QAbstractScrollArea*>(w) || qobject_cast<QLineEdit*>(w)
        || qobject_cast<QAbstractButton*>(w) || qobject_cast<QTabBar*>(w);
}

// Lists a container before its contents. A compound widget is listed itself, but its parts, such
// as the line edit inside a spin box, are not.
void collect(QWidget* root, QList<QWidget*>& out)
{
    for (QObject* child : root->children()) {
        auto* w = qobject_cast<QWidget*>(child);
        if (!w || w->isWindow())
            continue;
        out.append(w);
        if (!is_compound(w))
            collect(w, out);
    }
}

void init_below(QWidget* root)
{
    for (QObject* child : root->children()) {
        auto* w = qobject_cast<QWidget*>(child);
        if (!w || w->isWindow())
            continue;
        // Contents first, so that a container's Init() finds the controls in it already
        // initialised. The root itself gets no Init() from here.
        if (!is_compound(w))
            init_below(w);
        if (auto* house = dynamic_cast<HouseControl*>(w))
            house->Init();
    }
}

void refresh_below(QWidget* root)
{
    if (auto* frame = qobject_cast<QTabWidget*>(root)) {
        // Only the page in front; the others refresh when brought to the front.
        if (QWidget* front = frame->currentWidget()) {
            // The front page refreshes itself before its contents. The tab widget is handled at
            // the top of the function because it may be the root of the call or be met on the way
            // down.
            if (auto* house = dynamic_cast<HouseControl*>(front))
                house->Refresh();
            refresh_below(front);
        }
        return;
    }
    for (QObject* child : root->children()) {
        auto* w = qobject_cast<QWidget*>(child);
        if (!w || w->isWindow())
            continue;
        if (auto* house = dynamic_cast<HouseControl*>(w))
            house->Refresh();
        if (!is_compound(w))
            refresh_below(w);
    }
}

// Tells whether a read-only control should drop the key. Tab, Backtab, Escape, Return and Enter
// pass, so the focus can still move on and the dialog still gets its keys.
bool read_only_blocks(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Escape:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return false;
    default:
        return true;
    }
}

} // namespace

void init_controls(QWidget* root)
{
    init_below(root);
}

void refresh_controls(QWidget* root)
{
    refresh_below(root);
}

QList<QWidget*> controls_inside(QWidget* root)
{
    QList<QWidget*> out;
    collect(root, out);
    return out;
}

void report_input_error(const QString& text)
{
    // Without an application context there is nobody to show the message, and the text is dropped.
    if (app_context())
        messages().message(text, QStringLiteral("Hlášení"), common::MessageIcon::information);
}

namespace {
// Set while keep_focus_in() moves the focus. One flag serves the whole program: it stops the
// function from starting again from the focus events it causes, and focus_returning() lets
// handlers elsewhere recognise them.
bool returning = false;
} // namespace

bool focus_returning()
{
    return returning;
}

void keep_focus_in(QWidget* box)
{
    QPointer<QWidget> guard(box);
    auto back = [guard] {
        if (!guard || returning)
            return;
        returning = true;
        // A box on a page behind: that page comes to the front first.
        for (QWidget* w = guard; w && !w->isWindow(); w = w->parentWidget()) {
            // Inside a QTabWidget a page's parent is a QStackedWidget whose parent is the tab
            // widget. The climb goes on up to the window, so with frames inside frames the outer
            // pages are turned as well.
            auto* stack = qobject_cast<QStackedWidget*>(w->parentWidget());
            if (!stack)
                continue;
            if (auto* frame = qobject_cast<QTabWidget*>(stack->parentWidget()))
                frame->setCurrentWidget(w);
        }
        guard->setFocus(Qt::OtherFocusReason);
        if (auto* line = qobject_cast<QLineEdit*>(guard.data()))
            line->selectAll();
        returning = false;
    };
    back();
    // The second run comes once the pending events are done: a focus change still under way when
    // the first one ran would otherwise take the focus away again. Qt drops the timer if the box
    // is deleted before that.
    QTimer::singleShot(0, box, back);
}

void refuse_input(QLineEdit* box, const QString& why)
{
    // Kept before the message opens, because events handled while it is up may show another text
    // in the box. The user gets the typed text back to correct, not the old value.
    const QString typed = box->text();
    report_input_error(why);
    box->setText(typed);
    keep_focus_in(box);
}

// --- BoundControl ---------------------------------------------------------------------------

void BoundControl::bind(ControlSource source)
{
    source_ = std::move(source);
}

void BoundControl::Refresh()
{
    if (source_.is_set())
        show_value(source_.read());
}

bool BoundControl::store_value(const Value& value)
{
    // A control without a source has nothing to store, and that counts as success.
    if (!source_.is_set())
        return true;
    try {
        source_.write(value);
        return true;
    } catch (const db::DbError& e) {
        report_input_error(e.message());
    }
    // After a refused write the control returns to what the source holds, so the screen never
    // keeps a value the store did not take. Only DbError is handled here; other exceptions go on
    // to the caller.
    show_value(source_.read());
    return false;
}

// --- simple kinds ---------------------------------------------------------------------------

cmd::cmd(QWidget* parent)
    : QPushButton(parent)
{
    // Push buttons in a QDialog are auto-default unless told otherwise, and Enter in a text box
    // could then press one of them.
    setAutoDefault(false);
}

cmd::cmd(const QString& caption, QWidget* parent)
    : QPushButton(caption, parent)
{
    setAutoDefault(false);
}

img::img(QWidget* parent)
    : QLabel(parent)
{
    setScaledContents(true);
}

void img::set_picture(const QString& file)
{
    setPixmap(QPixmap(file));
}

lin::lin(QWidget* parent)
    : QFrame(parent)
{
    setFrameShape(QFrame::HLine);
    setFrameShadow(QFrame::Sunken);
}

shp::shp(QWidget* parent)
    : QFrame(parent)
{
    setFrameShape(QFrame::Box);
}

lbl::lbl(QWidget* parent)
    : QLabel(parent)
{
}

lbl::lbl(const QString& caption, QWidget* parent)
    : QLabel(caption, parent)
{
}

hpl::hpl(QWidget* parent)
    : QLabel(parent)
{
    setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
}

sep::sep(QWidget* parent)
    : QFrame(parent)
{
    setFrameShape(QFrame::VLine);
    setFrameShadow(QFrame::Sunken);
}

cmd* cmg::add_button(const QString& caption)
{
    auto* button = new cmd(caption, this);
    // The layout is made with the first button; later ones go below it.
    if (!layout())
        new QVBoxLayout(this);
    layout()->addWidget(button);
    return button;
}

lst::lst(QWidget* parent)
    : QListWidget(parent)
{
    // The view then measures one row for the whole list, so the items have to be of equal height.
    setUniformItemSizes(true);
}

// --- chk ------------------------------------------------------------------------------------

chk::chk(QWidget* parent)
    : QCheckBox(parent)
{
    setChecked(false);
    // clicked and not toggled: setChecked() in show_value() also emits toggled, and each refresh
    // would write the value back.
    connect(this, &QCheckBox::clicked, this, [this](bool on) { store_value(Value(on)); });
}

chk::chk(const QString& caption, QWidget* parent)
    : chk(parent)
{
    setText(caption);
}

void chk::show_value(const Value& value)
{
    setChecked(value.logical());
}

void chk::mousePressEvent(QMouseEvent* event)
{
    // A read-only box stays enabled, so it can take the focus and looks normal; the ignored event
    // goes on to the parent widget.
    if (read_only_)
        return event->ignore();
    QCheckBox::mousePressEvent(event);
}

void chk::mouseReleaseEvent(QMouseEvent* event)
{
    if (read_only_)
        return event->ignore();
    QCheckBox::mouseReleaseEvent(event);
}

void chk::keyPressEvent(QKeyEvent* event)
{
    if (read_only_ && read_only_blocks(event))
        return event->ignore();
    QCheckBox::keyPressEvent(event);
}

// --- cnt ------------------------------------------------------------------------------------

cnt::cnt(QWidget* parent)
    : QFrame(parent)
{
}

void cnt::Refresh()
{
    const QList<QWidget*> inside = controls_inside(this);
    // A container that is not read-only enables its contents at each refresh. A control that
    // should stay disabled has to be disabled after that, by its own Refresh() or by the form.
    if (!readonly_) {
        for (QWidget* w : inside)
            w->setEnabled(true);
    }
    for (QWidget* w : inside) {
        const QMetaObject* meta = w->metaObject();
        // Found by name through the meta object, so the container needs no list of kinds: Qt's
        // line edit and the controls here that declare the property are set alike, while labels
        // and others without it are left as they are.
        const int index = meta->indexOfProperty("readOnly");
        if (index >= 0 && meta->property(index).isWritable())
            w->setProperty("readOnly", readonly_);
    }
}

// --- opt, opg -------------------------------------------------------------------------------

opt::opt(const QString& caption, QWidget* parent)
    : QRadioButton(caption, parent)
{
}

void opt::mousePressEvent(QMouseEvent* event)
{
    if (read_only_)
        return event->ignore();
    QRadioButton::mousePressEvent(event);
}

void opt::mouseReleaseEvent(QMouseEvent* event)
{
    if (read_only_)
        return event->ignore();
    QRadioButton::mouseReleaseEvent(event);
}

void opt::keyPressEvent(QKeyEvent* event)
{
    if (read_only_ && read_only_blocks(event))
        return event->ignore();
    QRadioButton::keyPressEvent(event);
}

opg::opg(QWidget* parent)
    : QGroupBox(parent)
    , group_(new QButtonGroup(this))
{
    new QVBoxLayout(this);
    // idClicked comes from the user's click only; set_value() checks a button without it, so
    // nothing is stored and valueChanged is not emitted.
    connect(group_, &QButtonGroup::idClicked, this, [this](int id) {
        store_value(Value(id));
        emit valueChanged(id);
    });
}

opt* opg::add_button(const QString& caption)
{
    auto* button = new opt(caption, this);
    buttons_.append(button);
    // Numbers start at 1, as the button is already in the list when it is counted: the third one
    // gets 3. This leaves 0 free for "none chosen" in value().
    group_->addButton(button, int(buttons_.size()));
    layout()->addWidget(button);
    return button;
}

int opg::value() const
{
    const int id = group_->checkedId();
    // QButtonGroup reports -1 when no button is checked.
    return id < 0 ? 0 : id;
}

void opg::set_value(int number)
{
    if (QAbstractButton* b = group_->button(number)) {
        b->setChecked(true);
        return;
    }
    // No button of that number: none chosen.
    group_->setExclusive(false);
    // An exclusive group does not let its checked button be unchecked, hence the switch off before
    // this loop and back on after it.
    for (opt* b : buttons_)
        b->setChecked(false);
    group_->setExclusive(true);
}

void opg::show_value(const Value& value)
{
    set_value(int(value.integer()));
}

// --- pag, pgf -------------------------------------------------------------------------------

pag::pag(QWidget* parent)
    : QWidget(parent)
{
}

void pag::Activate()
{
    Refresh();
    refresh_controls(this);
}

pgf::pgf(QWidget* parent)
    : QTabWidget(parent)
{
    tabBar()->setExpanding(false);
    // This completes refresh_controls(), which leaves the pages behind alone: a page gets fresh
    // values when it comes to the front. With no page left the index is -1, page() gives null and
    // nothing happens.
    connect(this, &QTabWidget::currentChanged, this, [this](int index) {
        if (pag* p = page(index))
            p->Activate();
    });
}

pag* pgf::add_page(const QString& caption)
{
    auto* p = new pag(this);
    addTab(p, caption);
    return p;
}

pag* pgf::page(int index) const
{
    return qobject_cast<pag*>(widget(index));
}

// --- cbo ------------------------------------------------------------------------------------

cbo::cbo(QWidget* parent)
    : QComboBox(parent)
{
    setEditable(false);
    // activated follows the user's choice only, so setCurrentIndex() in show_value() neither
    // stores anything nor emits Valid.
    connect(this, &QComboBox::activated, this, &cbo::chosen);
}

void cbo::chosen(int index)
{
    if (source_.is_set() && index >= 0) {
        const QVariant data = itemData(index);
        // An entry's data goes before its caption: a caption with data 2 stores 2 in a
        // whole-number source. Without data the caption itself is the value.
        const QString text = data.isValid() ? data.toString() : itemText(index);
        std::optional<Value> v = text_to_value(source_.type(), text);
        if (v)
            store_value(*v);
    }
    // Valid follows every choice, also when there is no source, the entry could not be converted
    // or the store refused it. A handler can't take it as proof of a stored value.
    emit Valid();
}

void cbo::show_value(const Value& value)
{
    const QString wanted = value_to_text(source_.type(), value, -1);
    for (int i = 0; i < count(); ++i) {
        const QVariant data = itemData(i);
        const QString entry = data.isValid() ? data.toString() : itemText(i);
        // Compared as trimmed texts, so padding in a code does not matter; the first match wins.
        // With no match the box shows no entry, not a wrong one.
        if (entry.trimmed() == wanted.trimmed()) {
            setCurrentIndex(i);
            return;
        }
    }
    setCurrentIndex(-1);
}

void cbo::showPopup()
{
    if (!read_only_)
        QComboBox::showPopup();
}

void cbo::keyPressEvent(QKeyEvent* event)
{
    if (read_only_ && read_only_blocks(event))
        return event->ignore();
    QComboBox::keyPressEvent(event);
}

void cbo::wheelEvent(QWheelEvent* event)
{
    // The wheel changes the choice of a closed combo box too, so blocking the popup and the keys
    // is not enough.
    if (read_only_)
        return;
    QComboBox::wheelEvent(event);
}

// --- spn ------------------------------------------------------------------------------------

spn::spn(QWidget* parent)
    : QSpinBox(parent)
{
    // QSpinBox on its own allows 0 to 99 only and would cut larger or negative values.
    setRange(-999999999, 999999999);
    connect(this, &QSpinBox::editingFinished, this, [this] {
        // editingFinished also comes when the focus just passes through. Comparing with the source
        // keeps an unchanged value from being written, and showing_ keeps out a signal raised
        // while show_value() is setting the box.
        if (!showing_ && source_.is_set() && source_.read().integer() != value())
            store_value(Value(value()));
    });
}

void spn::show_value(const Value& v)
{
    showing_ = true;
    setValue(int(v.integer()));
    showing_ = false;
}

void spn::focusInEvent(QFocusEvent* event)
{
    QSpinBox::focusInEvent(event);
    // After the click that gave the focus has placed the cursor.
    QTimer::singleShot(0, this, [this] { selectAll(); });
}

void spn::contextMenuEvent(QContextMenuEvent* event)
{
    if (!open_edit_menu(this))
        QSpinBox::contextMenuEvent(event);
}

// --- txt ------------------------------------------------------------------------------------

txt::txt(QWidget* parent)
    : QLineEdit(parent)
{
    connect(this, &QLineEdit::editingFinished, this, &txt::take_edit);
}

int txt::max_length() const
{
    // The form's side uses 0 for "no limit", Qt's side 32767; set_max_length() turns it the other
    // way.
    return maxLength() == line_edit_unlimited ? 0 : maxLength();
}

void txt::set_max_length(int length)
{
    setMaxLength(length <= 0 ? line_edit_unlimited : length);
}

void txt::Init()
{
    // A limit already set by the form stays. A source that gives 0 leaves the box unlimited.
    if (lautomaxlength && max_length() == 0 && source_.is_set())
        set_max_length(source_.automatic_max_length());
}

void txt::show_value(const Value& value)
{
    // Remembered as the text just shown, so take_edit() can tell typing from formatting. A value
    // with more decimals than the box shows is thus not overwritten by its shortened text when the
    // user only passes through.
    shown_ = value_to_text(source_.type(), value, source_.decimals());
    show_text(shown_);
}

void txt::show_text(const QString& text)
{
    setText(text);
    // A text longer than the box then shows its beginning, not its end.
    setCursorPosition(0);
}

void txt::set_number_room(int places, int decimals)
{
    number_places_ = std::max(0, places);
    number_decimals_ = std::max(0, decimals);
    updateGeometry();
}

void txt::set_number_room_of(const db::Field& field)
{
    // A field's width counts the decimal point and the decimals: width 10 with 2 decimals leaves
    // 10 - 3 = 7 places before the point. Without decimals there is no point to take off.
    set_number_room(field.width - (field.decimals > 0 ? field.decimals + 1 : 0), field.decimals);
}

int txt::number_room_width() const
{
    int places = number_places_;
    int decimals = number_decimals_;
    // Negative means no room was set, as set_number_room() stores 0 or more. The room then comes
    // from a number source: from its field's declaration, or 6 places for a property or function.
    // The source's own decimals go first, with the field's or 2 in their absence.
    if (places < 0) {
        if (!source_.is_set() || source_.type() != FieldType::number)
            return 0;
        decimals = source_.decimals();
        if (const std::optional<db::Field> field = source_.field_declaration()) {
            if (decimals < 0)
                decimals = field->decimals;
            places = field->width - (field->decimals > 0 ? field->decimals + 1 : 0);
        } else {
            if (decimals < 0)
                decimals = 2;
            places = 6;
        }
    }
    if (places <= 0)
        return 0;
    // The widest value of the room, as the box shows it (its thousands apart).
    QString nines(places, u'9');
    // Decimal::parse takes a point here; the decimal comma comes with value_to_text(). For 7
    // places and 2 decimals the text is "9999999.99", and the width measured includes the gaps
    // between thousands.
    if (decimals > 0)
        nines += u'.' + QString(decimals, u'9');
    const std::optional<Decimal> widest = Decimal::parse(nines);
    if (!widest)
        return 0;
    const QString shown = value_to_text(FieldType::number, Value(*widest), decimals);
    // As QLineEdit measures its own hint: the text, its margins and the cursor, in the frame.
    const QMargins margins = textMargins();
    const int inner
        = fontMetrics().horizontalAdvance(shown) + 2 * 2 + margins.left() + margins.right() + 1;
    QStyleOptionFrame option;
    initStyleOption(&option);
    return style()
        ->sizeFromContents(QStyle::CT_LineEdit, &option, QSize(inner, fontMetrics().height()), this)
        .width();
}

QSize txt::minimumSizeHint() const
{
    QSize hint = QLineEdit::minimumSizeHint();
    // The number's room can only widen Qt's own hint, and 0 leaves it as it is.
    hint.setWidth(std::max(hint.width(), number_room_width()));
    return hint;
}

QSize txt::sizeHint() const
{
    QSize hint = QLineEdit::sizeHint();
    hint.setWidth(std::max(hint.width(), number_room_width()));
    return hint;
}

void txt::take_edit()
{
    // Enter and then leaving the box both end an edit; after a successful store shown_ equals the
    // text again, so the second signal stops here.
    if (!source_.is_set() || isReadOnly() || text() == shown_)
        return;
    QString why;
    std::optional<Value> v = text_to_value(source_.type(), text(), &why, source_.decimals());
    if (!v) {
        // shown_ stays as it was, so the refused text still differs from it and is checked again
        // the next time the edit ends.
        refuse_input(this, why);
        return;
    }
    // Read back, because the source may hold something other than the typed text, and a number
    // gets its usual format. After a failed store store_value() has already shown the old value.
    if (store_value(*v))
        show_value(source_.read());
}

void txt::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    // After the click that gave the focus has placed the cursor.
    QTimer::singleShot(0, this, [this] { selectAll(); });
}

void txt::contextMenuEvent(QContextMenuEvent* event)
{
    if (!open_edit_menu(this))
        QLineEdit::contextMenuEvent(event);
}

// --- edt ------------------------------------------------------------------------------------

edt::edt(QWidget* parent)
    : QPlainTextEdit(parent)
{
    // Tab writes a tab character into the text and does not leave the box.
    setTabChangesFocus(false);
    // QPlainTextEdit has no length limit of its own, so the text is cut after each change, typed
    // or pasted.
    connect(this, &QPlainTextEdit::textChanged, this, &edt::keep_to_max_length);
}

void edt::set_max_length(int length)
{
    max_length_ = std::max(0, length);
    keep_to_max_length();
}

void edt::Init()
{
    if (lautomaxlength && max_length_ == 0 && source_.is_set())
        set_max_length(source_.automatic_max_length());
}

void edt::keep_to_max_length()
{
    if (max_length_ <= 0)
        return;
    const QString all = toPlainText();
    if (all.size() <= max_length_)
        return;
    QTextCursor keep = textCursor();
    // setPlainText() sends the cursor to the start, so its place is saved. With a limit of 10, a
    // paste that makes 13 characters and leaves the cursor at 13 is cut to 10 with the cursor at
    // 10. The textChanged raised by the cut ends at the length test above.
    const int position = std::min(keep.position(), max_length_);
    setPlainText(all.left(max_length_));
    keep.setPosition(position);
    setTextCursor(keep);
}

void edt::show_value(const Value& value)
{
    shown_ = value.text();
    setPlainText(shown_);
}

void edt::take_edit()
{
    if (!source_.is_set() || isReadOnly() || toPlainText() == shown_)
        return;
    if (store_value(Value(toPlainText())))
        show_value(source_.read());
}

void edt::focusOutEvent(QFocusEvent* event)
{
    // There is no editingFinished in a QPlainTextEdit, so losing the focus is what ends an edit
    // here.
    take_edit();
    QPlainTextEdit::focusOutEvent(event);
}

void edt::contextMenuEvent(QContextMenuEvent* event)
{
    if (!open_edit_menu(this))
        QPlainTextEdit::contextMenuEvent(event);
}

void edt::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (!ldblclick || !source_.is_set() || source_.type() != FieldType::memo) {
        QPlainTextEdit::mouseDoubleClickEvent(event);
        return;
    }
    // The memo in an editor window of its own; for viewing only when the box is read-only.
    take_edit();
    QDialog editor(window());
    editor.setWindowTitle(
        source_.field_declaration() ? source_.field_declaration()->name : QString());
    auto* layout = new QVBoxLayout(&editor);
    auto* text = new QPlainTextEdit(&editor);
    // Read from the source and not from the box, which is why take_edit() has to store pending
    // typing first.
    text->setPlainText(source_.read().text());
    text->setReadOnly(isReadOnly());
    text->setTabChangesFocus(false);
    layout->addWidget(text);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, &editor);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &editor, &QDialog::accept);
    layout->addWidget(buttons);
    editor.resize(600, 400);
    editor.exec();
    // The result of exec() is not asked: a changed text is stored however the window was closed.
    // An unchanged one is not written.
    if (!isReadOnly() && text->toPlainText() != source_.read().text())
        store_value(Value(text->toPlainText()));
    Refresh();
    // Other controls of the form may show the same memo or depend on it, so they are refreshed
    // too, except those on pages behind.
    if (QWidget* form = window())
        refresh_controls(form);
}

} // namespace kiv::libs
