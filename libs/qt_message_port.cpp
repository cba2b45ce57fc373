/*
 * Puts the program's messages, wait windows and input boxes on the screen with Qt widgets.
 * message_box and input_box run a modal dialog and translate its end into an answer or a text. The
 * wait window is a single label, made at first use and then reused: show_wait returns at once and
 * leaves it standing until clear_wait, while wait_for_key holds the caller in a local event loop
 * until AnyKey sees a key or click. Dialogs take their parent from dialog_parent.
 */
#include "libs/qt_message_port.h"

#include "libs/work_area.h"

#include <QApplication>
#include <QEvent>
#include <QEventLoop>
#include <QGridLayout>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QSpacerItem>
#include <QTimer>

namespace kiv::libs {

using common::MessageAnswer;
using common::MessageButtons;
using common::MessageIcon;

namespace {

QString caption(MessageAnswer answer)
{
    switch (answer) {
    case MessageAnswer::ok:
        return QStringLiteral("OK");
    case MessageAnswer::cancel:
        return QStringLiteral("Storno");
    case MessageAnswer::abort:
        return QStringLiteral("Přerušit");
    case MessageAnswer::retry:
        return QStringLiteral("Opakovat");
    case MessageAnswer::ignore:
        return QStringLiteral("Ignorovat");
    // Alt+A and Alt+N, and A and N alone, press them.
    case MessageAnswer::yes:
        return QStringLiteral("&Ano");
    case MessageAnswer::no:
        return QStringLiteral("&Ne");
    case MessageAnswer::timed_out:
        break;
    }
    return {};
}

// Qt arranges the buttons of a box by their roles, in the order usual on the platform, so a role
// changed here can move a button.
QMessageBox::ButtonRole role(MessageAnswer answer)
{
    switch (answer) {
    case MessageAnswer::ok:
    case MessageAnswer::yes:
    case MessageAnswer::retry:
        return QMessageBox::AcceptRole;
    case MessageAnswer::no:
        return QMessageBox::NoRole;
    case MessageAnswer::cancel:
    case MessageAnswer::abort:
        return QMessageBox::RejectRole;
    case MessageAnswer::ignore:
    case MessageAnswer::timed_out:
        break;
    }
    return QMessageBox::ActionRole;
}

QMessageBox::Icon qt_icon(MessageIcon icon)
{
    switch (icon) {
    case MessageIcon::stop:
        return QMessageBox::Critical;
    case MessageIcon::question:
        return QMessageBox::Question;
    case MessageIcon::warning:
        return QMessageBox::Warning;
    case MessageIcon::information:
        return QMessageBox::Information;
    case MessageIcon::none:
        break;
    }
    return QMessageBox::NoIcon;
}

// Ends a local loop at the first key press or mouse click anywhere in the program, and keeps
// that key or click from reaching the widgets underneath.
class AnyKey : public QObject
{
public:
    explicit AnyKey(QEventLoop& loop)
        : loop_(loop)
    {
    }

protected:
    // Only a press ends the loop. A release is swallowed without ending it, so letting go of the
    // key that led to the wait does not close the window at once. Other events pass, which keeps
    // painting and timers going during the wait.
    bool eventFilter(QObject*, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::MouseButtonPress:
            loop_.quit();
            return true;
        case QEvent::KeyRelease:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::ShortcutOverride:
            return true;
        default:
            return false;
        }
    }

private:
    QEventLoop& loop_;
};

} // namespace

QWidget* dialog_parent()
{
    // A modal dialog comes first, so that a box raised from within it belongs to it and not to a
    // window it blocks. Null when the program has no active window.
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal;
    return QApplication::activeWindow();
}

QtMessagePort::QtMessagePort() = default;

QtMessagePort::~QtMessagePort()
{
    // The label has no parent that would delete it; before the first wait this deletes null, which
    // does nothing.
    delete wait_window_.data();
}

MessageAnswer QtMessagePort::message_box(const common::MessageRequest& request)
{
    QMessageBox box(
        qt_icon(request.icon), request.title, request.text, QMessageBox::NoButton, dialog_parent());
    const int count = common::button_count(request.buttons);
    const MessageAnswer on_close = common::close_answer(request.buttons);
    std::vector<std::pair<QAbstractButton*, MessageAnswer>> buttons;
    for (int number = 1; number <= count; ++number) {
        const MessageAnswer answer = common::button_answer(request.buttons, number);
        QPushButton* button = box.addButton(caption(answer), role(answer));
        buttons.emplace_back(button, answer);
        if (number == common::shown_default_button(request))
            box.setDefaultButton(button);
        // The button whose answer equals close_answer also serves Escape, so Escape and closing
        // the box give the same result.
        if (answer == on_close)
            box.setEscapeButton(button);
    }
    // The caption whole in the title bar: a box as wide as its caption needs.
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout()))
        grid->addItem(new QSpacerItem(caption_room(request.title, false), 0, QSizePolicy::Minimum,
                          QSizePolicy::Minimum),
            grid->rowCount(), 0, 1, grid->columnCount());
    bool timed_out = false;
    QTimer timer;
    // A timeout of 0 or less means no limit; 5 starts a timer of 5000 ms. The timer fires inside
    // the event loop of exec, and the locals its lambda refers to live until that has returned.
    if (request.timeout_seconds > 0) {
        timer.setSingleShot(true);
        QObject::connect(&timer, &QTimer::timeout, &box, [&] {
            timed_out = true;
            box.done(-1);
        });
        timer.start(request.timeout_seconds * 1000);
    }
    box.exec();
    // Tested before the buttons, because the timer ends the box without any of them having been
    // pressed.
    if (timed_out)
        return MessageAnswer::timed_out;
    // The button is found by its pointer, since the value exec returns for buttons added this way
    // does not name an answer.
    for (const auto& [button, answer] : buttons)
        if (box.clickedButton() == button)
            return answer;
    return on_close;
}

void QtMessagePort::beep()
{
    QApplication::beep();
}

void QtMessagePort::place_wait_window(const QString& text)
{
    if (!wait_window_) {
        wait_window_ = new QLabel;
        wait_window_->setObjectName(QStringLiteral("wait_window"));
        wait_window_->setWindowFlags(
            Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
        wait_window_->setMargin(8);
        wait_window_->setFrameStyle(QFrame::Box | QFrame::Plain);
        wait_window_->setStyleSheet(QStringLiteral("background: #ffffe1; color: black;"));
    }
    wait_window_->setText(text);
    // The size must follow the new text before the move below, which counts the position from the
    // label's width.
    wait_window_->adjustSize();
    // Top right corner of the main window, as a wait window has always stood.
    QRect area;
    if (QWidget* window = QApplication::activeWindow())
        area = window->frameGeometry();
    else if (QScreen* screen = QGuiApplication::primaryScreen())
        area = screen->availableGeometry();
    // Subtracting the negative height moves the label down. With the area's top right corner at
    // (1919, 0) and a label 200 wide it goes to (1703, 32).
    wait_window_->move(area.topRight() - QPoint(wait_window_->width() + 16, -32));
    wait_window_->show();
    wait_window_->raise();
}

void QtMessagePort::show_wait(const QString& text)
{
    place_wait_window(text);
    // Lets the label be painted before the caller goes on with its work. Clicks and keys are held
    // back meanwhile, so they cannot start another action in the middle of it; Qt delivers them
    // later.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void QtMessagePort::clear_wait()
{
    if (wait_window_)
        wait_window_->hide();
}

void QtMessagePort::wait_for_key(const QString& text)
{
    place_wait_window(text);
    QEventLoop loop;
    AnyKey filter(loop);
    // Installed on the application, the filter sees the events of all its widgets. It refers to
    // the local loop, so it has to be removed before this method returns.
    qApp->installEventFilter(&filter);
    loop.exec();
    qApp->removeEventFilter(&filter);
    clear_wait();
}

namespace {

// Nothing to resize: the box keeps the size its layout gives it as it is shown, so a window
// manager draws no resize handle beneath its buttons.
class FixedInputDialog : public QInputDialog
{
public:
    using QInputDialog::QInputDialog;

protected:
    void showEvent(QShowEvent* event) override
    {
        // The base class goes first, so that the size fixed afterwards is the one the dialog is
        // shown with.
        QInputDialog::showEvent(event);
        setFixedSize(size());
    }
};

} // namespace

QString QtMessagePort::input_box(const common::InputRequest& request)
{
    FixedInputDialog dialog(dialog_parent());
    dialog.setInputMode(QInputDialog::TextInput);
    // No close box: the box ends by OK or by Storno (Escape presses Storno).
    dialog.setWindowFlag(Qt::WindowCloseButtonHint, false);
    dialog.setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    dialog.setWindowTitle(request.title);
    dialog.setLabelText(request.prompt);
    dialog.setTextValue(request.default_text);
    dialog.setTextEchoMode(request.masked ? QLineEdit::Password : QLineEdit::Normal);
    // The caption whole in the title bar: the box's layout takes its width from its line.
    if (auto* line = dialog.findChild<QLineEdit*>())
        line->setMinimumWidth(std::max(0, caption_room(request.title, false) - 24));
    dialog.setOkButtonText(QStringLiteral("OK"));
    // RBINPUTBOX passes "Cancel" here; a request without a caption gets the Czech one.
    dialog.setCancelButtonText(
        request.cancel_caption.isEmpty() ? QStringLiteral("Storno") : request.cancel_caption);
    // A cancelled box gives the same empty text as OK on an emptied line, so callers cannot tell
    // them apart.
    if (dialog.exec() != QDialog::Accepted)
        return {};
    return dialog.textValue();
}

} // namespace kiv::libs
