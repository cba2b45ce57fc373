/*
 * Puts a Yes/No question through the message port and counts every answer other than yes as a no.
 */
#include "prints/core/catalogue_groups.h"

namespace kiv::prints {

bool ask_yes_no(kiv::common::MessagePort& port, const QString& question)
{
    return port.message(question, QStringLiteral("Hlášení"), kiv::common::MessageIcon::information,
               kiv::common::MessageButtons::yes_no)
        == kiv::common::MessageAnswer::yes;
}

} // namespace kiv::prints
