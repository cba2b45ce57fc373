// The archive browser `oldpvypocet` ("Mzdy archív"): the payslips of one closed month of the
// year, employee by employee, with the archived secondary parts of that month, read-only. It
// opens on the latest closed month; "Výběr období" chooses another. It writes nothing, offers
// no edit and tests no right; its period filter on the archives lasts while it is open.
#pragma once

#include "calculation/forms/supplements_window.h"
#include "libs/buttons.h"
#include "libs/controls.h"
#include "libs/forms.h"
#include "libs/grid.h"

#include <array>
#include <vector>

namespace kiv::common {
class AppContext;
}

namespace kiv::calculation::forms {

class oldpvypocet : public libs::frm9_prazdny
{
    Q_OBJECT
public:
    enum Page { list_page = 0, payslip_page };

    explicit oldpvypocet(common::AppContext& context, QWidget* parent = nullptr);
    ~oldpvypocet() override;

    const QString& vos() const { return vos_; }
    db::Cursor kmen() const { return kmen_; }
    db::Cursor archpvl() const { return archpvl_; }
    db::Cursor archcpp() const { return archcpp_; }
    // The payslip page's box of a caption ("K VÝPLATĚ"), the part area's box of a field.
    libs::txt* payslip_box(const QString& caption) const;
    libs::txt* part_box(const QString& field) const;

    void choose_period(int item); // "Výběr období"
    void navigate(libs::PictureButton* button);
    void Cmd1_Click(); // "Zobrazit příplatky"
    void Cmd2_Click(); // "Zobrazit vypočtenou mzdu"
    void payslip_ok(); // "OK" of the payslip page
    void supplements_ok(); // "OK" of the supplements window
    void pm_clicked(); // "P.M."
    void Cmdclose1_Click();

    void Refresh() override;
    QWidget* list_control() const override { return Grd1; }

    libs::pgf* Pgf1;
    libs::grd* Grd1; // employees
    libs::grd* Grd2; // archived parts
    libs::cbo* Cbo1; // "Výběr období"
    libs::cbo* Cbokind; // "Typ pracovního poměru", shows no kind
    libs::lbl* Lblpm;
    libs::cmdtop* Cmdtop1;
    libs::cmdskipminus* Cmdskipminus1;
    libs::cmdskipplus* Cmdskipplus1;
    libs::cmdbottom* Cmdbottom1;
    libs::cmd* Cmd1;
    libs::cmd* Cmd2;
    libs::lbl* Lbnazev; // the payslip title
    libs::cmd* Cmdpayslipok;
    // The seven names of today's settings and the amounts of the archived payslip.
    Frmpriplatek* Frmpriplatek1;

private:
    void build();
    void set_period(const QString& vos);
    void nacti2(); // the part area from the current archived part
    void refresh_payslip();
    void show_supplements();
    QString title() const;

    common::AppContext& context_;
    db::Cursor kmen_;
    db::Cursor archpvl_;
    db::Cursor archcpp_;
    QString vos_;
    std::vector<std::pair<QString, libs::txt*>> part_boxes_;
    std::vector<std::pair<int, libs::txt*>> payslip_boxes_; // index into the boxes' list
};

// Opens the archive browser inside the main window after the month-13 guard; nothing in month
// "13". The menu applies the one-form rule first.
libs::BaseForm* open_oldpvypocet(common::AppContext& context);

} // namespace kiv::calculation::forms
