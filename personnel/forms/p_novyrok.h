// The form `p_novyrok` ("Nový rok-kalendář"): one button, "Změna kalendáře", which after a
// question writes the calendar of the current period's year (working days, public holidays on
// working days and their days) into the twelve month rows. It tests no right. "Nastaveno" is
// shown only when the calendar was stored.
#pragma once

#include "libs/forms.h"

namespace kiv::common {
class AppContext;
}

namespace kiv::personnel::forms {

class p_novyrok : public libs::frm9_prazdny
{
    Q_OBJECT
public:
    explicit p_novyrok(common::AppContext& context, QWidget* parent = nullptr);

    // "Změna kalendáře".
    void Cmd1_Click();

    libs::cmd* Cmd1;

private:
    common::AppContext& context_;
};

// Opens the form inside the main window (the caller has applied the one-form rule).
libs::BaseForm* open_p_novyrok(common::AppContext& context, QWidget* parent = nullptr);

} // namespace kiv::personnel::forms
