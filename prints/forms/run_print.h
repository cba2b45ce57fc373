// What every print form does with a print declaration: builds it (a failing query goes to the
// error handler under `where`, nothing is printed), tells its refusal or its empty answer under
// "Hlášení", and hands the rows to the report output, with the preview, or with the
// print-or-file question when the declaration offers a file.
#pragma once

#include "prints/core/print.h"

class QWidget;

namespace kiv::common {
class AppContext;
}

namespace kiv::prints::forms {

void run_print(QWidget* caller, common::AppContext& context, const PrintDecl& print,
    const PrintContext& print_context, const QString& where);

} // namespace kiv::prints::forms
