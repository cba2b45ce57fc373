// Small general classes of the shared library that no form uses yet:
//   PROGRESSMSG  a progress bar of characters in the main window's status bar;
//   GETDIRWIN    the Windows folder;
//   FIRSTAPP     the single-instance test as an object;
//   MYCOLUMN, GRIDHEADER, GRIDTEXTBOX  a grid column with a caption of the user's, a header
//                whose click asks the form to refresh its data, and incremental search in a grid.
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>

class QStatusBar;

namespace kiv::os {
class SingleInstance;
}

namespace kiv::libs {

class grd;

// Shows "text |||||... 50%" in the status bar while it lives; puts the previous text back.
class PROGRESSMSG
{
public:
    // Remembers the status-bar text in force (by default the main window's bar).
    explicit PROGRESSMSG(QStatusBar* bar = nullptr);
    ~PROGRESSMSG();
    PROGRESSMSG(const PROGRESSMSG&) = delete;
    PROGRESSMSG& operator=(const PROGRESSMSG&) = delete;

    // `fraction` from 0 to 1.
    void Update(double fraction, const QString& text = {});
    // The text Update shows: the text and a blank (when given), int(100 * fraction) bars, a
    // blank, the same number and "%".
    static QString text_for(double fraction, const QString& text = {});

private:
    QPointer<QStatusBar> bar_;
    QString oldmsg;
};

class GETDIRWIN
{
public:
    // The Windows folder with a trailing backslash; an empty text where there is none.
    QString Getdir() const;
};

class FIRSTAPP
{
public:
    FIRSTAPP();
    ~FIRSTAPP();
    // True when no other copy holds the guard of this name (this object then holds it while it
    // lives); false when another copy runs. `folder` is where the guard lives (empty: default).
    bool FIRSTINSTANCE(const QString& name, const QString& folder = {});

private:
    std::unique_ptr<os::SingleInstance> guard_;
};

// A column of a grd with a caption the user may set.
class MYCOLUMN
{
public:
    MYCOLUMN(grd* grid, int column);
    QString usercaption() const { return usercaption_; }
    // A non-empty caption becomes the header's; the value is kept either way.
    void set_usercaption(const QString& caption);

private:
    QPointer<grd> grid_;
    int column_;
    QString usercaption_;
};

// A click on a header of the grid calls the form's RefreshArray, when the form has one.
class GRIDHEADER : public QObject
{
    Q_OBJECT
public:
    explicit GRIDHEADER(grd* grid);
};

// Incremental search in a grid that has the property iSearch set to true: letters and digits
// typed less than 2 seconds apart are gathered in the grid's cHledat and the first row, in the
// table's order, whose value in the current column begins with them (any case; a number
// written as a whole number) becomes current. Home and End go to the first and the last row.
class GRIDTEXTBOX : public QObject
{
    Q_OBJECT
public:
    // `seconds` gives the time in seconds since midnight (tests fix it).
    explicit GRIDTEXTBOX(grd* grid, std::function<double()> seconds = {});
    // True when the key was taken (not passed on to the grid).
    bool KeyPress(int key, const QString& text);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<grd> grid_;
    std::function<double()> seconds_;
};

} // namespace kiv::libs
