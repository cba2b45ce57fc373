/*
 * Refuses to go on while the stored period reads month 13. The guard for the context passes its
 * session and message port to the guard for a session, which reads the period from the settings on
 * each call and leaves the decision to the text overload. The list of form names is a separate
 * lookup that the guard does not consult.
 */
#include "inputs/core/month13_guard.h"

#include "personnel/core/settings_store.h"
#include "platform/db/session.h"
#include "common/app_context.h"
#include "common/message_port.h"

#include <stdexcept>

namespace kiv::inputs {

std::optional<QString> month13_refusal(QStringView vo)
{
    // A text shorter than two characters is taken whole, so an empty period passes; "132024" gives
    // "13" and is refused.
    const QStringView month = vo.left(2);
    if (month != u"13")
        return std::nullopt;
    return month13_text + month.toString();
}

std::optional<QString> month13_refusal(kiv::db::Session& session)
{
    return month13_refusal(kiv::personnel::read_settings(session).vo);
}

bool month13_guard(kiv::db::Session& session, kiv::common::MessagePort& messages)
{
    const auto refusal = month13_refusal(session);
    if (!refusal)
        return true;
    messages.message(*refusal, QStringLiteral("Hlášení"), kiv::common::MessageIcon::stop);
    return false;
}

bool month13_guard(kiv::common::AppContext& context)
{
    // Without a session the period cannot be read, so the call throws instead of answering either
    // way.
    if (!context.session)
        throw std::logic_error("the month-13 guard needs the data set's set of open tables");
    return month13_guard(*context.session, context.messages);
}

const QStringList& month13_guarded_forms()
{
    static const QStringList forms = {
        QStringLiteral("zalohy"),
        QStringLiteral("trv_srazky"),
        QStringLiteral("pnemoc"),
        QStringLiteral("pvypocet"),
        QStringLiteral("muzaverka"),
        QStringLiteral("t_mzdy"),
        QStringLiteral("potvr_prijem"),
        QStringLiteral("zapoctovy_list"),
        QStringLiteral("mzlist_sumar"),
        QStringLiteral("oldpvypocet"),
        QStringLiteral("rocni_zuctovani"),
        QStringLiteral("pnemocpoj_hlaseni"),
        QStringLiteral("onz"),
    };
    return forms;
}

bool is_month13_guarded(QStringView form)
{
    // The list holds lower-case names and is compared exactly, so " Zalohy " must become "zalohy"
    // to match.
    const QString name = form.trimmed().toString().toLower();
    return month13_guarded_forms().contains(name);
}

FormOpener with_month13_guard(kiv::common::AppContext& context, FormOpener open)
{
    // The context is held by reference and must outlive the opener. The guard runs at each
    // opening, not at wrapping, and before the test for an empty `open`.
    return [&context, open = std::move(open)](const QVariant& argument) {
        if (month13_guard(context) && open)
            open(argument);
    };
}

} // namespace kiv::inputs
