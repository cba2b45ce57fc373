// The sickness-insurance notice `nepo` (at most one row per employee, shared by the notice
// screen and the notice of the start of employment), the employer address block of the files
// for the administration, the fill of a notice from the employee master and the print rows.
#pragma once

#include "personnel/core/settings.h"
#include "platform/db/cursor.h"
#include "platform/db/result_set.h"
#include "platform/db/session.h"
#include "platform/db/table.h"

#include <QMap>
#include <QString>
#include <QVariantMap>
#include <functional>
#include <optional>

namespace kiv::social {

kiv::db::TableDecl nepo_table();

// The district number of the notices when the settings name none.
inline constexpr const char16_t* default_district = u"335";

// The employer address block as the notice screens hold it: read from the settings, then a
// local copy that the employer page may correct for one export or print.
struct NoticeEmployer
{
    QString name; // `gloprmajitel`
    QString ic;
    QString dic;
    QString street; // `ulice`
    QString number; // `cpop`
    QString postcode; // `psc`, five digits
    QString town; // `mesto`
    QString vs; // variable symbol at the social-security administration
    QString stat = QStringLiteral("CZ"); // the employer's state
    QString stat1 = QStringLiteral("CZ"); // the state that issued the IČ
    QString okr; // district number
};
// `nastav`: the block from the settings (the district from row "P1", "335" when empty).
NoticeEmployer read_notice_employer(const kiv::personnel::Settings& settings, const QString& name);

// The block as the layouts `tnepo` and `tonz` show it: `gloprmajitel`, `ic`, `dic`, `ulice`,
// `cpop`, `psc`, `mesto`, `vs`, `stat`, `stat1`, `okr`.
QVariantMap notice_print_variables(const NoticeEmployer& employer);

// The marital status code of the notice from `kmen.stav`: 1 "1", 2 "2", 3 "4", 4 "5", 0 "0",
// any other "3".
QString rodst_code(int stav);

// The fill of one employee's notice: creates the row when missing and writes the fields of the
// fill (the start-of-employment fields and `zmr` too when `small_scale` is given, "A" or "N").
// Every other field keeps its value. One transaction; an unknown employee does nothing.
// Needs the right to change payroll data (`gloprkiv`); without it throws DbError.
void fill_notice(kiv::db::Session& session, bool gloprkiv, int cprac,
    const std::optional<QString>& small_scale = std::nullopt);

// The fill of every employee's notice in the stored order of `kmen` (also those who left), in
// one transaction, reporting "hotovo 8,33 %" before each. Gives the number of employees.
using NoticeProgress = std::function<void(const QString& text)>;
int fill_all_notices(kiv::db::Session& session, bool gloprkiv,
    const std::optional<QString>& small_scale = std::nullopt, const NoticeProgress& progress = {});

// The fields the user may type on the notice screens (the selection mark included).
bool notice_field_editable(const QString& field);
// The typed texts of an edit put into the current row of a `nepo` cursor, by the field's kind:
// numbers with a decimal comma or point, dates day first ("dd.MM.yyyy", empty: no date), texts
// as typed. Gives the name of the first field whose text is not a number or a date (nothing is
// put then). Needs `gloprkiv`; without it throws DbError.
std::optional<QString> put_notice_fields(
    kiv::db::Cursor& nepo, bool gloprkiv, const QMap<QString, QString>& typed);
// A field's value as the notice screen shows it (dates day first, numbers with their decimals
// and a decimal comma).
QString notice_field_text(const kiv::db::Cursor& nepo, const QString& field);

// The employees the notice screens walk, in the stored order of `kmen` (also those who left),
// with what the screens show of the master: `cprac`, `r_cislo`, `datnar`, `rjmeno`, `m_nar`,
// `trv_mesto`, `trv_psc`.
kiv::db::ResultSet notice_master_rows(kiv::db::Session& session);

// The result set `C_TISK` of the print `tnepo`: the chosen notices (`priznak` "1") whose
// employee exists, in ascending employee number, with their 37 columns; `tonz` adds the
// fifteen columns of the start-of-employment notice.
kiv::db::ResultSet tnepo_rows(kiv::db::Session& session);
kiv::db::ResultSet tonz_rows(kiv::db::Session& session);

} // namespace kiv::social
