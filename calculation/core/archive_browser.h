// The rules of the archive browser `oldpvypocet`, which shows the payslips and the archived
// secondary parts of one closed month (`archpvl`, `archcpp`) read-only: the periods it offers,
// the period it opens on (the latest closed month, the highest `vo`), its captions and the
// boxes of its payslip page with the six sums computed from the stored fields.
#pragma once

#include "platform/db/session.h"
#include "platform/decimal/decimal.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace kiv::calculation {

// The latest closed month in `archpvl` (the highest year, then month), "MMYYYY"; empty when
// the archive holds no row.
QString latest_archived_period(kiv::db::Session& session);
// Each distinct period of `archpvl` once, in ascending text order.
QStringList archived_periods(kiv::db::Session& session);

// "Výpočet mzdy za období: MM/YYYY" (blanks for an empty period).
QString archive_caption(const QString& vos);
// "Výplatní lístek - období MM/YYYY - <name>, číslo zaměstnance <cprac>, středisko <strd>".
QString archive_payslip_title(
    const QString& vos, const QString& name, qint64 cprac, const QString& strd);

// A box of the payslip page: the sum of the stored fields named (one field for most).
struct ArchiveBox
{
    QString caption;
    QStringList fields;
    QString tooltip;
};

struct ArchiveSection
{
    QString title;
    std::vector<ArchiveBox> boxes;
};

const std::vector<ArchiveSection>& archive_payslip_sections();
// The box's value from the row's fields (0 for every field without a row).
kiv::decimal::Decimal archive_box_value(
    const ArchiveBox& box, const std::function<kiv::decimal::Decimal(const QString&)>& field);

// The part area: caption and field of the archived part shown.
struct ArchivePartBox
{
    QString caption;
    QString field;
};
const std::vector<ArchivePartBox>& archive_part_boxes();

} // namespace kiv::calculation
