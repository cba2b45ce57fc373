// The choice of accounting units of the employee record: the text column `ucetj` of the outside
// list `ucetj.dbf` (a dBase table of the accounting program) in the folder that the payment
// settings `infokiv` name in `cestaciselnik`. Without a folder the choice holds only
// "Není číselník"; a missing or unreadable file gives an empty choice and a Czech reason.
#pragma once

#include "platform/db/session.h"

#include <QString>
#include <QStringList>

namespace kiv::personnel {

inline constexpr const char16_t* no_unit_list = u"Není číselník";

struct AccountingUnits
{
    bool no_list = false; // no folder: the choice is the single item "Není číselník"
    QStringList units; // without surrounding blanks, in ascending (Czech) order
    QString error; // Czech, when the file could not be read
};

// The folder of the outside lists, `cestaciselnik` of the first row of `infokiv`; empty when
// the table is not declared in this set of open tables or holds no row.
QString cestaciselnik(kiv::db::Session& session);

// Reads the accounting units of the file "ucetj.dbf" in `folder`.
AccountingUnits read_accounting_units(const QString& folder);

} // namespace kiv::personnel
