// The progress window of long report work, "Prosím čekejte ...": a bar of whole percents that
// lets the program's events through while the work runs, so a key pressed meanwhile (End, which
// stops an export) reaches its handler. It is application-modal while shown, so nothing else
// can be started in the middle of the work, and it cannot be closed by the user.
#pragma once

#include "platform/report/progress.h"

#include <QDialog>
#include <QElapsedTimer>

class QLabel;
class QProgressBar;

namespace kiv::report_output {

class ProgressWindow : public QDialog
{
    Q_OBJECT
public:
    // `show_after_ms`: 0 shows the window when the work starts; more shows it only once the
    // work has lasted that long, so a short print does not flash a window.
    explicit ProgressWindow(QWidget* parent = nullptr, int show_after_ms = 0);

    static QString caption();

    // The callbacks handed to the work: percents move the bar; both let events through. The
    // first of them starts the window, so a question the work asks before it begins (a file
    // to overwrite) is not covered by it.
    report::Progress progress();
    // The work has started (done by the first callback when not called) / ended.
    void begin();
    void end();
    bool running() const { return running_.isValid(); }

    void set_percent(int percent);
    int percent() const;

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void let_events_through();

    QLabel* label_;
    QProgressBar* bar_;
    int show_after_ms_;
    QElapsedTimer running_;
    QElapsedTimer since_events_;
};

} // namespace kiv::report_output
