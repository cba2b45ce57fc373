// The supplements window "Příplatky" of the calculation screen and of the archive browser: the
// names of the seven supplements beside the amounts of a payslip, shown only, and "OK".
#pragma once

#include "calculation/core/screen_lists.h"
#include "libs/controls.h"
#include "libs/forms.h"

#include <array>
#include <functional>

namespace kiv::calculation::forms {

class Frmpriplatek : public libs::frm
{
    Q_OBJECT
public:
    // A window of `owner`; "OK" calls `ok`.
    Frmpriplatek(QWidget* owner, std::function<void()> ok);
    void show_lines(const std::array<SupplementLine, 7>& lines);
    std::array<libs::lbl*, 7> names {};
    std::array<libs::txt*, 7> amounts {};
    libs::cmd* Cmdok;
};

} // namespace kiv::calculation::forms
