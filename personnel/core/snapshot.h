// The company settings snapshot `nastav`: the employer's settings that a print or the move to
// the next period uses, taken once from `minfo` (rows found by their key "VO", "P1", "P2" and
// "01", never by their place) into one typed value. A print hands report_variables() to its
// layout; code reads the members. Each print or run takes its own snapshot, so nothing of an
// earlier one survives.
#pragma once

#include "personnel/core/settings.h"
#include "platform/db/session.h"
#include "platform/decimal/decimal.h"

#include <QDate>
#include <QString>
#include <QVariantMap>
#include <array>

namespace kiv::personnel {

using kiv::decimal::Decimal;

struct CompanySnapshot
{
    // The open period: "MMYYYY" (`vyub`), its first and last day, and "MM/YYYY" as printed.
    QString vyub;
    QDate datum1;
    QDate datum2;
    QString obdobi;
    // Row "VO": the employer's address and bank account I (`ucet`, `banka` untrimmed).
    QString ulice, posta, popc, ucet, banka;
    // Row "P1": IČ, DIČ, the variable symbol of social insurance (trimmed `vs`, as stored
    // `vs_soc`), the district social-security office (trimmed `textsoc`, as stored `soc`) and
    // the pay day `dv`.
    QString ic, dic, vs, vs_soc, textsoc, soc, dv;
    // The account social insurance is paid from: account I of "VO" when P1 `kod5` is "1",
    // else account II of the row "01".
    QString ucetsoc;
    // "A" when holiday taken counts into the average earnings (P1 `prum5`).
    QString dovsva;
    // Row "P2": "A"/"N" whether supplement 1..7 counts into the averages (`pr1`..`pr7`), and
    // the supplements' names (`text1`..`text7`, trimmed).
    std::array<QString, 7> pr;
    std::array<QString, 7> text;
    // The employer's accident-insurance rate, per mille (P1 `saz1`).
    Decimal promi;

    // The variables the layouts print, by their names (`datum1`, `obdobi`, `ic`, `pr1`, ...).
    QVariantMap report_variables() const;
};

// The snapshot of settings already read.
CompanySnapshot snapshot_of(const personnel::Settings& settings);
// `nastav`: reads the settings of the session's data set once and gives the snapshot.
CompanySnapshot nastav(kiv::db::Session& session);

} // namespace kiv::personnel
