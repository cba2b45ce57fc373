// The rows of a layout's print built for the designer's preview when the layout has not printed
// in this run: the print declaration that names the layout is run with the context its form
// gives by default (the open period, every employee, no kind chosen) and its questions answered
// with their default buttons. Only the print lists whose forms need no choice of the clerk for
// that are searched: the catalogue, the closing form's pages "Tisk" and "Tisk 2" and the year
// closing's prints. Nothing is written; a refused print, or one with nothing to print, has no
// rows.
#pragma once

#include "platform/db/session.h"
#include "libs/report_output/printed_rows.h"

#include <QString>
#include <optional>

namespace kiv::report_editor {

// The rows of the print of `layout_name` (the standard name, with or without ".frx", letter
// case ignored), or nothing when no searched print names it or the print gives no rows.
// `company` is the employer's name the layouts print. Database errors propagate.
std::optional<report_output::PrintedRows> build_print_rows(
    kiv::db::Session& session, const QString& company, const QString& layout_name);

} // namespace kiv::report_editor
