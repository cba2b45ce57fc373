#include "payments/forms/payments_forms.h"

#include "libs/work_area.h"
#include "menu/form_registry.h"
#include "payments/forms/pposta.h"

namespace kiv::payments::forms {

void register_payment_forms(menu::FormRegistry& registry, psporoziro::PrintList print)
{
    registry.set_opener(QStringLiteral("psporoziro"),
        [print](const QVariant&) { libs::open_work_form(new psporoziro(print)); });
    registry.set_opener(
        QStringLiteral("pposta"), [](const QVariant&) { libs::open_work_form(new pposta); });
}

} // namespace kiv::payments::forms
