// The month-13 guard: after December is closed the period month is "13" until the year closing
// opens January, and the forms of the open month refuse to open. Every guarded form's opener
// calls month13_guard() once, before the form exists; the text and the decision are here so that
// every subsystem's openers give the same refusal.
#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>
#include <QVariant>
#include <functional>
#include <optional>

namespace kiv::db {
class Session;
}
namespace kiv::common {
class AppContext;
class MessagePort;
} // namespace kiv::common

namespace kiv::inputs {

inline const QString month13_text = QStringLiteral("Nelze nic provádět aktuální měsíc je :");

// The refusal for a stored period text (the `obsah1` of the settings row "VO"): the text above
// followed by the month, when the month (its first two characters) is "13"; nothing otherwise,
// an empty period included.
std::optional<QString> month13_refusal(QStringView vo);
// The same for the period stored in the data set of `session` (the row "VO" found by its key).
std::optional<QString> month13_refusal(kiv::db::Session& session);

// The guard of an opener: in month "13" shows the refusal (stop icon, OK, title "Hlášení") and
// gives false, and the form must not be created; otherwise gives true and shows nothing.
bool month13_guard(kiv::db::Session& session, kiv::common::MessagePort& messages);
// The same over the program's set of open tables and its message port.
bool month13_guard(kiv::common::AppContext& context);

// The forms the guard applies to, by name: those of the open month in every subsystem.
const QStringList& month13_guarded_forms();
bool is_month13_guarded(QStringView form);

// An opener of the menu or the launcher wrapped in the guard: it runs `open` only when the guard
// lets the form open. For the openers that do not call month13_guard() themselves.
using FormOpener = std::function<void(const QVariant& argument)>;
FormOpener with_month13_guard(kiv::common::AppContext& context, FormOpener open);

} // namespace kiv::inputs
