// The form `isp_konfigurace` ("ISP KONFIGURACE"): the survey flag of the settings row "VO", the
// four classification codes of the employer's survey row `mi`, and the export of the survey
// files `mi.dbf` and `mp.dbf` into a chosen folder. "Konec" stores the flag and the codes only
// where they changed; without `gloprkiv` the boxes are disabled.
#pragma once

#include "libs/forms.h"
#include "personnel/core/settings.h"
#include "personnel/core/survey_export.h"

#include <QString>
#include <functional>

namespace kiv::common {
class AppContext;
}

namespace kiv::personnel::forms {

class isp_konfigurace : public libs::frm9_prazdny
{
    Q_OBJECT
public:
    explicit isp_konfigurace(common::AppContext& context, QWidget* parent = nullptr);

    void Cmdexport_Click();
    void Cmdclose1_Click();

    // The folder dialog; gives an empty text when the user cancels. Tests replace it.
    std::function<QString()> choose_folder;

    libs::txt* Txtvyd; // the flag, `prvyd`
    libs::txt* Txtokres;
    libs::txt* Txttyphosp;
    libs::txt* Txtokec;
    libs::txt* Txtpforma;
    libs::cmd* Cmdexport;

private:
    personnel::SurveyCodes typed() const;

    common::AppContext& context_;
    Settings original_;
    personnel::SurveyCodes shown_;
    bool has_mi_ = false;
};

// Opens the form inside the main window (the caller has applied the one-form rule).
libs::BaseForm* open_isp_konfigurace(common::AppContext& context, QWidget* parent = nullptr);

} // namespace kiv::personnel::forms
