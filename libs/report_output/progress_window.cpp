#include "libs/report_output/progress_window.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

namespace kiv::report_output {
namespace {

// Events are let through at most this often, so a long report is not slowed by it.
constexpr qint64 events_interval_ms = 20;

} // namespace

ProgressWindow::ProgressWindow(QWidget* parent, int show_after_ms)
    : QDialog(parent)
    , label_(new QLabel(caption(), this))
    , bar_(new QProgressBar(this))
    , show_after_ms_(show_after_ms)
{
    setObjectName(QStringLiteral("progress"));
    setWindowTitle(caption());
    // No close box: the work ends the window.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowModality(Qt::ApplicationModal);
    bar_->setRange(0, 100);
    bar_->setValue(0);
    bar_->setMinimumWidth(320);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label_);
    layout->addWidget(bar_);
    // Nothing to resize: no resize handle under the bar.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

QString ProgressWindow::caption()
{
    return QStringLiteral("Prosím čekejte ...");
}

report::Progress ProgressWindow::progress()
{
    report::Progress p;
    p.on_percent = [this](int percent) {
        if (!running())
            begin();
        set_percent(percent);
    };
    p.stop_requested = [this] {
        if (!running())
            begin();
        let_events_through();
        // Stopping is the caller's own flag (the End key); this window never asks for it.
        return false;
    };
    return p;
}

void ProgressWindow::begin()
{
    running_.start();
    since_events_.invalidate();
    bar_->setValue(0);
    if (show_after_ms_ <= 0)
        show();
    let_events_through();
}

void ProgressWindow::end()
{
    running_.invalidate();
    hide();
}

void ProgressWindow::set_percent(int percent)
{
    bar_->setValue(percent < 0 ? 0 : percent > 100 ? 100 : percent);
    if (!isVisible() && running_.isValid() && running_.elapsed() >= show_after_ms_)
        show();
    let_events_through();
}

int ProgressWindow::percent() const
{
    return bar_->value();
}

void ProgressWindow::let_events_through()
{
    // The first call always lets them through, later ones only now and then.
    if (since_events_.isValid() && since_events_.elapsed() < events_interval_ms)
        return;
    since_events_.start();
    // Until the window shows (and blocks the other windows) no click or key may start
    // anything else in the middle of the work.
    QCoreApplication::processEvents(
        isVisible() ? QEventLoop::AllEvents : QEventLoop::ExcludeUserInputEvents);
}

void ProgressWindow::closeEvent(QCloseEvent* event)
{
    // Alt+F4 does not end the work; end() hides the window.
    if (running_.isValid())
        event->ignore();
    else
        QDialog::closeEvent(event);
}

void ProgressWindow::keyPressEvent(QKeyEvent* event)
{
    // Esc would reject the dialog in the middle of the work.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

} // namespace kiv::report_output
