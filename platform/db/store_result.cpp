/*
 * Decides whether a row conflict must be put to the user and turns a store's cause into its error
 * number.
 */
#include "platform/db/store_result.h"

namespace kiv::db {

bool RowConflict::needs_question() const
{
    if (deleted_on_disk)
        return true;
    // Both sessions making the same change needs no question: original 5, buffer 7 and disk 7 give
    // false.
    for (const FieldConflict& f : fields)
        if (f.differs_from_both())
            return true;
    return false;
}

int StoreResult::error_number() const
{
    switch (cause) {
    case StoreCause::stored:
        return 0;
    case StoreCause::locked:
        return 109;
    case StoreCause::trigger:
        return 1539;
    case StoreCause::null_value:
        return 1581;
    case StoreCause::field_rule:
        return 1582;
    case StoreCause::row_rule:
        return 1583;
    case StoreCause::conflict:
        return 1585;
    case StoreCause::unique:
        return 1884;
    case StoreCause::engine:
        return engine_code;
    }
    return engine_code;
}

} // namespace kiv::db
