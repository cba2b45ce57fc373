// Ctrl+K and Ctrl+B anywhere in the program, modal dialogs included: an application-wide
// filter, since window shortcuts do not reach past a modal dialog.
#pragma once

#include <QObject>
#include <functional>

namespace kiv::prog {

class HotKeys : public QObject
{
    Q_OBJECT
public:
    HotKeys(
        std::function<void()> calculator, std::function<void()> browse, QObject* parent = nullptr);
    ~HotKeys() override;

    void install();
    void remove();
    bool installed() const { return installed_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::function<void()> calculator_;
    std::function<void()> browse_;
    bool installed_ = false;
};

} // namespace kiv::prog
