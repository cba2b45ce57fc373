/*
 * Fills two drop-downs with the same employee numbers and writes the number behind each user
 * choice into the caller's variable.
 */
#include "libs/employee_range.h"

namespace kiv::libs {

void employee_range_boxes(
    QWidget* parent, const std::vector<int>& numbers, cbo*& od_box, cbo*& po_box, int& od, int& po)
{
    od_box = new cbo(parent);
    od_box->setObjectName(QStringLiteral("Cbood"));
    po_box = new cbo(parent);
    po_box->setObjectName(QStringLiteral("Cbodo"));
    for (int cprac : numbers) {
        od_box->addItem(QString::number(cprac), cprac);
        po_box->addItem(QString::number(cprac), cprac);
    }
    od_box->setCurrentIndex(-1);
    po_box->setCurrentIndex(-1);
    // The handlers hold copies of the box pointers but references to `od` and `po`, so those two
    // variables must outlive the boxes.
    cbo* from = od_box;
    cbo* to = po_box;
    QObject::connect(from, &cbo::Valid, from, [from, &od] { od = from->currentData().toInt(); });
    QObject::connect(to, &cbo::Valid, to, [to, &po] { po = to->currentData().toInt(); });
}

} // namespace kiv::libs
