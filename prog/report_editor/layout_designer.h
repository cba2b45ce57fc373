// The report designer: one layout open for editing. The canvas shows its bands and elements;
// the panel beside it edits the selected element (text, column of the result set, format,
// font, alignment, what a sum or count covers), the selected band and group, and the page.
// Ctrl+W saves the user copy "w" + name + ".frx" into the reports folder, never over the
// standard layout; "Náhled" renders the layout over the rows its print had in this run or, before
// it has printed, over the rows its print builds now with the default choices of its form.
#pragma once

#include "platform/report/layout_editing.h"
#include "libs/report_output/printed_rows.h"

#include <QByteArray>
#include <QDialog>
#include <QStringList>
#include <functional>
#include <optional>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTabWidget;

namespace kiv::report_editor {

class LayoutCanvas;

class LayoutDesigner : public QDialog
{
    Q_OBJECT
public:
    // `path`: the layout file opened; `layout`: what was read from it; `reports_folder`: where
    // the user copy is saved.
    LayoutDesigner(const QString& path, report::Layout layout, QString reports_folder,
        QWidget* parent = nullptr);

    report::LayoutEditor& editor() { return editor_; }
    LayoutCanvas* canvas() const { return canvas_; }
    // The file Ctrl+W writes, in the reports folder.
    QString target_path() const;
    // The standard layout's name, which the prints use ("tmuzav2_8.frx").
    QString standard_name() const { return standard_name_; }

    // Saves the user copy; false (told) when it could not be written, or when a user copy other
    // than the one this designer opened or last wrote is there and the user keeps it.
    bool save();
    void preview();
    void delete_copy();
    void undo();
    void redo();
    void add_element(report::ElementKind kind);
    void delete_selected();

    // The columns the properties panel offers: those of the print's rows and those the layout
    // names already.
    QStringList column_choices() const;

    // The controls, by their names in the panel.
    QPushButton *Cmdsave, *Cmdpreview, *Cmdundo, *Cmdredo, *Cmddelete, *Cmddelete_copy;
    QLineEdit* Txttext;
    QComboBox *Cbocolumn, *Cbovariable, *Cboformat, *Cboalign, *Cboscope, *Cbofamily;
    QSpinBox* Spndecimals;
    QCheckBox *Chkgrouping, *Chkblank_zero, *Chkbold, *Chkitalic;
    QDoubleSpinBox *Spnsize, *Spnx, *Spny, *Spnwidth, *Spnheight, *Spnthickness;
    QDoubleSpinBox* Spnband_height;
    QComboBox* Cbogroup_column;
    QCheckBox* Chknew_page;
    QComboBox *Cbopaper, *Cboorientation;
    QDoubleSpinBox *Spnmargin_left, *Spnmargin_right, *Spnmargin_top, *Spnmargin_bottom;
    QLineEdit* Txttitle;
    QCheckBox *Chkpage_header, *Chkcolumn_header, *Chksummary, *Chkpage_footer;
    QLabel* Lblstate;

protected:
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    QWidget* build_element_page();
    QWidget* build_band_page();
    QWidget* build_page_page();
    void refresh();
    void fill_element();
    void fill_band();
    void fill_page();
    // Applies `change` to a copy of the selected element and stores it as one edit.
    void edit_element(const std::function<void(report::Element&)>& change);
    void edit_page(const std::function<void(report::PageSetup&)>& change);
    void after_edit(bool done);
    void tell(const QString& text);
    // Asks about unsaved changes: true when the window may close (saved or given up).
    bool may_close();
    QStringList variable_choices() const;
    // The rows of the last print of the layout, else those its print builds now; null when
    // there are none (told by the caller).
    const report_output::PrintedRows* preview_rows();
    // The rows the print last built for the preview; the printed ones take precedence.
    const report_output::PrintedRows* known_rows() const;

    report::LayoutEditor editor_;
    QString path_;
    QString reports_folder_;
    QString standard_name_;
    LayoutCanvas* canvas_ = nullptr;
    QTabWidget* panel_ = nullptr;
    QWidget* element_page_ = nullptr;
    bool filling_ = false;
    // The user copy as this designer opened or last wrote it; a different one (older, or a
    // colleague's) is not replaced unasked, lest its edits be lost unseen.
    QByteArray known_copy_;
    std::optional<report_output::PrintedRows> built_rows_;
};

} // namespace kiv::report_editor
