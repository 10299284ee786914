/*
 * Picks a question file through a replaceable chooser: when one is set it answers alone, otherwise
 * a native open or save dialog starting in the home folder does.
 */
#include "ui/FileChooser.h"

#include <QDir>
#include <QFileDialog>

namespace ui {
namespace {
FileChooser &chooser()
{
    static FileChooser c;
    return c;
}
} // namespace

QString chooseQuestionFile(QWidget *parent, FileAction action, const QString &caption, const QString &suggestedName)
{
    // An empty std::function tests false, so passing {} brings the dialogs back.
    if (chooser())
        return chooser()(action, caption);
    const QString filter = QStringLiteral("题目文件 (*.csv);;所有文件 (*)");
    if (action == FileAction::Open)
        return QFileDialog::getOpenFileName(parent, caption, QDir::homePath(), filter);
    return QFileDialog::getSaveFileName(parent, caption, QDir::home().filePath(suggestedName), filter);
}

void setFileChooser(FileChooser c) { chooser() = std::move(c); }

} // namespace ui
