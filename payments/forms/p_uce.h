// The posting form `p_uce` ("Aplikace pro vytvoření účetního dokladu"): the rule list "Seznam
// účtů", the rule editor "Editace účtů" with its locked mode, the document page "Vytvoření
// účetního dokladu" (the build, corrections in the grid, "Rozdíl", the workbook copy) and the
// legend "Popis položek"; beside the pages the rule buttons, the sort choice, the navigation,
// "Kopie" and " Tisk". The rules and the document live in payments/core, which checks the
// right `gloprkiv` again.
#pragma once

#include "libs/forms.h"
#include "libs/gridtoexcel.h"
#include "payments/core/posting_document.h"
#include "payments/core/posting_editor.h"
#include "payments/forms/db_list_view.h"
#include "personnel/core/period.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QTableView>
#include <functional>
#include <memory>
#include <optional>

namespace kiv::payments::forms {

// The document's lines in the grid; every column editable while corrections are allowed, each
// correction handed to `correct` (empty answer: stored).
class DocumentModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    using Correct
        = std::function<QString(std::int64_t recno, const QString& field, const QString& typed)>;
    explicit DocumentModel(QObject* parent = nullptr);
    void set_rows(QList<DocumentRow> rows);
    void set_editable(bool on);
    void set_correct(Correct correct) { correct_ = std::move(correct); }
    const QList<DocumentRow>& rows() const { return rows_; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(
        int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // The grid's column captions.
    static const QStringList& captions();

private:
    QList<DocumentRow> rows_;
    bool editable_ = false;
    Correct correct_;
};

class p_uce : public libs::frm9bez_gridu
{
    Q_OBJECT
public:
    // The document's print: `c_tisk` on the layout `t_upol` (paper or a file).
    using PrintDocument = std::function<void(QWidget* caller, const db::ResultSet& c_tisk)>;
    explicit p_uce(PrintDocument print = {}, QWidget* parent = nullptr);
    ~p_uce() override;

    RuleEditor& editor() { return *editor_; }
    QString mesic() const { return mesic_; }

    void Refresh() override;
    libs::grd* list_grid() const override { return Grd1; }
    // A rule being added or edited is saved, dropped or kept (Cancel) as the close box asks.
    bool may_shut_down() override;

    void Cmdnew1_Click() override;
    void Cmdedit1_Click() override;
    void Cmddelete1_Click() override;
    void Cmdfind1_Click() override;
    void Cmdtop1_Click() override;
    void Cmdskipplus1_Click() override;
    void Cmdskipminus1_Click() override;
    void Cmdbottom1_Click() override;
    void Cbo1_Valid() override;
    void Cmdsave1_Click();
    void Cmdkopie_Click();
    void Cmdprint1_Click();
    void Cmdvytvorit_Click();
    void Cmdrozdil_Click();

    libs::pgf* Pgf1;
    libs::grd* Grd1; // the rule list
    libs::cmdsave* Cmdsave1;
    libs::cmdcopy* Cmdkopie;
    libs::cmdprint* Cmdprint1;
    // The editor's boxes by field (kod, ucetj, synt, anal, strd, text, md, oznac, vs1, ks1,
    // podminka), the sign box, the display boxes and the two check boxes.
    libs::txt* box(const QString& field) const { return boxes_.value(field); }
    libs::txt* Txtplus;
    libs::cbo* combo(RuleCombo which) const { return combos_.value(int(which)); }
    libs::txt* display(RuleCombo which) const { return displays_.value(int(which)); }
    libs::chk* Chkjm;
    libs::chk* Chkstr_ne;
    libs::lbl* Lblfiltr;
    // The document page.
    libs::txt* Txtmesic;
    QTableView* Grddoklad;
    DocumentModel* doklad() const { return doklad_; }
    libs::cmd* Cmdvytvorit;
    libs::cmd* Cmdrozdil;
    libs::gridtoexcel* Cmdexcel;
    // The window of "Rozdíl" while it is open.
    QDialog* Frmrozdil = nullptr;

protected:
    void Init() override;
    void closeEvent(QCloseEvent* event) override;

private:
    void build_list_page();
    void build_editor_page();
    void build_document_page();
    void build_legend_page();
    void show_rule();
    void lock(bool editing);
    void reload_document();
    void focus_control(RuleControl control);
    bool ask_before_closing();
    bool right() const;

    PrintDocument print_;
    db::Cursor uctop_;
    db::Cursor upol_;
    std::unique_ptr<RuleEditor> editor_;
    QHash<QString, libs::txt*> boxes_;
    QHash<int, libs::cbo*> combos_;
    QHash<int, libs::txt*> displays_;
    DocumentModel* doklad_ = nullptr;
    QString mesic_;
    std::optional<personnel::Period> period_;
    bool showing_ = false;
};

} // namespace kiv::payments::forms
