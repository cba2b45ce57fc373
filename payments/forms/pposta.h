// The form `pposta` ("Vytvoření a odeslání poštovních poukázek"): the folder of the outside
// postal-order program, whether the recipient pays the fee, and "Export", which refills the
// program's table `rucdata.dbf` with the month's payouts by post. The folder button and Export
// need the right `gloprkiv`; the core tests it again.
#pragma once

#include "libs/forms.h"
#include "payments/core/infokiv.h"

namespace kiv::payments::forms {

class pposta : public libs::frm9_prazdny
{
    Q_OBJECT
public:
    explicit pposta(QWidget* parent = nullptr);

    void Cmdslozka_Click();
    void Cmdexport_Click();

    libs::lbl* Lbl1;
    libs::txt* Txtcesta;
    libs::cmd* Cmdslozka; // the folder button
    libs::chk* Chkprijemce; // "Sazbu platí příjemce"
    libs::cmd* Cmdexport;

protected:
    void Init() override;

private:
    void show_folder();
    PaymentSettings shown_;
};

} // namespace kiv::payments::forms
