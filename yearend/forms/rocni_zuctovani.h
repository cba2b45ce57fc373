// The settlement screen `rocni_zuctovani` ("Roční zúčtování daně"): one employee's settlement
// row at a time in the order of the master; the fill of him or of all, the addition of other
// employers' amounts, the edit with its recomputation and the search by number. The jobs and
// their rights are in yearend/core; a row changed by an addition or an edit is stored when the
// screen moves to another employee or closes.
#pragma once

#include "libs/buttons.h"
#include "libs/controls.h"
#include "libs/forms.h"
#include "yearend/core/settlement_run.h"

#include <QMap>

namespace kiv::common {
class AppContext;
}

namespace kiv::yearend::forms {

class rocni_zuctovani : public libs::frm9_prazdny
{
    Q_OBJECT
public:
    enum class Mode { browse, addition, edit };

    explicit rocni_zuctovani(common::AppContext& context, QWidget* parent = nullptr);
    ~rocni_zuctovani() override;

    Mode mode() const { return mode_; }
    int current_cprac() const;
    const std::optional<StoredRow>& row() const { return row_; }

    void Cmdnacti_Click(); // "Naplnění/akt.záz."
    void Cmdnactivse_Click(); // "Celkem naplnění"
    void Cmdpripocet_Click(); // "Připočet" / "Uložit"
    void Cmdedit_Click();
    void Cmdsave_Click();
    void Cmdfind_Click();
    void go_to(int index); // a navigation move; stores the pending change first
    void recompute_edit(); // leaving "stud." or "Vypočtená daň" in the edit

    libs::cmd* Cmdpripocet;
    libs::cmd* Cmdnacti;
    libs::cmd* Cmdnactivse;
    libs::cmdfind* Cmdfind1;
    libs::cmdedit* Cmdedit1;
    libs::cmdsave* Cmdsave1;
    libs::cmdtop* Cmdtop1;
    libs::cmdskipminus* Cmdskipminus1;
    libs::cmdskipplus* Cmdskipplus1;
    libs::cmdbottom* Cmdbottom1;
    QMap<QString, libs::txt*> boxes; // the row's boxes by field ("jmeno" the name)
    QMap<QString, libs::txt*> additions; // the eleven addition boxes by field

protected:
    void done(int result) override;
    // Leaving the last box of an addition or of an edit forward puts the cursor on the button
    // that ends it.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void load_employees();
    void show_row();
    void read_boxes();
    AnnualAddition read_additions() const;
    void set_mode(Mode mode);
    void store_pending();
    AnnualRules rules() const;

    common::AppContext& context_;
    kiv::personnel::Rights rights_;
    Decimal minzp_;
    std::vector<std::pair<int, QString>> employees_;
    int index_ = -1;
    std::optional<StoredRow> row_;
    bool pending_ = false;
    Mode mode_ = Mode::browse;
};

libs::BaseForm* open_rocni_zuctovani(common::AppContext& context);

} // namespace kiv::yearend::forms
