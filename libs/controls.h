// The house controls every form places instead of the toolkit's own: thin Qt Widgets subclasses
// with the house settings and the few behaviours all forms share. Controls that show a value are
// bound to a ControlSource and show it again on every refresh of their form or page; an edit
// goes back to the source when the control is left (a cursor field's edit stays in the cursor's
// buffer until the form stores it). A container `cnt` switches everything inside it read-only.
#pragma once

#include "libs/control_source.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>

class QButtonGroup;

namespace kiv::libs {

// What every house control does when its form starts and when it refreshes.
class HouseControl
{
public:
    virtual ~HouseControl() = default;
    // Once, when the form starts (after the form placed its controls).
    virtual void Init() { }
    // Shows the current values.
    virtual void Refresh() { }
};

// Init of every house control under `root`, inner ones before the containers holding them.
void init_controls(QWidget* root);
// Refresh of every house control under `root`, at any depth; of a page frame only the page in
// front is refreshed (a page refreshes itself when it is brought to the front).
void refresh_controls(QWidget* root);
// Every control inside `root` at any depth, not looking into the parts of a compound control
// (the field of a spin box, the view of a grid).
QList<QWidget*> controls_inside(QWidget* root);

// A control showing one value of a source.
class BoundControl : public HouseControl
{
public:
    void bind(ControlSource source);
    const ControlSource& source() const { return source_; }
    void Refresh() override;

protected:
    virtual void show_value(const db::Value& value) = 0;
    // Writes an edit back to the source; a value that does not fit is reported and the
    // control shows the source's value again. False when refused.
    bool store_value(const db::Value& value);
    ControlSource source_;
};

// Tells the user about a typed value that cannot be taken (information box, "Hlášení").
void report_input_error(const QString& text);
// Puts the cursor back into `box` (its page brought to the front) at once and again once the
// focus change under way has ended, so that the next typing lands there.
void keep_focus_in(QWidget* box);
// True while keep_focus_in gives the focus back: the boxes it passes through are not being left.
bool focus_returning();
// A typed value refused: the message, then the cursor stays in the box, the refused text in it
// and selected, so the next typing replaces it and never lands in another box.
void refuse_input(QLineEdit* box, const QString& why);

class cmd : public QPushButton
{
    Q_OBJECT
public:
    explicit cmd(QWidget* parent = nullptr);
    explicit cmd(const QString& caption, QWidget* parent = nullptr);
};

// The picture is stretched to fill the control, its proportions not kept.
class img : public QLabel
{
    Q_OBJECT
public:
    explicit img(QWidget* parent = nullptr);
    void set_picture(const QString& file);
};

class lin : public QFrame
{
    Q_OBJECT
public:
    explicit lin(QWidget* parent = nullptr);
};

class shp : public QFrame
{
    Q_OBJECT
public:
    explicit shp(QWidget* parent = nullptr);
};

class lbl : public QLabel
{
    Q_OBJECT
public:
    explicit lbl(QWidget* parent = nullptr);
    explicit lbl(const QString& caption, QWidget* parent = nullptr);
};

// A logical value, false at the start.
class chk : public QCheckBox, public BoundControl
{
    Q_OBJECT
    Q_PROPERTY(bool readOnly READ read_only WRITE set_read_only)
public:
    explicit chk(QWidget* parent = nullptr);
    explicit chk(const QString& caption, QWidget* parent = nullptr);
    bool read_only() const { return read_only_; }
    void set_read_only(bool on) { read_only_ = on; }

protected:
    void show_value(const db::Value& value) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool read_only_ = false;
};

// The read-only switch of everything inside it: see Refresh.
class cnt : public QFrame, public HouseControl
{
    Q_OBJECT
    Q_PROPERTY(bool readonly READ readonly WRITE set_readonly)
public:
    explicit cnt(QWidget* parent = nullptr);
    bool readonly() const { return readonly_; }
    // Takes effect on the next Refresh, as the form switches between browsing and editing.
    void set_readonly(bool on) { readonly_ = on; }

    void Init() override { Refresh(); }
    // When not read-only, every control inside is enabled; then every control inside that has a
    // read-only setting takes the container's. So a read-only container still lets its buttons
    // be pressed, and switched back to editing enables everything inside it. A container inside
    // this one refreshes after it, so its own switch decides for what it holds. A form that must
    // keep some controls disabled while editing overrides this and disables them after.
    void Refresh() override;

private:
    bool readonly_ = false;
};

class opt : public QRadioButton
{
    Q_OBJECT
    Q_PROPERTY(bool readOnly READ read_only WRITE set_read_only)
public:
    explicit opt(const QString& caption, QWidget* parent = nullptr);
    bool read_only() const { return read_only_; }
    void set_read_only(bool on) { read_only_ = on; }

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool read_only_ = false;
};

// An option group: its value is the number of the chosen button, from 1 (0: none).
class opg : public QGroupBox, public BoundControl
{
    Q_OBJECT
public:
    explicit opg(QWidget* parent = nullptr);
    opt* add_button(const QString& caption);
    QList<opt*> buttons() const { return buttons_; }
    int value() const;
    void set_value(int number);

signals:
    void valueChanged(int number);

protected:
    void show_value(const db::Value& value) override;

private:
    QButtonGroup* group_;
    QList<opt*> buttons_;
};

// A page of a page frame: shows current values whenever it is brought to the front.
class pag : public QWidget, public HouseControl
{
    Q_OBJECT
public:
    explicit pag(QWidget* parent = nullptr);
    void Activate();
};

// A page frame of `pag` pages; each tab as wide as its caption.
class pgf : public QTabWidget
{
    Q_OBJECT
public:
    explicit pgf(QWidget* parent = nullptr);
    pag* add_page(const QString& caption);
    pag* page(int index) const;
};

// A drop-down list: the user picks an entry and cannot type one of his own. Bound, its value is
// the entry's data when the entries carry data, else the entry's text.
class cbo : public QComboBox, public BoundControl
{
    Q_OBJECT
    Q_PROPERTY(bool readOnly READ read_only WRITE set_read_only)
public:
    explicit cbo(QWidget* parent = nullptr);
    bool read_only() const { return read_only_; }
    void set_read_only(bool on) { read_only_ = on; }
    void showPopup() override;

signals:
    // The user chose an entry (the toolkit's Valid).
    void Valid();

protected:
    void show_value(const db::Value& value) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void chosen(int index);
    bool read_only_ = false;
};

// Whole numbers; the value is selected on entry; a right click opens the edit menu.
class spn : public QSpinBox, public BoundControl
{
    Q_OBJECT
public:
    explicit spn(QWidget* parent = nullptr);

protected:
    void show_value(const db::Value& value) override;
    void focusInEvent(QFocusEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    bool showing_ = false;
};

// A text box: the whole text is selected whenever it gets the focus, by keyboard or by mouse;
// with `lautomaxlength` it takes its maximum length from the bound text when the form starts;
// a right click opens the edit menu.
class txt : public QLineEdit, public BoundControl
{
    Q_OBJECT
public:
    explicit txt(QWidget* parent = nullptr);

    bool lautomaxlength = true;
    // 0: no limit.
    int max_length() const;
    void set_max_length(int length);

    void Init() override;

    // The widest number the box must show whole: `places` digits before the decimal comma (a
    // sign counted among them) and `decimals` after. Without it a box bound to a number takes
    // the room of its field (its width and decimals), or of a six-figure amount; 0 places: no
    // room kept (not a number).
    void set_number_room(int places, int decimals);
    // The room of a number field: its width less the decimal point and the decimals.
    void set_number_room_of(const db::Field& field);
    // The box is never narrower than its number room, so a number is never shown in part.
    QSize minimumSizeHint() const override;
    QSize sizeHint() const override;

protected:
    void show_value(const db::Value& value) override;
    void focusInEvent(QFocusEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    // Shows the text from its start (QLineEdit shows its end when it does not fit).
    void show_text(const QString& text);

private:
    void take_edit();
    int number_room_width() const;
    QString shown_;
    int number_places_ = -1; // -1: from the bound source
    int number_decimals_ = 0;
};

// An edit box: the Tab key types a tab; with `lautomaxlength` it takes its maximum length as
// `txt` does; `ldblclick` opens the memo in an editor window on a double click.
class edt : public QPlainTextEdit, public BoundControl
{
    Q_OBJECT
public:
    explicit edt(QWidget* parent = nullptr);

    bool lautomaxlength = true;
    bool ldblclick = false;
    int max_length() const { return max_length_; }
    void set_max_length(int length);

    void Init() override;

protected:
    void show_value(const db::Value& value) override;
    void focusOutEvent(QFocusEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void keep_to_max_length();
    void take_edit();
    int max_length_ = 0;
    QString shown_;
};

// Further kinds, without settings or behaviour of their own.
class hpl : public QLabel
{
    Q_OBJECT
public:
    explicit hpl(QWidget* parent = nullptr);
};
class sep : public QFrame
{
    Q_OBJECT
public:
    explicit sep(QWidget* parent = nullptr);
};
class tmr : public QTimer
{
    Q_OBJECT
public:
    explicit tmr(QObject* parent = nullptr)
        : QTimer(parent)
    {
    }
};
class tbr : public QToolBar
{
    Q_OBJECT
public:
    explicit tbr(QWidget* parent = nullptr)
        : QToolBar(parent)
    {
    }
};
// A group whose buttons are `cmd`.
class cmg : public QGroupBox
{
    Q_OBJECT
public:
    explicit cmg(QWidget* parent = nullptr)
        : QGroupBox(parent)
    {
    }
    cmd* add_button(const QString& caption);
};
class lst : public QListWidget
{
    Q_OBJECT
public:
    explicit lst(QWidget* parent = nullptr);
};
class ctl : public QWidget
{
    Q_OBJECT
public:
    explicit ctl(QWidget* parent = nullptr)
        : QWidget(parent)
    {
    }
};
class cst : public QObject
{
    Q_OBJECT
public:
    explicit cst(QObject* parent = nullptr)
        : QObject(parent)
    {
    }
};

} // namespace kiv::libs
