// The rights of the logged-in user that the personnel jobs test before they change anything:
// `gloprkiv` for the employees' data, `gloprstrd` for the code list of cost centres. The forms
// disable their buttons without a right as well; the jobs refuse all the same.
#pragma once

namespace kiv::personnel {

struct Rights
{
    bool gloprkiv = false;
    bool gloprstrd = false;
};

inline constexpr const char16_t* no_right_text
    = u"K této změně nemáte oprávnění. Údaje zůstaly beze změny.";

} // namespace kiv::personnel
