// The list "Cesta k datům" of the data sets: read-only, the first row current at the start;
// the row current when the user closes the window is taken. There is no cancel.
#pragma once

#include <QDialog>
#include <QStringList>

class QTableWidget;

namespace kiv::prog {

class DataSetWindow : public QDialog
{
    Q_OBJECT
public:
    explicit DataSetWindow(const QStringList& descriptions, QWidget* parent = nullptr);
    // The current row (0 when none).
    int current() const;
    QTableWidget* list() const { return list_; }

    // Shows the window and gives the row current when it was closed.
    static int choose(const QStringList& descriptions, QWidget* parent = nullptr);

private:
    QTableWidget* list_;
};

} // namespace kiv::prog
