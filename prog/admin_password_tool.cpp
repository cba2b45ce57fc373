// kivadmin: sets the administrator password of an installation. It asks for the password twice
// on the terminal without showing it (or reads one line from standard input when that is not a
// terminal, for installer scripts) and stores only its salted hash in the installation
// settings of the program folder: its own folder, or the folder given as its only argument.
// The password never appears on a command line.
#include "prog/shared/admin_password.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <cstdio>
#include <iostream>
#include <string>

#ifdef Q_OS_WIN
#include <io.h>
#include <windows.h>
#else
#include <termios.h>
#include <unistd.h>
#endif

namespace {

bool input_is_terminal()
{
#ifdef Q_OS_WIN
    return _isatty(_fileno(stdin));
#else
    return isatty(STDIN_FILENO);
#endif
}

// Turns the echo of typed characters off while it lives.
class NoEcho
{
public:
    NoEcho()
    {
#ifdef Q_OS_WIN
        handle_ = GetStdHandle(STD_INPUT_HANDLE);
        GetConsoleMode(handle_, &mode_);
        SetConsoleMode(handle_, mode_ & ~ENABLE_ECHO_INPUT);
#else
        tcgetattr(STDIN_FILENO, &saved_);
        termios quiet = saved_;
        quiet.c_lflag &= ~tcflag_t(ECHO);
        tcsetattr(STDIN_FILENO, TCSANOW, &quiet);
#endif
    }
    ~NoEcho()
    {
#ifdef Q_OS_WIN
        SetConsoleMode(handle_, mode_);
#else
        tcsetattr(STDIN_FILENO, TCSANOW, &saved_);
#endif
        std::cerr << '\n';
    }

private:
#ifdef Q_OS_WIN
    HANDLE handle_;
    DWORD mode_ = 0;
#else
    termios saved_ {};
#endif
};

QString read_line(const char* prompt, bool terminal)
{
    std::string line;
    if (terminal) {
        std::cerr << prompt << std::flush;
        NoEcho quiet;
        std::getline(std::cin, line);
    } else {
        std::getline(std::cin, line);
    }
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    return QString::fromLocal8Bit(line.c_str());
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() > 2) {
        std::cerr << "Použití: kivadmin [adresář programu]\n";
        return 2;
    }
    const QString folder = args.size() == 2 ? QDir(args.at(1)).absolutePath()
                                            : QCoreApplication::applicationDirPath();
    if (!QFileInfo(folder).isDir()) {
        std::cerr << "Adresář programu neexistuje: " << folder.toLocal8Bit().constData() << '\n';
        return 2;
    }
    const bool terminal = input_is_terminal();
    const QString password = read_line("Nové administrátorské heslo: ", terminal);
    if (terminal && read_line("Heslo znovu: ", true) != password) {
        std::cerr << "Hesla se neshodují, nic nebylo změněno.\n";
        return 1;
    }
    const QString text = kiv::shared::admin_password_text(password);
    if (text.isEmpty() || text.size() > kiv::shared::admin_password_max_length) {
        std::cerr << "Heslo musí mít 1 až " << kiv::shared::admin_password_max_length
                  << " znaků, nic nebylo změněno.\n";
        return 1;
    }
    if (!kiv::shared::store_admin_password(folder, text)) {
        std::cerr << "Heslo nelze uložit do "
                  << QDir::toNativeSeparators(kiv::shared::installation_settings_file(folder))
                         .toLocal8Bit()
                         .constData()
                  << '\n';
        return 1;
    }
    std::cerr << "Heslo je uloženo.\n";
    return 0;
}
