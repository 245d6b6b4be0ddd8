// SPDX-License-Identifier: MIT
#include "ui/first_start.h"

#include "ui/paste_window.h"
#include "ui/installed_files.h"
#include "winlist/list_folder.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>

namespace {

// Shows a warning box that offers a way to quit and three ways to get a list in place, and repeats
// it until one of them succeeds or the user quits. Each helper below runs one way, reports its own
// failure in a plain-text warning box, and returns whether it succeeded. A failed or cancelled way
// brings the box back, and only the quit branch returns false.
void tell(const QString &title, const QString &message)
{
    QMessageBox box(QMessageBox::Warning, title, message, QMessageBox::Ok);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

bool pasteResults()
{
    // Writes into ".", the same working folder the list is loaded from.
    PasteWindow window(QByteArrayLiteral("."));
    return window.exec() == QDialog::Accepted;
}

bool useSamples()
{
    const QString samples = samplesFolder();
    // An empty path means no sample folder was found next to the program.
    if (samples.isEmpty()) {
        tell(QStringLiteral("見本がありません"),
             QStringLiteral("プログラムに付いている見本の plovane.dat が見つかりません。"));
        return false;
    }
    // Gives a message on failure and nothing on success.
    if (const std::optional<QString> error = copySampleFiles(samples)) {
        tell(QStringLiteral("見本をコピーできません"), *error);
        return false;
    }
    return true;
}

bool chooseFolder()
{
    QFileDialog dialog(nullptr, QStringLiteral("plovane.dat のあるフォルダを選ぶ"), QDir::currentPath());
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    // A cancelled dialog, or one that gives no path, returns false so the box comes back.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    // The chosen path is converted to the local file-name encoding before it is entered.
    if (const std::optional<LoadError> error = enterListFolder(QFile::encodeName(dialog.selectedFiles().constFirst()))) {
        tell(QStringLiteral("フォルダを使えません"), error->message);
        return false;
    }
    return true;
}

}  // namespace

bool offerFirstStart(const QString &message)
{
    // A fresh box is built each round, so buttons never pile up.
    for (;;) {
        QMessageBox box(QMessageBox::Warning, QStringLiteral("Tovelin"),
                        message
                            + QStringLiteral("\n\n当せん番号の発表を貼り付けて一覧を作るか、見本を使うか、"
                                             "plovane.dat のあるフォルダを選んで下さい。"),
                        QMessageBox::NoButton);
        box.setTextFormat(Qt::PlainText);
        // The first button, as message boxes list them: the rejecting role
        // comes before the others.
        QPushButton *quit = box.addButton(QStringLiteral("終了"), QMessageBox::RejectRole);
        QPushButton *paste = box.addButton(QStringLiteral("当せん番号を貼り付ける..."), QMessageBox::ActionRole);
        QPushButton *samples = box.addButton(QStringLiteral("見本を使う"), QMessageBox::ActionRole);
        QPushButton *folder = box.addButton(QStringLiteral("フォルダを選ぶ..."), QMessageBox::ActionRole);
        // Enter and Escape both choose quitting, so no key press starts an action by accident.
        box.setDefaultButton(quit);
        box.setEscapeButton(quit);
        box.exec();
        // Any result other than the three action buttons, the quit button included, falls to the
        // last branch and gives false.
        const QAbstractButton *chosen = box.clickedButton();
        if (chosen == paste) {
            if (pasteResults())
                return true;
        } else if (chosen == samples) {
            if (useSamples())
                return true;
        } else if (chosen == folder) {
            if (chooseFolder())
                return true;
        } else {
            return false;
        }
    }
}
