// The postings of agreement work `t_uctovani`: the month's wage costs of the agreements to
// perform work (kind 7, parts "DP") or on work activity (kind 8, parts "DC") summed by posting
// account and cost centre, for the open month and a range of employees. For the agreements on
// work activity the employees' premiums and the employer's social and health premiums are added.
#pragma once

#include "platform/db/result_set.h"
#include "platform/db/session.h"
#include "platform/decimal/decimal.h"
#include "prints/core/print_context.h"

#include <optional>

namespace kiv::prints {

// The employer's social coefficient of the month: the employer's social premium of the total
// social base of every payslip and every secondary part, divided by that base; 0 without one.
Decimal employer_social_coefficient(kiv::db::Session& session);

// `c_tisk`, one row per posting account and cost centre in their order. A payslip is posted once,
// under the account of the employee's first main part, or under an empty account when he has none.
kiv::db::ResultSet vypocet3(kiv::db::Session& session, const EmployeeRange& range);
kiv::db::ResultSet vypocet4(kiv::db::Session& session, const EmployeeRange& range);

} // namespace kiv::prints
