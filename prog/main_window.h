// The main window: caption with the version and the program folder, the main menu, and a grey
// work area in which the launcher and the work forms open; maximised. Closing it is refused
// while the refusal is in force.
#pragma once

#include <QMainWindow>
#include <QMdiArea>
#include <QPointer>
#include <functional>

namespace kiv::prog {

class MainWindow : public QMainWindow
{
    Q_OBJECT
public:
    explicit MainWindow(QWidget* parent = nullptr);

    // Called instead of closing while set; cleared, the window closes normally.
    void set_close_refusal(std::function<void()> refuse) { refuse_ = std::move(refuse); }
    // Brings the window to the front, maximised (a second copy asked for it).
    void bring_to_front();
    // Where the launcher and the work forms open.
    QMdiArea* work_area() const { return work_area_; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    std::function<void()> refuse_;
    QPointer<QMdiArea> work_area_;
};

} // namespace kiv::prog
