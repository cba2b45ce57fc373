#include "prints/core/catalogue_groups.h"

namespace kiv::prints {

PrintDecl catalogue_decl(int number, Builder build, QStringList layouts)
{
    PrintDecl d;
    d.number = number;
    d.layouts = layouts.isEmpty() ? QStringList { QStringLiteral("TKIVS%1").arg(number) }
                                  : std::move(layouts);
    d.build = std::move(build);
    d.output_name = d.layouts.front().toLower();
    return d;
}

bool ask_yes_no(kiv::common::MessagePort& port, const QString& question)
{
    return port.message(question, QStringLiteral("Hlášení"), kiv::common::MessageIcon::information,
               kiv::common::MessageButtons::yes_no)
        == kiv::common::MessageAnswer::yes;
}

} // namespace kiv::prints
