// The print-or-file question `dotaz`: "Tisk" answers true (print on paper with the preview);
// "Tisk do souboru" and the close box answer false (write a file through the export dialog).
// Modal; it opens no tables.
#pragma once

#include "libs/forms.h"

namespace kiv::libs {
class lbl;
class cmdprint;
class cmdexcel;
} // namespace kiv::libs

namespace kiv::report_output {

class dotaz : public libs::frm
{
    Q_OBJECT
public:
    explicit dotaz(QWidget* parent = nullptr);

    // Shows the question over `parent` and waits for the answer.
    static bool ask(QWidget* parent = nullptr);

    // The answer: false until "Tisk" is pressed, so closing the window leads to the file.
    bool ano() const { return ano_; }
    bool has_minimize_button() const override { return false; }

    libs::lbl* Label1;
    libs::cmdprint* Command1; // "Tisk"
    libs::cmdexcel* Command2; // "Tisk do souboru"

    void Command1_Click();
    void Command2_Click();

private:
    bool ano_ = false;
};

} // namespace kiv::report_output
