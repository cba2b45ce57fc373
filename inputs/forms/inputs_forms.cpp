/*
 * Gives the registry one opener per form name, so a form is built only when its opener is called.
 */
#include "inputs/forms/inputs_forms.h"

#include "inputs/forms/mzudaje.h"
#include "inputs/forms/podilhv.h"
#include "inputs/forms/trv_srazky.h"
#include "inputs/forms/zalohy.h"
#include "inputs/forms/zdrpoj.h"
#include "libs/work_area.h"
#include "menu/form_registry.h"

namespace kiv::inputs::forms {

void register_inputs_forms(menu::FormRegistry& registry, common::AppContext& context)
{
    // `context` is captured by reference here and in the next opener, so it must live as long as
    // the registry can call them.
    registry.set_opener(
        QStringLiteral("zalohy"), [&context](const QVariant&) { open_zalohy(context); });
    registry.set_opener(
        QStringLiteral("trv_srazky"), [&context](const QVariant&) { open_trv_srazky(context); });
    // This form and the two after it need no context; each call creates a new form and hands it to
    // `open_work_form`.
    registry.set_opener(
        QStringLiteral("mzudaje"), [](const QVariant&) { libs::open_work_form(new mzudaje); });
    registry.set_opener(
        QStringLiteral("zdrpoj"), [](const QVariant&) { libs::open_work_form(new zdrpoj); });
    registry.set_opener(
        QStringLiteral("podilhv"), [](const QVariant&) { libs::open_work_form(new podilhv); });
}

} // namespace kiv::inputs::forms
