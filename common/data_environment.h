// The environment settings every set of open tables takes. Most of them hold by construction
// of the database layer and the formatting (shared opening, several locks at once, hidden
// deleted rows, exact text comparison apart from trailing blanks, near seeks, Czech collation,
// lenient grouped queries, overwriting files without a question, day-first dates with the
// century, 24 hours, " Kč" after amounts, decimal comma, no fixed decimals, no Esc break);
// what remains to be set is held here.
#pragma once

namespace kiv::common {

struct DataEnvironment
{
    // A lock another user holds is tried again this many times before the attempt fails.
    int lock_retries = 5;
    // Grids over shared tables read other users' changes again after this many seconds.
    int refresh_seconds = 5;
    // A text box filled to its last character waits for Enter or Tab.
    bool confirm_full_text_box = true;
};

// Applies the settings to the sessions opened from now on (their lock retries) and gives them
// to the forms that load.
const DataEnvironment& SETDATAENVIRONMENT();

} // namespace kiv::common
