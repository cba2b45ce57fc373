// What the code lists of a code and its name share: the list `CodeListForm` (a frm9 over one
// table in the order of its code, both columns sortable, New, Edit and Delete for a user with
// the right to change the list, the first row after a delete) and its edit window
// `CodeEditWindow` (the two boxes, Save and Storno, and nothing else closes it).
#pragma once

#include "libs/forms.h"

#include <QDialog>
#include <QSpacerItem>

namespace kiv::libs {

// One column of a code list: its field (also the tag of its sort order) and caption.
struct CodeColumn
{
    QString field;
    QString caption;
};

class CodeListForm : public frm9
{
    Q_OBJECT
public:
    db::Cursor table() const { return table_; }

    // The name of the current row.
    QString record_name() const override;
    void Cbo1_Valid() override;
    void after_delete() override;

protected:
    // Opens and selects `table` in the order of the code, on its first row, and shows both
    // columns; the code's order is chosen. New, Edit and Delete stay disabled until Init.
    CodeListForm(const QString& table, const CodeColumn& code, const CodeColumn& name,
        QWidget* parent = nullptr);

    // Whether the user may change the list (the store refuses without the right as well).
    virtual bool may_change() const = 0;
    // New, Edit and Delete as may_change() says.
    void enable_buttons();
    // The edit window closed: the buttons as may_change() says, the list shown again with the
    // focus in it.
    void end_edit(QWidget* edit_window);
    void Init() override;

    db::Cursor table_;

private:
    QString name_field_;
};

// One box of the edit window: its caption, object name and width.
struct CodeBox
{
    QString caption;
    QString name;
    int width;
};

class CodeEditWindow : public QDialog
{
    Q_OBJECT
public:
    cmdsave* Cmdsave1;
    cmdstorno* Cmdstorno1;

    // Shows the window as `title` with the code and the name given, the cursor in `focus`.
    void open(const QString& title, const QString& code, const QString& text, txt* focus);

protected:
    CodeEditWindow(QWidget* owner, const QString& name, Qt::WindowModality modality,
        const CodeBox& code, const CodeBox& text);

    txt* code_box() const { return code_box_; }
    txt* text_box() const { return text_box_; }

    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    // The window keeps its size, and is as wide as its caption.
    void showEvent(QShowEvent* event) override;

private:
    txt* code_box_;
    txt* text_box_;
    QSpacerItem* caption_room_;
};

} // namespace kiv::libs
