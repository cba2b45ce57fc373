// The configuration form `konfigurace` ("Konfigurace údajů"): the employer's settings of the
// rows "VO", "P1", "P2" and "01" of the settings table on two pages, viewed, or edited after
// "Editovat" by a user with `gloprkiv`. The boxes are not bound to the table: napln() copies the
// stored values into them, ulozit_data() copies the boxes into an edited copy of the settings,
// and the core stores only what differs from the values the form showed, so another PC's change
// of any other value (the period, the survey flag) is kept.
#pragma once

#include "libs/forms.h"
#include "personnel/core/settings.h"

#include <QList>
#include <QString>
#include <functional>
#include <optional>

namespace kiv::common {
class AppContext;
}

namespace kiv::personnel::forms {

class konfigurace : public libs::frm9_prazdny
{
    Q_OBJECT
public:
    explicit konfigurace(common::AppContext& context, QWidget* parent = nullptr);

    // Fills every box from its row and column and shows the viewing state's read-only pages.
    void napln();
    // The settings with every box written into its row and column; a box the user left as
    // napln() filled it keeps the stored value. Nothing when a number box holds no number that
    // fits its column: the user is told which and the focus goes there.
    std::optional<Settings> ulozit_data();
    bool editing() const { return editing_; }

    // The box of a row ("VO", "P1", "P2", "01") and column, or null.
    libs::txt* box(const QString& klic, const QString& column) const;

    void Cmdedit1_Click();
    void Cmdstorno1_Click();
    void Cmdsave1_Click();

    libs::pgf* Pgf1;
    libs::cnt* Cnt1; // page 1, "Základní údaje"
    libs::cnt* Cnt2; // page 2, "Další údaje"
    libs::cmdedit* Cmdedit1;
    libs::cmdstorno* Cmdstorno1;
    libs::cmdsave* Cmdsave1;
    libs::cmdskipplus* Cmdskipplus1; // to page 2
    libs::cmdskipminus* Cmdskipminus1; // back to page 1

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    struct Box
    {
        QString klic;
        QString column;
        QString caption; // names the box in a message about its value
        bool trimmed = false; // shown trimmed of blanks
        std::function<QString&(Settings&)> text; // a text column
        std::function<Decimal&(Settings&)> number; // a number column
        int decimals = 0;
        int width = 0;
        int page = 0;
        libs::txt* control = nullptr;
        QString shown; // what napln() put into it
    };
    libs::txt* add_text(QWidget* parent, const QString& klic, const QString& column,
        const QString& caption, std::function<QString&(Settings&)> member, int page,
        bool trimmed = false);
    libs::txt* add_number(QWidget* parent, const QString& klic, const QString& column,
        const QString& caption, std::function<Decimal&(Settings&)> member, int page);
    libs::txt* add_box(Box box, QWidget* parent);
    void build_page1(QWidget* page);
    void build_page2(QWidget* page);
    void set_editing(bool on);
    bool row_present(const QString& klic) const;

    common::AppContext& context_;
    Settings original_;
    QList<Box> boxes_;
    bool editing_ = false;
};

// Opens the configuration form inside the main window (the caller has applied the one-form
// rule).
libs::BaseForm* open_konfigurace(common::AppContext& context, QWidget* parent = nullptr);

} // namespace kiv::personnel::forms
