// The calendar form `mkalendar` ("Kalendář svátků"): the current payroll period typed by hand
// and the month calendar (working days, public holidays on working days and their days) of the
// twelve month rows. Edits go into a working copy; "Uložit" only ends editing and puts the
// period into its normal form; "Konec" stores what the user changed and closes. The core
// stores a typed period only when it is valid and writes no value the user left alone, so a
// period advanced meanwhile by another PC's monthly closing is not written back over.
#pragma once

#include "libs/forms.h"
#include "personnel/core/settings.h"

#include <QAbstractTableModel>
#include <QString>
#include <optional>

namespace kiv::common {
class AppContext;
}

namespace kiv::personnel::forms {

// The month rows of a working copy of the settings as the calendar grid shows and edits them.
class MonthRowsModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum Column { klic, obsah1, obsah2, sv1, sv2, sv3, column_count };
    enum class Look { plain, editing, stored };

    explicit MonthRowsModel(Settings& settings, QObject* parent = nullptr);
    // Lists the month rows the table holds, in month order.
    void reload();
    void set_editable(bool on);
    void set_look(Look look);
    int month_at(int row) const { return months_.value(row); }
    // The most digits a column takes (the key column none).
    static int digits(int column);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(
        int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    Settings& settings_;
    QList<int> months_;
    bool editable_ = false;
    Look look_ = Look::plain;
};

// The house grid over the month rows; a cell still being typed can be handed over before a
// button acts (a shortcut key leaves the focus in the cell editor).
class MonthGrid : public libs::grd
{
    Q_OBJECT
public:
    using grd::grd;
    void take_edit();
};

class mkalendar : public libs::frm9_prazdny
{
    Q_OBJECT
public:
    explicit mkalendar(common::AppContext& context, QWidget* parent = nullptr);

    bool editing() const { return editing_; }
    // The period as the box holds it, in the mask "99/9999" without its slash (blanks kept).
    QString typed_period() const;

    void Cmdedit1_Click();
    void Cmdsave1_Click();
    // "Konec": stores the period and the calendar edits, then closes.
    void Cmdclose1_Click();

    libs::lbl* Lbl1;
    libs::txt* Txt1; // "Aktuální výplatní období"
    MonthGrid* Grd1;
    libs::cmdedit* Cmdedit1;
    libs::cmdsave* Cmdsave1;
    MonthRowsModel* months_model() const { return model_; }

protected:
    // Any other way of closing (the main window ending the program) stores as "Konec" does.
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void set_editing(bool on);
    void store();
    void take_pending_edit();

    common::AppContext& context_;
    Settings original_;
    Settings edited_;
    MonthRowsModel* model_;
    QString filled_period_; // the box's text as the form filled it
    bool editing_ = false;
    bool stored_ = false;
};

// Opens the calendar form inside the main window, without a close box (the caller has applied
// the one-form rule).
libs::BaseForm* open_mkalendar(common::AppContext& context, QWidget* parent = nullptr);

} // namespace kiv::personnel::forms
