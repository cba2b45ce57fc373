// The payroll data form `mzudaje` ("Mzdové údaje"): every employee of `kmen` in a list, the
// payroll fields of the current one on the page "Editace údajů", edited in a working copy that
// Save writes back, and "Vymazat !", the deletion of the employee with all his data. The lists
// beside the place of payment and the insurer's code always show the copy's codes. Without the
// payroll right the form only shows. After a store the save routine refused, the page shows the
// stored values again, never the typed ones as if they were stored.
#pragma once

#include "inputs/core/health_insurers.h"
#include "inputs/core/payroll_data.h"
#include "inputs/forms/entry_box.h"
#include "libs/forms.h"

#include <QHash>
#include <functional>

class QPushButton;

namespace kiv::inputs::forms {

class mzudaje : public libs::frm9bez_gridu
{
    Q_OBJECT
public:
    explicit mzudaje(QWidget* parent = nullptr);
    ~mzudaje() override;

    bool editing() const { return editing_; }
    const PayrollData& data() const { return data_; }
    db::Cursor kmen() const { return kmen_; }

    libs::pgf* Pgf1;
    libs::grd* Grd1; // on the page "Seznam mzdových údajů"
    libs::cnt* Cnt1; // the inputs of the page "Editace údajů"
    libs::cbo* Cbomistvyp; // the place-of-payment choice
    libs::cbo* Cbopoj; // the insurer choice
    libs::chk* Chkcelkmzdy;
    QPushButton* Cmdodkaz; // "Odkaz na zákon 187/par.75 "
    libs::cmdsave* Cmdsave1;
    libs::cmdstorno* Cmdstorno1;
    // The box of a field of the working copy.
    EntryBox* box(const QString& field) const { return boxes_.value(field); }

    libs::grd* list_grid() const override { return Grd1; }
    void Cmdedit1_Click() override;
    void Cmddelete1_Click() override;
    void Cmdfind1_Click() override;
    void Cmdtop1_Click() override;
    void Cmdskipplus1_Click() override;
    void Cmdskipminus1_Click() override;
    void Cmdbottom1_Click() override;
    void Cbo1_Valid() override;
    void Cmdsave1_Click();
    void Cmdstorno1_Click();
    void open_law_page();

    // How a web address is opened: the desktop's default program unless replaced (tests).
    static std::function<bool(const QString&)> open_address;

protected:
    void Init() override;
    void closeEvent(QCloseEvent* event) override;

private:
    void build_page();
    void napln();
    void set_caption();
    void set_editing(bool on);
    void fix_boxes();
    // Puts the place-of-payment and insurer lists on the codes of the working copy.
    void follow_choices();
    void moved();
    db::Cursor kmen_;
    PayrollData data_;
    QHash<QString, EntryBox*> boxes_;
    QList<Insurer> insurers_;
    bool editing_ = false;
};

} // namespace kiv::inputs::forms
