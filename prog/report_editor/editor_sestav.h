// The report editor `editor_sestav`: the user picks a layout file (".frx") and opens it in the
// designer, where Ctrl+W saves the user copy "w" + name + ".frx" into the reports folder. A
// missing file, a file of another kind and a layout that does not load are refused; nothing of
// a layout is run. The editor tests no right.
#pragma once

#include "libs/forms.h"

#include <QPointer>
#include <functional>

namespace kiv::common {
struct AppContext;
}

namespace kiv::libs {
class cmd;
class lbl;
class txt;
} // namespace kiv::libs

namespace kiv::report_editor {

class LayoutDesigner;

class editor_sestav : public libs::frm9_prazdny
{
    Q_OBJECT
public:
    explicit editor_sestav(QWidget* parent = nullptr);

    // "...": the file choice; "Editace": the checks, then the designer.
    void choose();
    void edit();

    // The file the user picks; empty when the choice was cancelled.
    std::function<QString()> choose_file;
    // The designer while it is open over this form.
    LayoutDesigner* designer() const;

    libs::lbl* Label1;
    libs::txt* cesta;
    libs::cmd* Command1; // "..."
    libs::cmd* Command2; // "Editace"
    libs::lbl* Label2;
    libs::lbl* Label3;

private:
    QPointer<LayoutDesigner> designer_;
};

libs::BaseForm* open_editor_sestav(common::AppContext& context);

} // namespace kiv::report_editor
