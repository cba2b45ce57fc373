// The work forms of the manual backup and of the restore of the chosen data set's folder.
#pragma once

#include "libs/forms.h"

#include <functional>

namespace kiv::common {
struct AppContext;
}

namespace kiv::libs {
class PictureButton;
}

namespace kiv::prog {

class pzaloha : public libs::frm9_prazdny
{
    Q_OBJECT
public:
    explicit pzaloha(common::AppContext& context, QWidget* parent = nullptr);
    void back_up();

    libs::PictureButton* Cmdzaloha;

private:
    common::AppContext& context_;
};

class pobnova : public libs::frm9_prazdny
{
    Q_OBJECT
public:
    explicit pobnova(common::AppContext& context, QWidget* parent = nullptr);
    void restore();

    // The archive the user chooses; empty when the choice was cancelled.
    std::function<QString()> choose_archive;
    libs::PictureButton* Cmdobnova;

private:
    common::AppContext& context_;
};

libs::BaseForm* open_pzaloha(common::AppContext& context);
libs::BaseForm* open_pobnova(common::AppContext& context);

} // namespace kiv::prog
