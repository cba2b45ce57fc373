/*
 * Ties form names to functions that build the form, so that the registry can open each one by its
 * string key. The staff forms are created with a plain new and passed to libs::open_work_form; the
 * settings forms go through open functions that also take the application context. Registration
 * only stores closures: no form is built until its opener is called.
 */
#include "personnel/forms/personnel_forms.h"

#include "libs/form_context.h"
#include "libs/work_area.h"
#include "menu/form_registry.h"
#include "personnel/forms/chpersonal_form.h"
#include "personnel/forms/cost_centres_form.h"
#include "personnel/forms/isp_konfigurace.h"
#include "personnel/forms/konfigurace.h"
#include "personnel/forms/mkalendar.h"
#include "personnel/forms/p_novyrok.h"
#include "personnel/forms/personal_form.h"
#include "personnel/forms/staff_forms.h"

namespace kiv::personnel::forms {

void register_personnel_forms(menu::FormRegistry& registry)
{
    registry.set_opener(QStringLiteral("personal"),
        [](const QVariant&) { libs::open_work_form(new Frm_perso); });
    registry.set_opener(QStringLiteral("personal1"),
        [](const QVariant&) { libs::open_work_form(new personal1); });
    registry.set_opener(QStringLiteral("personal2"),
        [](const QVariant&) { libs::open_work_form(new personal2); });
    registry.set_opener(QStringLiteral("chpersonal"),
        [](const QVariant&) { libs::open_work_form(new chpersonal); });
    registry.set_opener(QStringLiteral("strd"), [](const QVariant&) { libs::open_work_form(new strd); });
    // The settings forms take the run's context for its set of open tables and rights.
    const auto with_context = [](libs::BaseForm* (*open)(common::AppContext&, QWidget*)) {
        // The closure holds just the function pointer, by value, so it stays usable after the
        // registration has returned. The context is looked up at each opening; when there is none,
        // the opener does nothing.
        return [open](const QVariant&) {
            if (common::AppContext* context = libs::app_context())
                open(*context, nullptr);
        };
    };
    registry.set_opener(QStringLiteral("konfigurace"), with_context(&open_konfigurace));
    registry.set_opener(QStringLiteral("mkalendar"), with_context(&open_mkalendar));
    registry.set_opener(QStringLiteral("p_novyrok"), with_context(&open_p_novyrok));
    registry.set_opener(QStringLiteral("isp_konfigurace"), with_context(&open_isp_konfigurace));
}

} // namespace kiv::personnel::forms
