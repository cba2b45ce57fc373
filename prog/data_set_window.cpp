/*
 * A modal one-column list shows the descriptions of the data sets and gives back the number of the
 * chosen row. Rows are added in the order of the descriptions, so the result serves as an index
 * into the list the caller passed.
 */
#include "prog/data_set_window.h"

#include <QHeaderView>
#include <QTableWidget>
#include <QVBoxLayout>

namespace kiv::prog {

DataSetWindow::DataSetWindow(const QStringList& descriptions, QWidget* parent)
    : QDialog(parent)
    , list_(new QTableWidget(int(descriptions.size()), 1, this))
{
    setObjectName(QStringLiteral("path_choice"));
    setWindowTitle(QStringLiteral("Cesta k datům"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    setSizeGripEnabled(true);
    list_->setObjectName(QStringLiteral("path_list"));
    list_->setHorizontalHeaderLabels({ QStringLiteral("Výběr dat:") });
    list_->horizontalHeader()->setStretchLastSection(true);
    list_->verticalHeader()->hide();
    list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list_->setSelectionBehavior(QAbstractItemView::SelectRows);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    for (int row = 0; row < descriptions.size(); ++row) {
        auto* item = new QTableWidgetItem(descriptions.at(row));
        // The flags leave out Qt::ItemIsEditable, so a row can be selected but its text stays
        // fixed.
        item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
        list_->setItem(row, 0, item);
    }
    if (!descriptions.isEmpty())
        list_->setCurrentCell(0, 0);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(list_);
    resize(420, 260);
}

int DataSetWindow::current() const
{
    // Qt gives -1 when no row is current, as with an empty list; that becomes 0, so a caller with
    // no descriptions must not use the result as an index.
    return std::max(0, list_->currentRow());
}

int DataSetWindow::choose(const QStringList& descriptions, QWidget* parent)
{
    DataSetWindow window(descriptions, parent);
    window.exec(); // closed by its close box or Esc, either way the current row is taken
    return window.current();
}

} // namespace kiv::prog
