// The personnel printouts: the personal data in five variants (by a range of employee numbers,
// by kind of employment or by a range of cost centres), the life and work jubilees of the
// calendar year, the name days of a month, the employees removed from the staff, the list of
// employees and the headcount per cost centre. Each is a print declaration over the employee
// master `kmen` (and the dependants `vyzosoby`); nothing is written and no right is needed.
#pragma once

#include "platform/db/result_set.h"
#include "platform/db/session.h"
#include "prints/core/print.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

namespace kiv::prints {

inline const QString no_first_number = QStringLiteral("Není vybrána položka od čísla zaměstnance");
inline const QString no_last_number = QStringLiteral("Není vybrána položka do čísla zaměstnance");
inline const QString no_first_centre = QStringLiteral("Není vybrána položka od čísla střediska");
inline const QString no_last_centre = QStringLiteral("Není vybrána položka do čísla střediska");
inline const QString no_kind_of_employment = QStringLiteral("Není vybrán typ.prac.poměru");
inline const QString no_month_chosen = QStringLiteral("Není zvolen měsíc ");
inline const QString no_cost_centre_question
    = QStringLiteral("Není zvoleno středisko\ntisknout bez střediska ?");
inline const QString with_removed_question = QStringLiteral("Tisknout i vyřazené zaměstnance ?");
inline const QString missing_hours_title
    = QStringLiteral("nevyplněný denní úvazek!! NEBUDE ZPRACOVÁNO !!!");
inline const QString kind_heading = QStringLiteral("Druh pracovního poměru");

// The five variants of the personal data, in the order of the option group.
enum class PersonalVariant { basic = 1, addresses, children, work, everything };
const QStringList& personal_variant_captions();

// Which employees the personal data take: a range of numbers, a kind, or a range of cost
// centres (codes compared as text without surrounding blanks).
struct PersonalSelection
{
    enum class By { numbers, kind, cost_centres };
    By by = By::numbers;
    int od = 0;
    int po = 0;
    int druh_pom = -1;
    std::optional<QString> st_od; // not picked: none
    std::optional<QString> st_po;
};

// The refusal of a selection before anything is read, or nothing.
std::optional<QString> personal_refusal(const PersonalSelection& selection);
// `TP1`..`TP5`, or `TPS1`..`TPS5` per cost centre.
QString personal_layout(PersonalSelection::By by, PersonalVariant variant);
// Whether the layout is driven by the dependants' set `ctisk1`: "Děti, vzdělání" always,
// "Veškeré údaje" per cost centre.
bool driven_by_dependants(PersonalSelection::By by, PersonalVariant variant);

// `ctisk`: every column of `kmen` and the nine code texts, by employee number.
kiv::db::ResultSet personal_rows(kiv::db::Session& session, const PersonalSelection& selection);
// `ctisk1`: every employee of `ctisk` once per dependant, and once with empty dependant columns
// when he has none, by employee number; the employee's columns first, then those of
// `vyzosoby`. A column both have is named with "_a" for the employee's copy and "_b" for the
// dependant's (`cprac_a`, `jmeno_b`).
kiv::db::ResultSet with_dependants(kiv::db::Session& session, const kiv::db::ResultSet& ctisk);

PrintDecl personal_print(const PersonalSelection& selection, PersonalVariant variant);

// The lists of the choices: the employees in stored order (`cprac`, `jmeno`, `prijmeni`,
// `trv_ulice`, `trv_mesto`); the distinct pairs of `cstred` and `nazevstr` by code; the distinct
// codes ascending (an empty one for employees without a cost centre); the kinds of employment.
kiv::db::ResultSet employee_choices(kiv::db::Session& session);
kiv::db::ResultSet cost_centre_pairs(kiv::db::Session& session);
QStringList cost_centre_codes(kiv::db::Session& session);
struct KindChoice
{
    int druh_pom;
    QString text;
};
std::vector<KindChoice> kinds_of_employment();

// Jubilees of the calendar year `year`: `let1` the years since the date of birth (life) or of
// joining (work), 0 without a date; `years` 0 keeps every employee.
enum class Jubilee { life, work };
QList<int> jubilee_years(Jubilee kind);
kiv::db::ResultSet jubilee_rows(kiv::db::Session& session, Jubilee kind, int years, int year);
PrintDecl jubilee_print(Jubilee kind, int years, int year);

// The employees whose name day falls in `month` ("01".."12"), by surname.
kiv::db::ResultSet name_day_rows(kiv::db::Session& session, const QString& month);
PrintDecl name_day_print(const QString& month);

// The cost centre of the removed-employees, list and headcount prints: all, or one code (an
// empty code: the employees without a cost centre).
struct CostCentreChoice
{
    bool all = true;
    QString st;
};
// Whether the print asks `no_cost_centre_question` first.
bool asks_for_cost_centre(const CostCentreChoice& choice);

kiv::db::ResultSet removed_rows(kiv::db::Session& session, const CostCentreChoice& choice);
PrintDecl removed_print(const CostCentreChoice& choice);

kiv::db::ResultSet staff_list_rows(
    kiv::db::Session& session, const CostCentreChoice& choice, bool with_removed);
PrintDecl staff_list_print(const CostCentreChoice& choice, bool with_removed);

// `ct`: the employees in the staff (of the cost centre), by surname and cost centre.
kiv::db::ResultSet headcount_candidates(kiv::db::Session& session, const CostCentreChoice& choice);
// The rows of `ct` without daily hours (`cprac`, `cstred`, `prijmeni`, `jmeno`).
kiv::db::ResultSet without_daily_hours(const kiv::db::ResultSet& ct);
// The headcount `ctisk`, one row per cost centre in the order of first occurrence in `ct`.
kiv::db::ResultSet headcount(const kiv::db::ResultSet& ct);
// The headcount print: the employees without daily hours are handed to `show_missing` (which
// returns when the user has seen them) and left out.
PrintDecl headcount_print(
    const CostCentreChoice& choice, std::function<void(const kiv::db::ResultSet&)> show_missing);

} // namespace kiv::prints
