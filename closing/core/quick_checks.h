// The quick checks of the closing page "Hlášení": result sets of the open month's rows that
// are likely wrong, for a table window. They read and change nothing else.
#pragma once

#include "platform/db/result_set.h"
#include "platform/db/session.h"

#include <QHash>
#include <QList>
#include <QString>

namespace kiv::closing {

// "Kontrola na místo výplaty": payslips with an empty place of payment (`cprac`, `jmeno`,
// "částka_k_výplatě", "místo_výplaty").
kiv::db::ResultSet place_of_payment_check(kiv::db::Session& session);

struct QuickCheck
{
    QString message; // shown first (stop icon, "Hlášení")
    kiv::db::ResultSet rows;
};

// "Kontroly": a wrong kind of place of payment; agreements "DC" above 400 Kč without their
// premiums; employees without an accounting unit; payslips without a health insurer.
QList<QuickCheck> further_checks(kiv::db::Session& session);

// The Czech caption of every column the checks show, by its name in the result.
const QHash<QString, QString>& quick_check_captions();

} // namespace kiv::closing
