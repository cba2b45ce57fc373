// The find by expression of the list forms: asks for a text and makes current the first row, in
// the table's current order, whose key begins with it (blanks around the text do not count).
// When nothing matches, the row that was current before becomes current again. Exact comparison
// of texts is off during the find and as it was afterwards, whatever the outcome.
#pragma once

#include "platform/db/cursor.h"

namespace kiv::common {
class MessagePort;
}

namespace kiv::libs {

class EnvironmentSettings;

enum class FindOutcome {
    no_order, // no sort order chosen: "Není vybráno třídění"
    nothing, // nothing typed: "Nebylo nic zadáno"
    found,
    missing, // "Výraz ... nebyl nalezen"; the remembered row is current again
};

// `order_chosen`: whether the form's sort-order choice names an order.
FindOutcome find_by_expression(db::Cursor& table, common::MessagePort& messages,
    EnvironmentSettings& settings, bool order_chosen);

} // namespace kiv::libs
