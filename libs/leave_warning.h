// A warning about a typed value that is kept all the same: told once as the clerk leaves the box
// after typing into it (Tab, Enter or a click elsewhere), never for a value he did not type.
#pragma once

#include <QString>
#include <functional>

class QLineEdit;

namespace kiv::libs {

// `check` gets the text as typed (before any box or source reshapes it) and gives the Czech
// warning, or an empty text when there is nothing to tell; the warning is shown with the
// warning icon, title "Hlášení", and the text stays as typed.
void warn_when_left(QLineEdit* box, std::function<QString(const QString& typed)> check);

} // namespace kiv::libs
