#include "prints/forms/range_boxes.h"

#include "prints/core/range.h"

namespace kiv::prints::forms {

void employee_range_boxes(
    QWidget* parent, kiv::db::Session& s, libs::cbo*& od_box, libs::cbo*& po_box, int& od, int& po)
{
    od_box = new libs::cbo(parent);
    od_box->setObjectName(QStringLiteral("Cbood"));
    po_box = new libs::cbo(parent);
    po_box->setObjectName(QStringLiteral("Cbodo"));
    for (int cprac : employee_numbers(s)) {
        od_box->addItem(QString::number(cprac), cprac);
        po_box->addItem(QString::number(cprac), cprac);
    }
    od_box->setCurrentIndex(-1);
    po_box->setCurrentIndex(-1);
    libs::cbo* from = od_box;
    libs::cbo* to = po_box;
    QObject::connect(
        from, &libs::cbo::Valid, from, [from, &od] { od = from->currentData().toInt(); });
    QObject::connect(to, &libs::cbo::Valid, to, [to, &po] { po = to->currentData().toInt(); });
}

} // namespace kiv::prints::forms
