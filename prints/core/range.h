// The employee range selection of the print forms: the lists its drop-downs offer and the
// checks at the action button, in their order. Every print form of the payroll prints and of
// the payments uses it with the parts it carries.
#pragma once

#include "platform/db/session.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace kiv::prints {

struct RangeChoice
{
    bool has_report_choice = false; // the form chooses one of several prints
    int report = 0; // 0 = none chosen
    bool has_period = false; // the form carries the period part
    QString obdobi; // empty = no period chosen
    int od = 0; // 0 = not chosen
    int po = 0;
    bool has_kind = false; // the form chooses the kind of employment
    int kind = -1; // -1 = none chosen
};

// The first failing check's message (information, "Hlášení"), or nothing when all pass.
std::optional<QString> range_refusal(const RangeChoice& choice);

inline const QString no_report_chosen = QStringLiteral("Není zvolen typ sestavy");
inline const QString no_period_chosen = QStringLiteral("Není vybráno období pro tisk ");
inline const QString no_first_employee = QStringLiteral("Není vybráno od pracovníka ");
inline const QString no_last_employee = QStringLiteral("Není vybráno do pracovníka ");
inline const QString last_below_first = QStringLiteral(" do<od (pracovníka) ");
inline const QString no_kind_chosen = QStringLiteral("Není vybrán typ pracovního poměru ");

// Every employee number of the master, in the staff or removed, ascending.
std::vector<int> employee_numbers(kiv::db::Session& session);
// The closed periods of the year archive, ascending, without surrounding blanks; none while
// the data set has no year archive.
QStringList archived_periods(kiv::db::Session& session);

} // namespace kiv::prints
