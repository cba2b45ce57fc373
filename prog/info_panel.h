// The change notes `info_panel`: the notes of `main_info` read-only, from the newest (the last
// row), with the record navigation.
#pragma once

#include "libs/forms.h"

namespace kiv::libs {
class edt;
class cmdtop;
class cmdskipminus;
class cmdskipplus;
class cmdbottom;
}

namespace kiv::prog {

class info_panel : public libs::frm9_prazdny
{
    Q_OBJECT
public:
    explicit info_panel(QWidget* parent = nullptr);

    libs::edt* Edt1;
    libs::cmdtop* Cmdtop1;
    libs::cmdskipminus* Cmdskipminus1;
    libs::cmdskipplus* Cmdskipplus1;
    libs::cmdbottom* Cmdbottom1;
};

libs::BaseForm* open_info_panel();

} // namespace kiv::prog
