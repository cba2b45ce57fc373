/*
 * Builds a dialog of seven rows, a name beside a read-only amount, and fills it from lines the
 * caller has prepared. The constructor makes the widgets once; show_lines can then be called
 * repeatedly, as it overwrites every row.
 */
#include "calculation/forms/supplements_window.h"

#include "calculation/forms/screen_widgets.h"
#include "common/format.h"

#include <QGridLayout>

namespace kiv::calculation::forms {

Frmpriplatek::Frmpriplatek(QWidget* owner, std::function<void()> ok)
    : libs::frm(owner)
{
    setObjectName(QStringLiteral("Frmpriplatek"));
    setWindowTitle(QStringLiteral("Příplatky"));
    // A fixed border: nothing to resize, so no resize handle under its button.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
        | Qt::MSWindowsFixedSizeDialogHint);
    auto* layout = new QGridLayout(this);
    // Object names count from 1, so row 0 holds Lbltext1 and Txtpriplatek1; "OK" goes into row 7
    // below them.
    for (int n = 0; n < 7; ++n) {
        names[n] = new libs::lbl(this);
        names[n]->setObjectName(QStringLiteral("Lbltext%1").arg(n + 1));
        amounts[n] = new libs::txt(this);
        amounts[n]->setObjectName(QStringLiteral("Txtpriplatek%1").arg(n + 1));
        amounts[n]->setReadOnly(true);
        amounts[n]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        layout->addWidget(names[n], n, 0);
        layout->addWidget(amounts[n], n, 1);
    }
    Cmdok = named_button(QStringLiteral("OK"), "Cmdok", this);
    layout->addWidget(Cmdok, 7, 1);
    // `ok` must hold a function, since calling an empty one throws.
    connect(Cmdok, &QPushButton::clicked, this, [ok = std::move(ok)] { ok(); });
}

void Frmpriplatek::show_lines(const std::array<SupplementLine, 7>& lines)
{
    for (std::size_t n = 0; n < lines.size(); ++n) {
        names[n]->setText(lines[n].name);
        // A missing amount leaves the box blank, whereas an amount of zero is still written out as
        // a number.
        amounts[n]->setText(
            lines[n].amount ? kiv::common::format_number(*lines[n].amount, 2) : QString());
    }
}

} // namespace kiv::calculation::forms
