// The profit shares `podilhv` ("Podíly na HV"): two buttons that prepare a month in which profit
// shares are paid, clearing the advances or the final payments of every employee and setting
// the switch the next closing books the month's share by. The changes of all employees are stored
// together, and "Vymazáno" follows only a store that went through.
#pragma once

#include "inputs/core/profit_shares.h"
#include "libs/forms.h"

namespace kiv::inputs::forms {

class podilhv : public libs::frm9_prazdny
{
    Q_OBJECT
public:
    explicit podilhv(QWidget* parent = nullptr);
    ~podilhv() override;

    libs::PictureButton* Cmdzalohy; // "Zálohy podílů na HV"
    libs::PictureButton* Cmddoplatky; // "Doplatky podílů na HV"

    void reset(ProfitShareReset which);

protected:
    void Init() override;

private:
    db::Cursor kmen_;
    bool told_ = false; // "Vymazáno" is up
};

} // namespace kiv::inputs::forms
