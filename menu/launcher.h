// The launcher `kivsef`: a small plain window with seven buttons for the most used forms, which
// stays open behind the work forms. Its buttons run their registry entries as the menu items
// do, under the one-form rule. The rule knows it by its form name "SEF_KIV". It has no
// minimise and no maximise button; whenever it becomes active it takes the main window's
// caption. Closed by its close box, nothing opens it again.
#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>

class QMdiArea;
class QMdiSubWindow;
class QPushButton;

namespace kiv::menu {

class FormRegistry;

class kivsef : public QWidget
{
    Q_OBJECT
public:
    // `caption_source` is the window whose caption the launcher takes (the main window).
    kivsef(FormRegistry& registry, QWidget* caption_source, QWidget* parent = nullptr);

    QString form_name() const;
    // The buttons Command1 to Command7, in their order.
    const QList<QPushButton*>& buttons() const { return buttons_; }
    // Takes the caption of the main window.
    void Activate();
    // Widens its sub-window to show the caption whole.
    void fit_caption();

    // Opens the launcher in the work area (a window of its own without one) and gives the
    // window it lives in; it is deleted when closed.
    static QWidget* open(FormRegistry& registry, QWidget* caption_source, QMdiArea* area);

protected:
    bool event(QEvent* event) override;

private:
    FormRegistry& registry_;
    QPointer<QWidget> caption_source_;
    QList<QPushButton*> buttons_;
};

} // namespace kiv::menu
