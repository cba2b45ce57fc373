// The message port shown with Qt widgets: message boxes (closing by themselves after their
// time-out), the beep, wait windows and input boxes. Button captions are Czech.
#pragma once

#include "common/message_port.h"

#include <QPointer>

class QLabel;
class QWidget;

namespace kiv::libs {

class QtMessagePort : public common::MessagePort
{
public:
    QtMessagePort();
    ~QtMessagePort() override;

    common::MessageAnswer message_box(const common::MessageRequest& request) override;
    void beep() override;
    void show_wait(const QString& text) override;
    void clear_wait() override;
    void wait_for_key(const QString& text) override;
    QString input_box(const common::InputRequest& request) override;

private:
    void place_wait_window(const QString& text);

    QPointer<QLabel> wait_window_;
};

// The window dialogs are shown over: the active window, else none.
QWidget* dialog_parent();

} // namespace kiv::libs
