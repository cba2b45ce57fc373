// The division of wage costs `pdeleni` ("Rozdělění mzdy pro více subjektů"): the grid of the
// division keys `kmen_deleni`, every value stored as it is typed, "Aktualizace", the check of
// the percentages, the copy of an employee's shares, and the window "Účtování" with the voucher
// of the divided amounts. The rules live in payments/core (wage_division.h), which checks the
// right `gloprkiv` again.
#pragma once

#include "libs/forms.h"
#include "payments/core/wage_division.h"
#include "payments/forms/db_list_view.h"

#include <QAbstractTableModel>
#include <QDialog>
#include <QTableView>
#include <functional>

namespace kiv::payments::forms {

// The division keys in the grid; every column editable while changes are allowed, each value
// handed to `change` (empty answer: stored).
class DivisionModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    using Change
        = std::function<QString(std::int64_t recno, const QString& field, const QString& typed)>;
    explicit DivisionModel(QObject* parent = nullptr);
    void set_rows(QList<DivisionRow> rows);
    void set_editable(bool on) { editable_ = on; }
    void set_change(Change change) { change_ = std::move(change); }
    const QList<DivisionRow>& rows() const { return rows_; }
    // The row of a record number, -1 when it is not shown.
    int row_of(std::int64_t recno) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(
        int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

signals:
    // A value was stored: the form reads the rows again.
    void stored(std::int64_t recno);

private:
    QList<DivisionRow> rows_;
    bool editable_ = false;
    Change change_;
};

// The window "Účtování": the document's month and journal, "Vytvořit doklad" and the document.
class DivisionVoucherWindow : public QDialog
{
    Q_OBJECT
public:
    explicit DivisionVoucherWindow(QWidget* parent);
    libs::txt* Txtmes;
    libs::txt* Txtdenik;
    libs::cmd* Cmdvytvorit;
    ListView* Grdupol;
    libs::cmd* Cmdkonec;
    // Shows `lines` (the set `c_tisk` of the document) from its first line.
    void show_lines(db::ResultSet lines);
    const db::ResultSet& lines() const { return lines_; }

private:
    db::ResultSet lines_;
};

class pdeleni : public libs::frm9_prazdny
{
    Q_OBJECT
public:
    explicit pdeleni(QWidget* parent = nullptr);
    ~pdeleni() override;

    QString mes() const { return mes_; }
    QString denik() const { return denik_; }
    DivisionModel* model() const { return model_; }
    // The record number of the current row (0: none).
    std::int64_t current_recno() const;

    void Refresh() override;
    void Cmdnovy_Click();
    void Cmdvymazat_Click();
    void Cmdaktualizace_Click();
    void Cmdkontrola_Click();
    void Cmdkopie_Click();
    void Cmddoklad_Click();
    void Cmdvytvorit_Click();

    QTableView* Grd1;
    libs::cmdnew* Cmdnovy;
    libs::cmddelete* Cmdvymazat;
    libs::cmdtop* Cmdtop1;
    libs::cmdskipminus* Cmdskipminus1;
    libs::cmdskipplus* Cmdskipplus1;
    libs::cmdbottom* Cmdbottom1;
    libs::cmd* Cmdaktualizace;
    libs::cmd* Cmdkontrola;
    libs::cmd* Cmdkopie;
    libs::cmd* Cmddoklad;
    // "Účtování", hidden until asked for.
    DivisionVoucherWindow* Frmuctovani;

protected:
    void Init() override;

private:
    // Reads the rows again; `current` (a record number, or keep_current, first_row, last_row)
    // becomes the current row.
    void reload(std::int64_t current = 0);
    void move(const std::function<void(db::Cursor&)>& step);
    void focus_grid(int column = 0);
    bool right() const;

    DivisionModel* model_ = nullptr;
    db::Cursor deleni_;
    QString mes_;
    QString denik_ = QStringLiteral("M");
};

} // namespace kiv::payments::forms
